#include "controls/ListViewScroll.h"

#include <QScrollBar>

TListViewScroll::TListViewScroll(QWidget *parent) : QTreeView(parent)
{
    QScrollBar *bar = verticalScrollBar();
    connect(bar, &QAbstractSlider::actionTriggered, this, &TListViewScroll::UserAction);
    // Connected after the view's own handler, so the list has scrolled when it runs.
    connect(bar, &QAbstractSlider::valueChanged, this, [this] {
        if (m_scrollPending)
            DoScroll();
    });
}

void TListViewScroll::UserAction()
{
    // The slider's new position is set but its value not yet: a move follows at once.
    const QScrollBar *bar = verticalScrollBar();
    if (bar->sliderPosition() != bar->value())
        m_scrollPending = true;
    else
        DoScroll();
}

void TListViewScroll::DoScroll()
{
    m_scrollPending = false;
    Q_EMIT OnScroll(this);
}
