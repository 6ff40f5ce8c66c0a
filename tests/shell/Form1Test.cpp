/*
 * Checks how the main window starts, where it is placed and how the progress overlay covers it.
 * The placement tests write the MForm section of the settings, show a window and read its
 * geometry; the restart tests also close it, so that the next window reads what the last one left.
 * The overlay tests open the progress panel over the main window or a plain one and compare
 * geometry or pixels. Window, document and panel are reached through globals, so a test lets one
 * TForm1 go before it builds the next.
 */
#include "shell/Form1.h"

#include "core/DownLoadProgress.h"
#include "core/ProgressPanel.h"
#include "core/QvIniFile.h"
#include "core/StartupEnvironment.h"
#include "documents/QuorvelDoc.h"
#include "platform/SpecialFolders.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <climits>
#include <gtest/gtest.h>

namespace {

class Form1Test : public ::testing::Test
{
protected:
    // A placement saved by an earlier test must not carry over into this one.
    void SetUp() override { QFile::remove(SpecialFolders::dataDir() + "/Quorvel.ini"); }
    // The panel is global and would otherwise outlast the window it covers, also when a test stops
    // at an ASSERT.
    void TearDown() override { HideProgressPanel(); }

    StartupEnvironment environment;
};

TEST_F(Form1Test, StartsHiddenWithLogoAndMainDocument)
{
    {
        // The inner block ends the form's life within the test, so that the two globals can be
        // seen to go back to null with it.
        TForm1 form;
        EXPECT_EQ(Form1, &form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.LogoImage()->isVisible());
        EXPECT_FALSE(form.LogoImage()->pixmap().isNull());
        EXPECT_EQ(form.LogoImage()->objectName(), "LogoImage");
        ASSERT_NE(MainDoc, nullptr);
        EXPECT_EQ(MainDoc->parent(), &form);
        EXPECT_EQ(MainDoc->RefDate(), 0.0);
        MainDoc->SetRefDate(40546);
        EXPECT_EQ(MainDoc->RefDate(), 40546.0);
    }
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(MainDoc, nullptr);
}

TEST_F(Form1Test, ShowingPlacesFromSettingsOrDefaults)
{
    // The default client area at the screen's corner would leave the title bar above the screen.
    const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    {
        TForm1 form;
        form.show();
        // The geometry is the client area without the frame. Starting it one title bar down puts
        // the top of the title bar at the screen's edge.
        EXPECT_EQ(form.geometry(), QRect(0, title, 600, 450));
    }
    GlobalIni->writeInteger("MForm", "Left", 30);
    // The stored Top is that of the client area too, so the title bar begins at 40.
    GlobalIni->writeInteger("MForm", "Top", 40 + title);
    GlobalIni->writeInteger("MForm", "Width", 700);
    GlobalIni->writeInteger("MForm", "Height", 500);
    // The stored monitor number must not shift the window: it still opens at the stored Left and
    // Top.
    GlobalIni->writeInteger("MForm", "Monitor", 5);
    TForm1 form;
    form.show();
    EXPECT_EQ(form.geometry(), QRect(30, 40 + title, 700, 500));
}

// What one start of the program sees of its main window, and what it leaves for the next.
QRect startAndClose()
{
    TForm1 form;
    form.show();
    // Taken before closing, so it is the place the window opened at and not one changed on the way
    // out.
    const QRect shown = form.geometry();
    form.close();
    return shown;
}

TEST_F(Form1Test, TheMainWindowStaysPutOverRestarts)
{
    const QRect placed(130, 140, 720, 510);
    GlobalIni->writeInteger("MForm", "Left", placed.left());
    GlobalIni->writeInteger("MForm", "Top", placed.top());
    GlobalIni->writeInteger("MForm", "Width", placed.width());
    GlobalIni->writeInteger("MForm", "Height", placed.height());
    // One restart could hide a small drift. If the frame's corner were saved but read back as the
    // client area's, the window would creep up by a title bar at every start. Comparing the stored
    // values as well shows whether saving or opening went wrong.
    for (int start = 1; start <= 3; ++start) {
        EXPECT_EQ(startAndClose(), placed) << "start " << start;
        EXPECT_EQ(GlobalIni->readInteger("MForm", "Top", 0), placed.top()) << "start " << start;
        EXPECT_EQ(GlobalIni->readInteger("MForm", "Left", 0), placed.left()) << "start " << start;
    }
}

TEST_F(Form1Test, APlacementOffEveryScreenComesBack)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // At these extremes a sum such as left plus width no longer fits an int, so the placement has
    // to be limited without relying on such sums.
    for (const int value : {INT_MIN, INT_MAX}) {
        for (const char *key : {"Left", "Top", "Width", "Height", "Monitor"})
            GlobalIni->writeInteger("MForm", key, value);
        const QRect shown = startAndClose();
        // The rectangle is the title bar's strip just above the client area. It has to lie on the
        // screen in its full width, so that the user can take hold of the window; the lower part
        // may reach beyond.
        EXPECT_TRUE(screen.contains(QRect(shown.left(), shown.top() - title, shown.width(), title)))
            << value << ": " << shown.left() << "," << shown.top() << " " << shown.width() << "x"
            << shown.height();
        // What the next start reads is a placement on the screen.
        EXPECT_EQ(startAndClose(), shown) << value;
    }
}

