/*
 * Holds back a menu request made while the right button is down and opens the menu at the release
 * instead. An application-wide event filter swallows the request and remembers its widget in
 * m_held; the right-button release takes that widget out again and posts a new request if it
 * happened inside the same widget.
 */
#include "platform/ContextMenuOnRelease.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <utility>

ContextMenuOnRelease::ContextMenuOnRelease(QCoreApplication *app) : m_app(app)
{
    m_app->installEventFilter(this);
}

ContextMenuOnRelease::~ContextMenuOnRelease()
{
    if (m_app)
        m_app->removeEventFilter(this);
}

bool ContextMenuOnRelease::eventFilter(QObject *watched, QEvent *event)
{
    // The window objects see the raw mouse events first; only the widgets they hand them to count.
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::ContextMenu) {
        const auto *request = static_cast<QContextMenuEvent *>(event);
        // Requests from the keyboard pass, and so does the one posted below, since the right
        // button is normally up by the time it arrives.
        if (request->reason() != QContextMenuEvent::Mouse ||
            !(QGuiApplication::mouseButtons() & Qt::RightButton))
            return false;
        m_held = widget;
        return true;
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *release = static_cast<QMouseEvent *>(event);
    if (release->button() != Qt::RightButton)
        return false;
    // Emptied at each right release that reaches a widget, so a held request does not serve a
    // later gesture.
    const QPointer<QWidget> held = std::exchange(m_held, nullptr);
    const QPoint at = release->position().toPoint();
    // Posted, so the widget handles its own release before its menu opens.
    if (held == widget && widget->rect().contains(at))
        QCoreApplication::postEvent(widget, new QContextMenuEvent(QContextMenuEvent::Mouse, at,
                                                                  release->globalPosition().toPoint(),
                                                                  release->modifiers()));
    return false;
}
