// Windows placed on the monitor they belong to, with a second monitor to the right of a taller primary one:
// the screen of a window is the one it overlaps most, whatever its centre or corner lies over.
#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeComboBox.h"
#include "documents/FloatFormList.h"
#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QRect Primary(0, 0, 2560, 1440);
const QRect Right(2560, 0, 1920, 1080);

class TwoScreens : public testing::Test
{
protected:
    void SetUp() override
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        ASSERT_EQ(screens.size(), 2);
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), Primary);
        ASSERT_EQ(screens.at(1)->availableGeometry(), Right);
    }

    // Shows a top-level window with its frame at bounds.
    static void showFramedAt(QWidget &window, const QRect &frame)
    {
        window.resize(frame.size());
        window.move(frame.topLeft());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.resize(frame.size().shrunkBy(ScreenFit::FrameOf(&window)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() == frame; }))
            << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
            << window.frameGeometry().width() << "x" << window.frameGeometry().height();
    }
};

// A window on the right monitor reaching below its bottom edge has its centre on no monitor: its dialog opens
// over it on the right monitor, not on the primary one.
TEST_F(TwoScreens, ADialogOpensOverItsWindowOnTheMonitorThatWindowIsOn)
{
    QWidget over;
    showFramedAt(over, QRect(2700, 700, 1000, 900));
    QWidget dialog;
    dialog.resize(400, 300);
    ScreenFit::CentreOver(&dialog, &over);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Right.contains(dialog.frameGeometry()))
        << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y();
    // As far over its window as the monitor allows: centred across, pushed up from the monitor's bottom.
    EXPECT_EQ(dialog.frameGeometry().center().x(), over.frameGeometry().center().x());
    EXPECT_EQ(dialog.frameGeometry().bottom(), Right.bottom());
}

// A floating window read from a workbook is fitted onto the monitor it lies on mostly, even where its
// top-left corner is on the other one.
TEST_F(TwoScreens, AFloatingWindowIsFittedOntoTheMonitorItMostlyLiesOn)
{
    const QRect bounds = TFloatFormList::FitScreen(QRect(2400, 100, 660, 600), nullptr);
    EXPECT_EQ(bounds.topLeft(), QPoint(Right.left(), 100));
    EXPECT_EQ(bounds.size(), QSize(660, 600));
}

// A drop-down list opens by the rule of its control's monitor, whichever monitor its window is on: above a
// control near the bottom of the smaller monitor, on a window mostly on the primary one.
TEST_F(TwoScreens, ADropDownListOpensWhollyOnItsControlsMonitor)
{
    QWidget host;
    auto *combo = new TQvCustomOfficeComboBox(&host);
    combo->setGeometry(400, 10, 160, 21);
    combo->Items() << "Arial"
                   << "Courier"
                   << "Tahoma";
    showFramedAt(host, QRect(2200, Right.bottom() + 1 - 80, 600, 60));
    ASSERT_TRUE(Right.contains(QRect(combo->mapToGlobal(QPoint(0, 0)), combo->size())));
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, QPoint(combo->width() - 5, 10));
    ASSERT_TRUE(combo->DroppedDown());
    const QRect list = combo->DropDownWindow()->geometry();
    EXPECT_TRUE(Right.contains(list))
        << list.x() << "," << list.y() << " " << list.width() << "x" << list.height();
    EXPECT_EQ(list.bottom(), combo->mapToGlobal(QPoint(0, -1)).y());
    combo->CloseUp();
}

// A picker's drop-down follows the same rule: above a picker near the bottom of the smaller monitor.
TEST_F(TwoScreens, APickersDropDownOpensWhollyOnItsPickersMonitor)
{
    QWidget host;
    auto *picker = new TQvOfficeColorSelector(&host);
    picker->setGeometry(400, 10, 115, 21);
    showFramedAt(host, QRect(2200, Right.bottom() + 1 - 80, 600, 60));
    ASSERT_TRUE(Right.contains(QRect(picker->mapToGlobal(QPoint(0, 0)), picker->size())));
    QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, picker->rect().center());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return picker->DropDownWindow() && picker->DropDownWindow()->isVisible(); }));
    const QRect list = picker->DropDownWindow()->geometry();
    EXPECT_TRUE(Right.contains(list))
        << list.x() << "," << list.y() << " " << list.width() << "x" << list.height();
    EXPECT_EQ(list.bottom(), picker->mapToGlobal(QPoint(0, 0)).y());
    picker->HideDropDown();
}

} // namespace