// At the default place, and after closing maximised (the maximised client area is kept, the state is not
// read back), the frame around the client area the window opens at reaches beyond the screen: once framed,
// the window is brought within the screen's free area.
TEST_F(Form1Test, ItsFrameOpensWithinTheScreenAlsoAfterClosingMaximised)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    // The window system adds the frame some time after show(), so the check waits for the position
    // to settle. The ASSERT inside leaves just this lambda.
    const auto expectFramedWithinTheScreen = [free](TForm1 &form, const char *start) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form)) << start;
        EXPECT_TRUE(QTest::qWaitFor([&form, free] { return free.contains(form.frameGeometry()); }))
            << start << ": " << form.frameGeometry().x() << "," << form.frameGeometry().y() << " "
            << form.frameGeometry().width() << "x" << form.frameGeometry().height();
    };
    {
        TForm1 form;
        form.show();
        expectFramedWithinTheScreen(form, "the default place");
        form.showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&form, free] { return form.frameGeometry() == free; }));
        form.close();
    }
    // 2 is the stored code of a maximised window. Without it the second start would not be testing
    // what it claims.
    ASSERT_EQ(GlobalIni->readInteger("MForm", "WindowState", 0), 2);
    TForm1 form;
    form.show();
    expectFramedWithinTheScreen(form, "closed maximised");
    EXPECT_FALSE(form.isMaximized());
}

TEST_F(Form1Test, OverlayFollowsTheMainWindowsSize)
{
    TForm1 form;
    form.show();
    ShowProgressPanel(&form);
    TProgressPanel *panel = CurrentProgressPanel();
    // The menu bar stays uncovered.
    const int menu = form.menuWidget()->geometry().bottom() + 1;
    // With a height of zero the checks could not tell an overlay below the menu bar from one that
    // covers it.
    ASSERT_GT(menu, 0);
    EXPECT_EQ(panel->geometry(), QRect(0, menu, form.width(), form.height() - menu));
    EXPECT_FALSE(form.menuWidget()->isEnabled()) << "seen, but not used while the overlay shows";

    // Adding the menu's height makes the covered area exactly 800 by 900, whatever the style's
    // menu bar measures.
    form.resize(800, 900 + menu);
    EXPECT_EQ(panel->geometry(), QRect(0, menu, 800, 900));
    // Centred in the covered area: (800 - 300) / 2 = 250 across and (900 - 300) / 2 = 300 down.
    // The label's 750 is halfway between the indicator's lower edge at 600 and the bottom at 900.
    EXPECT_EQ(panel->Progress()->geometry(), QRect(250, 300, 300, 300));
    EXPECT_EQ(panel->MessageLabel()->y(), 750);
    HideProgressPanel();
    EXPECT_TRUE(form.menuWidget()->isEnabled());
}

TEST_F(Form1Test, OverlayOnAnotherWindowIsLeftAlone)
{
    TForm1 form;
    form.show();
    QWidget other;
    other.resize(320, 240);
    ShowProgressPanel(&other);
    form.resize(800, 900);
    // The main window's resize must not pass its own size to a panel that covers another window. A
    // plain widget has no menu bar, so the overlay starts at its top.
    EXPECT_EQ(CurrentProgressPanel()->geometry(), QRect(0, 0, 320, 240));
}

TEST_F(Form1Test, OverlayShowsTheMainWindowsLogoFaded)
{
    auto grabOverlay = [](QWidget *covered) {
        ShowProgressPanel(covered);
        // The indicator is stopped first, so that the images compared do not differ by the state
        // of a running animation.
        CurrentProgressPanel()->Progress()->StopProgress();
        const QImage image = CurrentProgressPanel()->grab().toImage();
        HideProgressPanel();
        return image;
    };
    // A plain window as large as the part of the main window the overlay covers.
    QSize covered;
    {
        // The probe is gone before the first grab: while a main window exists, its logo shows in
        // the overlay of other windows too.
        TForm1 probe;
        probe.show();
        covered = TProgressPanel::ClientArea(&probe).size();
    }
    QWidget plain;
    plain.resize(covered);
    const QImage withoutMainWindow = grabOverlay(&plain);

    TForm1 form;
    form.show();
    const QImage withLogo = grabOverlay(&form);
    // The logo comes from the main window even when the overlay covers another one, so this image
    // must match the main window's at the same point.
    const QImage otherWindowWithLogo = grabOverlay(&plain);
    ASSERT_EQ(withLogo.size(), withoutMainWindow.size());

    // Inside the logo's badge, just below its rim.
    const QPoint badge(covered.width() / 2, covered.height() / 2 - 30);
    EXPECT_NE(withLogo.pixelColor(badge), withoutMainWindow.pixelColor(badge));
    EXPECT_EQ(withLogo.pixelColor(badge), otherWindowWithLogo.pixelColor(badge));
    // Half opacity: the badge's white face only lightens the background.
    const QColor face = withLogo.pixelColor(badge);
    EXPECT_LT(face.lightness(), 255);
    // Lighter than the bare background but darker than full white: the logo is drawn, and drawn
    // translucent.
    EXPECT_GT(face.lightness(), withoutMainWindow.pixelColor(badge).lightness());
}

} // namespace
