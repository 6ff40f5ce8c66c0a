// Context menus on the right button's release: a window with one child that opens its menu through Qt's
// context-menu request, driven through the window as the user's gestures arrive.
#include "platform/ContextMenuOnRelease.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class MenuWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        child = new QWidget(&window);
        child->setGeometry(0, 0, 150, 200);
        child->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(child, &QWidget::customContextMenuRequested, &menu,
                         [this](const QPoint &at) { menu.popup(child->mapToGlobal(at)); });
        menu.addAction(QStringLiteral("Első"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { menu.close(); }

    const ContextMenuOnRelease contextMenus{qApp};
    QWidget window;
    QWidget *child = nullptr;
    QMenu menu;
    QSignalSpy shown{&menu, &QMenu::aboutToShow};
};

TEST_F(MenuWindow, ARightClickOpensTheMenuWhereTheButtonComesUpAndOnlyThen)
{
    QTest::mousePress(window.windowHandle(), Qt::RightButton, {}, QPoint(40, 50));
    QTest::mouseMove(window.windowHandle(), QPoint(60, 70));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.count(), 0);
    QTest::mouseRelease(window.windowHandle(), Qt::RightButton, {}, QPoint(60, 70));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }));
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(menu.pos(), window.mapToGlobal(QPoint(60, 70)));
}

TEST_F(MenuWindow, ARightDragThatEndsOutsideTheWidgetOpensNoMenu)
{
    QTest::mousePress(window.windowHandle(), Qt::RightButton, {}, QPoint(40, 50));
    QTest::mouseMove(window.windowHandle(), QPoint(200, 50));
    QTest::mouseRelease(window.windowHandle(), Qt::RightButton, {}, QPoint(200, 50));
    QTest::qWait(50);
    EXPECT_EQ(shown.count(), 0);
}

// The menu key reaches the widget as the desktop delivers it: a keyboard request.
TEST_F(MenuWindow, TheMenuKeyStillOpensTheMenuAtOnce)
{
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(10, 10),
                              child->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(child, &menuKey);
    EXPECT_EQ(shown.count(), 1);
}

} // namespace
