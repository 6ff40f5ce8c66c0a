#pragma once

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QWidget>
#include <cstdint>
#include <xcb/xcb.h>

// What the X server and Qt's X11 platform tell the program of its keyboard focus, for the offscreen
// platform, which tells it nothing.
namespace X11Focus {

// A FocusIn or FocusOut of a mode (XCB_NOTIFY_MODE_...) on a window of the program, handed to the
// program's native event filters as the X server sends it.
inline void Send(std::uint8_t type, std::uint8_t mode)
{
    xcb_focus_in_event_t event{};
    event.response_type = type;
    event.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    event.mode = mode;
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
}

// Qt's answer when the focus has reached a window of the program, or no window of it (nullptr).
inline void Activate(QWidget *window)
{
    QApplication::setActiveWindow(window);
    Q_EMIT qApp->applicationStateChanged(window ? Qt::ApplicationActive : Qt::ApplicationInactive);
}

} // namespace X11Focus
