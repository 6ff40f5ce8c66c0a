/*
 * Watches the application's X11 focus events for a keyboard grab: a FocusOut in grab mode emits
 * grabbed() once, and a later FocusOut that is not part of a grab change emits focusLeft(), unless
 * a FocusIn has cleared m_held in between.
 */
#include "platform/KeyboardGrab.h"

#include <QCoreApplication>
#include <xcb/xcb.h>

KeyboardGrab::KeyboardGrab(QObject *parent) : QObject(parent) {}

KeyboardGrab &KeyboardGrab::Instance()
{
    static KeyboardGrab *watch = nullptr;
    if (!watch) {
        // The application object must exist before the first call, as parent and as carrier of the
        // filter.
        watch = new KeyboardGrab(QCoreApplication::instance());
        QCoreApplication::instance()->installNativeEventFilter(watch);
    }
    return *watch;
}

bool KeyboardGrab::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks events made with SendEvent, so it is masked off before comparing.
    const int type = event->response_type & ~0x80;
    if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT)
        return false;
    // FocusIn and FocusOut share one layout.
    const auto *focus = static_cast<const xcb_focus_in_event_t *>(message);
    // Sent only because the pointer is over the window: the focus is elsewhere.
    if (focus->detail == XCB_NOTIFY_DETAIL_POINTER)
        return false;
    if (type == XCB_FOCUS_IN) {
        m_held = false;
    } else if (focus->mode == XCB_NOTIFY_MODE_GRAB) {
        if (!m_held) {
            m_held = true;
            Q_EMIT grabbed();
        }
    } else if (m_held &&
               (focus->mode == XCB_NOTIFY_MODE_NORMAL || focus->mode == XCB_NOTIFY_MODE_WHILE_GRABBED)) {
        m_held = false;
        Q_EMIT focusLeft();
    }
    return false;
}
