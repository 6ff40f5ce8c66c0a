/*
 * A resize request passes through two flags: StartCornerResize() sets m_resizeAsked, and the next
 * keyboard grab moves it into m_resizing instead of emitting dismissed(). If the press ends
 * without a grab, the event filter drops the request, so that a later, unrelated grab still closes
 * the list.
 */
#include "platform/DropDownWatch.h"

#include "platform/KeyboardGrab.h"
#include "platform/ProgramActivation.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

DropDownWatch::DropDownWatch(QWidget *dropDown) : QObject(dropDown), m_dropDown(dropDown)
{
    dropDown->installEventFilter(this);
    connect(&ProgramActivation::Instance(), &ProgramActivation::lost, this, &DropDownWatch::dismissed);
    connect(&KeyboardGrab::Instance(), &KeyboardGrab::grabbed, this, &DropDownWatch::grabbed);
}

void DropDownWatch::StartCornerResize()
{
    QWindow *window = m_dropDown->windowHandle();
    if (!window)
        return;
    // Set before the call, so that a grab reported while it runs already counts as the resize.
    m_resizeAsked = true;
    window->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
}

bool DropDownWatch::Resizing() const
{
    // m_resizing stays set after the grab ends, so Held() is what ends the resize.
    return m_resizing && KeyboardGrab::Instance().Held();
}

void DropDownWatch::grabbed()
{
    m_resizing = m_resizeAsked;
    m_resizeAsked = false;
    if (!m_resizing)
        Q_EMIT dismissed();
}

bool DropDownWatch::eventFilter(QObject *watched, QEvent *event)
{
    // A release that reaches the list ends a press that no window manager took over, as does hiding the list.
    if (watched == m_dropDown &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Hide))
        m_resizeAsked = false;
    return QObject::eventFilter(watched, event);
}
