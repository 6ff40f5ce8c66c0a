#pragma once

#include <QTreeView>

// A list view that reports the vertical scrolling its user does, with the scroll bar or the wheel,
// after the list has moved. Scrolling done by the program (scrollTo, setting the scroll bar's value,
// rows added or removed) is not reported, so a handler may scroll the list itself.
class TListViewScroll : public QTreeView
{
    Q_OBJECT

public:
    explicit TListViewScroll(QWidget *parent = nullptr);

Q_SIGNALS:
    void OnScroll(TListViewScroll *sender);

private:
    void UserAction();
    void DoScroll();

    // A user action moved the scroll bar, and the list has not followed yet.
    bool m_scrollPending = false;
};
