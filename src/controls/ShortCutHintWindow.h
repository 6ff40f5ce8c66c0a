#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

// Where a shortcut hint sits on its tab: centred on that edge of the tab, half over it.
enum TShortCutHintPos
{
    shpLeft,
    shpTop,
    shpRight,
    shpBottom
};

// The top-left corner of a hint of the given size on the tab (both in the same coordinates).
QPoint ShortCutHintPlace(const QRect &tab, QSize hint, TShortCutHintPos position);

// A small frameless window showing the keys that select a tab while the control waits for them.
class TShortCutHintWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TShortCutHintWindow(const QString &hint, QWidget *parent);

    QString Hint() const { return m_hint; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_hint;
};
