/*
 * Checks the overlay that covers a window while work is in progress. ShowProgressPanel creates one
 * panel as a child of the given widget, CurrentProgressPanel returns it or null,
 * SetProgressMessage fills its status line and HideProgressPanel removes it. The current panel is
 * shared by the whole program, so the fixture hides it again after each test.
 */
#include "core/ProgressPanel.h"

#include "core/DownLoadProgress.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct ProgressPanelTest : ::testing::Test
{
    QWidget form;

    void SetUp() override
    {
        form.resize(1200, 900);
        form.show();
    }
    void TearDown() override { HideProgressPanel(); }
};

TEST_F(ProgressPanelTest, CoversTheFormWithCentredIndicatorAndStatusLine)
{
    ShowProgressPanel(&form);
    TProgressPanel *panel = CurrentProgressPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), &form);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 1200, 900));
    EXPECT_TRUE(panel->isVisible());
    // The indicator's side is 900 / 3 = 300, at x (1200 - 300) / 2 = 450 and y (900 - 300) / 2 =
    // 300. The label stands at 900 - (900 - 300 - 300) / 2 = 750.
    EXPECT_EQ(panel->Progress()->geometry(), QRect(450, 300, 300, 300));
    EXPECT_TRUE(panel->Progress()->IsSpinning());
    EXPECT_EQ(panel->MessageLabel()->y(), 750);

    SetProgressMessage(QStringLiteral("Rajzelemek létrehozása..."));
    const QLabel *label = panel->MessageLabel();
    EXPECT_EQ(label->text(), QStringLiteral("Rajzelemek létrehozása..."));
    EXPECT_EQ(label->x(), (1200 - label->width()) / 2);
    EXPECT_EQ(label->y(), 750);
    EXPECT_GT(label->width(), 100);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(8, 56, 114));
}

TEST_F(ProgressPanelTest, CenterControlsFollowsANewSize)
{
    ShowProgressPanel(&form);
    SetProgressMessage(QStringLiteral("Bezárás..."));
    TProgressPanel *panel = CurrentProgressPanel();
    panel->resize(601, 451);
    panel->CenterControls();
    // 451 / 3 = 150; (451 - 150) / 2 = 150; 451 - (451 - 150 - 150) / 2 = 376.
    EXPECT_EQ(panel->Progress()->geometry(), QRect(225, 150, 150, 150));
    EXPECT_EQ(panel->MessageLabel()->y(), 376);
    EXPECT_EQ(panel->MessageLabel()->x(), (601 - panel->MessageLabel()->width()) / 2);
}

TEST_F(ProgressPanelTest, NestedShowsShareOneOverlayAndTheFirstHideRemovesIt)
{
    ShowProgressPanel(&form);
    TProgressPanel *first = CurrentProgressPanel();
    QWidget other;
    other.resize(300, 300);
    ShowProgressPanel(&other);
    EXPECT_EQ(CurrentProgressPanel(), first);
    EXPECT_EQ(form.findChildren<TProgressPanel *>().size(), 1);
    EXPECT_TRUE(other.findChildren<TProgressPanel *>().isEmpty());

    // Shows are not counted: one hide ends the overlay after two shows.
    HideProgressPanel();
    EXPECT_EQ(CurrentProgressPanel(), nullptr);
    EXPECT_TRUE(form.findChildren<TProgressPanel *>().isEmpty());
}

TEST_F(ProgressPanelTest, MessageAndHideWithoutOverlayDoNothing)
{
    SetProgressMessage(QStringLiteral("x"));
    HideProgressPanel();
    EXPECT_EQ(CurrentProgressPanel(), nullptr);
    EXPECT_TRUE(form.findChildren<TProgressPanel *>().isEmpty());
}

TEST_F(ProgressPanelTest, ClosingTheCoveredWindowClearsTheOverlay)
{
    {
        // Destroying the covered widget deletes the panel as its child. The current pointer must
        // become null with it, or the next show would find a panel that no longer exists.
        QWidget shortLived;
        shortLived.resize(200, 200);
        ShowProgressPanel(&shortLived);
        EXPECT_NE(CurrentProgressPanel(), nullptr);
    }
    EXPECT_EQ(CurrentProgressPanel(), nullptr);
    ShowProgressPanel(&form);
    EXPECT_EQ(CurrentProgressPanel()->parentWidget(), &form);
}

} // namespace
