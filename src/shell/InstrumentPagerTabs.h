#pragma once

#include <QStringList>
#include <QWidget>

// The instrument pager's strip of tabs along its right edge, one tab per panel, captions written top to
// bottom, in the Office 2007 Obsidian colours. A click on a tab reports its index.
class TInstrumentPagerTabs : public QWidget
{
    Q_OBJECT
public:
    static constexpr int StripWidth = 25;

    explicit TInstrumentPagerTabs(QWidget *parent = nullptr);

    void SetCaptions(const QStringList &captions);
    QStringList Captions() const { return m_captions; }
    // The tab drawn as the open one; -1 for none.
    void SetCurrent(int index);
    int Current() const { return m_current; }
    // The tab at a point of the strip; -1 where there is none.
    int TabAt(const QPoint &point) const;
    QRect TabRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void TabClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QStringList m_captions;
    int m_current = -1;
    int m_hot = -1;
};
