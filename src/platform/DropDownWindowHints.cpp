#include "platform/DropDownWindowHints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name),
                              nullptr),
        &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Adds the named atoms that a window's list of atoms lacks, in front of it or after it.
void addAtoms(xcb_connection_t *connection, xcb_window_t window, const char *property,
              std::initializer_list<const char *> names, bool inFront)
{
    const xcb_atom_t list = atom(connection, property);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, list, XCB_ATOM_ATOM, 0, 1024), nullptr),
        &free);
    std::vector<xcb_atom_t> atoms;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        atoms.assign(values, values + xcb_get_property_value_length(reply.get()) / 4);
    }
    std::vector<xcb_atom_t> added;
    for (const char *name : names) {
        if (const xcb_atom_t a = atom(connection, name);
            std::find(atoms.begin(), atoms.end(), a) == atoms.end())
            added.push_back(a);
    }
    atoms.insert(inFront ? atoms.begin() : atoms.end(), added.begin(), added.end());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, list, XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.data());
}

} // namespace

DropDownWindowHints::DropDownWindowHints(QWidget *window, Kind kind)
    : QObject(window), m_window(window), m_kind(kind)
{
    window->installEventFilter(this);
}

bool DropDownWindowHints::eventFilter(QObject *watched, QEvent *event)
{
    // The show event comes before the window is mapped.
    if (watched == m_window && event->type() == QEvent::Show)
        tell();
    return QObject::eventFilter(watched, event);
}

void DropDownWindowHints::tell()
{
    // Qt's off-screen platform may answer for X11 too, with no window of the X server behind the widget.
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const auto window = xcb_window_t(m_window->winId());
    // Ours goes first, as the most specific; Qt's own types stay after it for window managers that know no
    // other.
    addAtoms(connection, window, "_NET_WM_WINDOW_TYPE",
             {m_kind == ComboList ? "_NET_WM_WINDOW_TYPE_COMBO" : "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"}, true);
    // Qt adds its own states to these when it maps the window.
    addAtoms(connection, window, "_NET_WM_STATE", {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"},
             false);
}
