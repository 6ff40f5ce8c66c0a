#include "shell/Form1.h"

#include "core/DownLoadProgress.h"
#include "core/ProgressPanel.h"
#include "core/QvIniFile.h"
#include "core/StartupEnvironment.h"
#include "documents/QuorvelDoc.h"
#include "platform/SpecialFolders.h"

#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class Form1Test : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(SpecialFolders::dataDir() + "/Quorvel.ini"); }
    void TearDown() override { HideProgressPanel(); }

    StartupEnvironment environment;
};

TEST_F(Form1Test, StartsHiddenWithLogoAndMainDocument)
{
    {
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
    {
        TForm1 form;
        form.show();
        EXPECT_EQ(form.size(), QSize(600, 450));
        EXPECT_EQ(form.pos(), QPoint(0, 0));
    }
    GlobalIni->writeInteger("MForm", "Left", 30);
    GlobalIni->writeInteger("MForm", "Top", 40);
    GlobalIni->writeInteger("MForm", "Width", 700);
    GlobalIni->writeInteger("MForm", "Height", 500);
    GlobalIni->writeInteger("MForm", "Monitor", 5);
    TForm1 form;
    form.show();
    EXPECT_EQ(form.size(), QSize(700, 500));
    EXPECT_EQ(form.pos(), QPoint(30, 40));
}

TEST_F(Form1Test, OverlayFollowsTheMainWindowsSize)
{
    TForm1 form;
    form.show();
    ShowProgressPanel(&form);
    TProgressPanel *panel = CurrentProgressPanel();
    // The menu bar stays uncovered.
    const int menu = form.menuWidget()->geometry().bottom() + 1;
    ASSERT_GT(menu, 0);
    EXPECT_EQ(panel->geometry(), QRect(0, menu, form.width(), form.height() - menu));
    EXPECT_FALSE(form.menuWidget()->isEnabled()) << "seen, but not used while the overlay shows";

    form.resize(800, 900 + menu);
    EXPECT_EQ(panel->geometry(), QRect(0, menu, 800, 900));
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
    EXPECT_EQ(CurrentProgressPanel()->geometry(), QRect(0, 0, 320, 240));
}

TEST_F(Form1Test, OverlayShowsTheMainWindowsLogoFaded)
{
    auto grabOverlay = [](QWidget *covered) {
        ShowProgressPanel(covered);
        CurrentProgressPanel()->Progress()->StopProgress();
        const QImage image = CurrentProgressPanel()->grab().toImage();
        HideProgressPanel();
        return image;
    };
    // A plain window as large as the part of the main window the overlay covers.
    QSize covered;
    {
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
    const QImage otherWindowWithLogo = grabOverlay(&plain);
    ASSERT_EQ(withLogo.size(), withoutMainWindow.size());

    // Inside the logo's badge, just below its rim.
    const QPoint badge(covered.width() / 2, covered.height() / 2 - 30);
    EXPECT_NE(withLogo.pixelColor(badge), withoutMainWindow.pixelColor(badge));
    EXPECT_EQ(withLogo.pixelColor(badge), otherWindowWithLogo.pixelColor(badge));
    // Half opacity: the badge's white face only lightens the background.
    const QColor face = withLogo.pixelColor(badge);
    EXPECT_LT(face.lightness(), 255);
    EXPECT_GT(face.lightness(), withoutMainWindow.pixelColor(badge).lightness());
}

} // namespace
