// The drop-down windows tell the window manager that they are part of their control, read back from an X
// server as a window manager reads them.
#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeComboBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

namespace {

xcb_connection_t *connection()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char *name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(connection(), xcb_intern_atom(connection(), 0, uint16_t(strlen(name)), name),
                              nullptr),
        &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The names in a window's list of atoms, in their order.
QStringList atomNames(QWidget *window, const char *property)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(connection(),
                               xcb_get_property(connection(), 0, xcb_window_t(window->winId()),
                                                atom(property), XCB_ATOM_ATOM, 0, 64),
                               nullptr),
        &free);
    QStringList names;
    if (!reply || reply->format != 32)
        return names;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i) {
        const std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&free)> name(
            xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), atoms[i]), nullptr), &free);
        if (name)
            names << QString::fromLatin1(xcb_get_atom_name_name(name.get()),
                                         xcb_get_atom_name_name_length(name.get()));
    }
    return names;
}

// A window manager drops the state of a window that hides.
void dropState(QWidget *window)
{
    xcb_delete_property(connection(), xcb_window_t(window->winId()), atom("_NET_WM_STATE"));
    xcb_flush(connection());
}

// The window's type comes first, Qt's own types stay after it (so the window manager still manages the window
// and its sizing corner), and its state keeps it out of the task bar, the pager and the window switcher.
void expectHints(QWidget *window, const QString &type)
{
    const QStringList types = atomNames(window, "_NET_WM_WINDOW_TYPE");
    ASSERT_FALSE(types.isEmpty());
    EXPECT_EQ(types.first().toStdString(), type.toStdString());
    EXPECT_TRUE(types.contains(u"_NET_WM_WINDOW_TYPE_UTILITY")) << types.join(u' ').toStdString();
    const QStringList states = atomNames(window, "_NET_WM_STATE");
    EXPECT_TRUE(states.contains(u"_NET_WM_STATE_SKIP_TASKBAR")) << states.join(u' ').toStdString();
    EXPECT_TRUE(states.contains(u"_NET_WM_STATE_SKIP_PAGER")) << states.join(u' ').toStdString();
    EXPECT_TRUE(states.contains(u"_NET_WM_STATE_ABOVE")) << "Qt's own state stays";
}

class HintsOnX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), u"xcb") << "run with QT_QPA_PLATFORM=xcb";
        host.resize(300, 200);
        host.show();
    }

    QWidget host;
};

} // namespace

TEST_F(HintsOnX11, AComboBoxListIsToldAtEveryOpening)
{
    auto *combo = new TQvCustomOfficeComboBox(&host);
    combo->setGeometry(10, 10, 160, 21);
    combo->Items() << "Arial"
                   << "Tahoma";
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        combo->ToggleDropDown();
        ASSERT_TRUE(combo->DropDownWindow()->isVisible());
        expectHints(combo->DropDownWindow(), "_NET_WM_WINDOW_TYPE_COMBO");
        combo->CloseUp();
        dropState(combo->DropDownWindow());
    }
}

TEST_F(HintsOnX11, ASelectorsDropDownIsADropDownMenu)
{
    auto *selector = new TQvOfficeColorSelector(&host);
    selector->setGeometry(10, 40, 115, 21);
    selector->OpenDropDown();
    const QPointer<TQvSelectorDropDownWindow> window = selector->DropDownWindow();
    ASSERT_TRUE(window && window->isVisible());
    expectHints(window, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU");
    selector->HideDropDown();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
