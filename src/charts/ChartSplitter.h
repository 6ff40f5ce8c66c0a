#pragma once

#include <QPointer>
#include <QWidget>

// The 2-pixel bar above a sub-chart. Dragging it resizes the chart below it: up makes the chart
// taller, down shorter, never below MinimumHeight. Moved fires after the chart took its new height.
class ChartSplitter : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MinimumHeight = 30;

    ChartSplitter(QWidget *control, QWidget *parent);

    QWidget *Control() const { return m_control; }
    void SetColor(const QColor &color);

Q_SIGNALS:
    void Moved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<QWidget> m_control;
    int m_pressY = 0;
    bool m_pressed = false;
};
