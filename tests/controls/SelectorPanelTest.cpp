/*
 * Drives a selector panel with synthetic mouse events and checks its hot, pressed and chosen items
 * and the signals it emits. The fixture lays out five items and counts signals; the tests then aim
 * at item centres taken from the laid-out Rects. Events are delivered synchronously, so state can
 * be checked right after each call. State and counters carry over between the steps of one test,
 * but each test gets a fresh panel.
 */
#include "controls/QvSelectorPanel.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Sends the event straight to the widget, so the panel needn't be shown. `buttons` is the state
// after the event: the left button for a press, none for a release. A move is caused by no button,
// hence NoButton there even during a drag. sendEvent doesn't take ownership, so the event can live
// on the stack.
void mouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

struct PanelFixture : ::testing::Test
{
    TQvSelectorPanel panel;
    int selects = 0;
    int closeRequests = 0;
    std::vector<int> hotTools;

    void SetUp() override
    {
        // Indices 0 to 3 are buttons in one row, with 3 disabled; 4 is the full-width button
        // below.
        for (int i = 0; i < 4; ++i)
            panel.Items.Add();
        TQvSelectorItem *more = panel.Items.Add();
        more->ItemType = itFullWidthButton;
        more->Caption = QStringLiteral("Több");
        panel.Items.GetItem(3)->Enable = false;
        panel.SetButtonsPerRow(4);
        // Must come before any call to centre(), which reads the Rects set here.
        panel.LayoutItems();
        QObject::connect(&panel, &TQvSelectorPanel::OnSelect, [this] { ++selects; });
        QObject::connect(&panel, &TQvCustomSelectorPanel::OnCloseRequest, [this] { ++closeRequests; });
        QObject::connect(&panel, &TQvSelectorPanel::OnHotTool, [this](int i) { hotTools.push_back(i); });
    }
    QPoint centre(int index) const { return panel.Items.GetItem(index)->Rect.center(); }
    void press(QPoint p) { mouse(&panel, QEvent::MouseButtonPress, p, Qt::LeftButton); }
    // Differs from hover only in the held button, which is what makes the pressed state follow the
    // mouse.
    void drag(QPoint p) { mouse(&panel, QEvent::MouseMove, p, Qt::LeftButton); }
    void hover(QPoint p) { mouse(&panel, QEvent::MouseMove, p, Qt::NoButton); }
    void release(QPoint p) { mouse(&panel, QEvent::MouseButtonRelease, p, Qt::NoButton); }
};

} // namespace

TEST_F(PanelFixture, PressDragReleaseSelectsTheButtonReleasedOn)
{
    hover(centre(0));
    press(centre(0));
    EXPECT_EQ(panel.DownIndex(), 0);
    drag(centre(2));
    EXPECT_EQ(panel.HotIndex(), 2);
    EXPECT_EQ(panel.DownIndex(), 2);
    release(centre(2));
    EXPECT_EQ(panel.ItemIndex(), 2);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(closeRequests, 1);
    // Only a change to another item is reported: the press on 0 adds nothing, nor does the reset
    // to -1 on release.
    EXPECT_EQ(hotTools, (std::vector<int>{0, 2}));
    EXPECT_EQ(panel.HotIndex(), -1);
    EXPECT_EQ(panel.DownIndex(), -1);
}

TEST_F(PanelFixture, ReleaseOffTheButtonsOrOnADisabledOneChoosesNothing)
{
    hover(centre(1));
    press(centre(1));
    // (1, 1) lies in the margin, outside every item.
    drag(QPoint(1, 1));
    release(QPoint(1, 1));
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(closeRequests, 0);

    // Reached from a hot button with the mouse button held: no choice, but the drop-down may close.
    hover(centre(2));
    press(centre(2));
    drag(centre(3));
    release(centre(3));
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(closeRequests, 1);
    EXPECT_EQ(panel.ItemIndex(), -1);

    // A press off every item does nothing.
    press(QPoint(1, 1));
    release(QPoint(1, 1));
    // Still the one request from the release on the disabled button.
    EXPECT_EQ(closeRequests, 1);
}

TEST_F(PanelFixture, ItemIndexTakesOnlySelectableItemsAndButtonsPerRowStaysInRange)
{
    panel.SetItemIndex(4);
    EXPECT_EQ(panel.ItemIndex(), 4);
    panel.SetItemIndex(3); // disabled
    // Valid indices are 0 to 4. A refused index leaves the earlier choice of 4 in place instead of
    // clearing it.
    panel.SetItemIndex(5); // past the end
    EXPECT_EQ(panel.ItemIndex(), 4);
    // A negative index, by contrast, clears the choice, and is stored as -1 whatever its value.
    panel.SetItemIndex(-7);
    EXPECT_EQ(panel.ItemIndex(), -1);

    // Values outside 1 to 16 are clamped to the nearer limit, not ignored.
    panel.SetButtonsPerRow(0);
    EXPECT_EQ(panel.ButtonsPerRow(), 1);
    panel.SetButtonsPerRow(40);
    EXPECT_EQ(panel.ButtonsPerRow(), 16);
}

TEST_F(PanelFixture, GripTearsThePanelOffAndTheCloseButtonEndsIt)
{
    panel.AllowFloating = true;
    // Laid out again so that the panel makes room for the grip before the mouse goes there.
    panel.LayoutItems();
    int floats = 0, closes = 0;
    QObject::connect(&panel, &TQvCustomSelectorPanel::OnFloating, [&] { ++floats; });
    QObject::connect(&panel, &TQvCustomSelectorPanel::OnCloseBtnClick, [&] { ++closes; });
    hover(QPoint(10, 3));
    EXPECT_TRUE(panel.GripHot());
    press(QPoint(10, 3));
    // The press alone tears the panel off; no drag or release is needed.
    EXPECT_TRUE(panel.Floating());
    EXPECT_EQ(floats, 1);

    // Read only now, once the panel floats. Press and release share this point, so they count as
    // one click.
    const QPoint close = panel.CloseButtonRect().center();
    press(close);
    EXPECT_TRUE(panel.CloseDown());
    release(close);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(panel.CloseDown());
}
