/*
 * Checks the pure geometry of the tab row: from a plain input of sizes, captions and settings, a
 * layout object yields the rectangles of the strip, tabs, buttons and page, with no widget
 * involved. Scrolling takes two steps, since a static call first works out the scroller's state
 * and the layout then reads that state from its input. The expected values are exact pixels, so a
 * changed margin or gap shows up here.
 */
#include "documents/WorkBookLayout.h"

#include <gtest/gtest.h>

namespace {

// The program's settings: tabs at the bottom, both ramps, rounding 1, 23 high, the close button at the end.
WorkBookLayoutInput programInput(int width, QList<int> captionWidths)
{
    WorkBookLayoutInput in;
    in.client = QSize(width, 56);
    for (int w : captionWidths) {
        SheetTabMetrics t;
        // A negative width stands for a hidden tab, while 0 is a visible tab with an empty
        // caption.
        t.visible = w >= 0;
        t.textWidth = std::max(0, w);
        t.textHeight = 13;
        in.tabs.append(t);
    }
    return in;
}

WorkBookLayoutInput scrolled(WorkBookLayoutInput in)
{
    // The state has to be copied back into the input before a layout is built from it; otherwise
    // the layout would know nothing of the scroll buttons.
    const WorkBookScrollState state = WorkBookLayout::updateScroller(in, false);
    in.scrollVisible = state.visible;
    in.scrollPosition = state.position;
    in.overflow = state.overflow;
    return in;
}

} // namespace

TEST(WorkBookLayout, ProgramSettingsGiveTheBottomRow)
{
    const WorkBookLayout layout(programInput(500, {40, -1, 0}));
    EXPECT_EQ(layout.tabStrip(), QRect(0, 33, 500, 23));
    EXPECT_EQ(layout.pageRect(), QRect(QPoint(1, 2), QPoint(498, 32)));
    // A caption 40 wide makes a 67-pixel tab from x = 5, 23 high from y = 29; the next starts 4 later.
    EXPECT_EQ(layout.tabRects().at(0), QRect(5, 29, 67, 23));
    EXPECT_TRUE(layout.tabRects().at(1).isNull());
    // The hidden tab takes neither room nor gap: 5 + 67 + 4 = 76. An empty caption still leaves 27
    // pixels, the same surplus that turns 40 into 67.
    EXPECT_EQ(layout.tabRects().at(2), QRect(76, 29, 27, 23));
    EXPECT_EQ(layout.endCloseRect(), QRect(QPoint(475, 34), QPoint(492, 51)));
    EXPECT_EQ(layout.buttonArea().right() + 1, 496);
}

TEST(WorkBookLayout, TabLengthsFollowShapeImageCloseAndWidth)
{
    WorkBookLayoutInput in = programInput(500, {40});
    in.tabs[0].image = QSize(16, 16);
    // A 16-pixel image costs 18, its own width and 2 more; the close button on the tab then adds
    // 22.
    EXPECT_EQ(WorkBookLayout(in).tabLength(0), 67 + 18);
    in.closeOnTab = true;
    EXPECT_EQ(WorkBookLayout(in).tabLength(0), 67 + 18 + 22);
    in.shape = tsRectangle; // plain: no ramps
    // Without ramps the surplus around the caption falls from 27 to 13. The sum here is 93, which
    // the fixed width below cuts to 90.
    EXPECT_EQ(WorkBookLayout(in).tabLength(0), 40 + 13 + 18 + 22);
    in.width = 90;
    EXPECT_EQ(WorkBookLayout(in).tabLength(0), 90);
    // Upright side tabs run along the caption's height.
    WorkBookLayoutInput side = programInput(200, {40});
    side.position = tpLeft;
    side.rotateTabLeftRight = false;
    // The caption's width of 40 plays no part; only its height of 13 counts.
    EXPECT_EQ(WorkBookLayout(side).tabLength(0), 13 + 12);
}

TEST(WorkBookLayout, FourPositionsPlaceStripTabsButtonsAndPage)
{
    struct Case
    {
        TTabPosition position;
        QRect strip, firstTab, close, page;
    };
    // In each case the tabs are shifted 4 pixels across the strip: at the bottom the strip starts
    // at 196 - 23 = 173 and the tabs at 169. For the side positions a tab's length runs down, so
    // 67 x 23 becomes 23 x 67.
    const Case cases[] = {
        {tpBottom, {0, 173, 300, 23}, {5, 169, 67, 23}, {275, 174, 18, 18}, {QPoint(1, 2), QPoint(298, 172)}},
        {tpTop, {0, 0, 300, 23}, {5, 4, 67, 23}, {275, 4, 18, 18}, {QPoint(1, 23), QPoint(298, 193)}},
        {tpLeft, {0, 0, 23, 196}, {4, 5, 23, 67}, {4, 171, 18, 18}, {QPoint(23, 1), QPoint(297, 194)}},
        {tpRight, {277, 0, 23, 196}, {273, 5, 23, 67}, {278, 171, 18, 18}, {QPoint(2, 1), QPoint(276, 194)}},
    };
    for (const Case &c : cases) {
        WorkBookLayoutInput in = programInput(300, {40, 40});
        in.client = QSize(300, 196);
        in.position = c.position;
        const WorkBookLayout layout(in);
        EXPECT_EQ(layout.tabStrip(), c.strip) << c.position;
        EXPECT_EQ(layout.tabRects().at(0), c.firstTab) << c.position;
        EXPECT_EQ(layout.endCloseRect(), c.close) << c.position;
        EXPECT_EQ(layout.pageRect(), c.page) << c.position;
        EXPECT_EQ(layout.tabAt(c.firstTab.center()), 0) << c.position;
        EXPECT_EQ(layout.tabAt(c.page.center()), -1) << c.position;
    }
}

TEST(WorkBookLayout, OverflowShowsScrollButtonsAndScrollsByVisibleTabs)
{
    // Ten 67-pixel tabs in a 400-pixel book do not fit: the scroll buttons take 41 more pixels.
    const WorkBookLayoutInput in = scrolled(programInput(400, QList<int>(10, 40)));
    // Ten tabs with nine gaps need 10 * 67 + 9 * 4 = 706 pixels.
    ASSERT_TRUE(in.scrollVisible);
    const WorkBookLayout layout(in);
    EXPECT_EQ(layout.buttonArea().width(), 3 + 41 + 21);
    EXPECT_EQ(layout.scrollBackRect().x() + 18 + 2, layout.scrollForwardRect().x());
    EXPECT_EQ(layout.endCloseRect().x(), layout.scrollBackRect().x() + 41);
    const WorkBookScrollState state = WorkBookLayout::updateScroller(in, false);
    EXPECT_GT(state.max, 0);
    EXPECT_EQ(state.position, 0);
    // Tabs past the area get no rectangle; scrolled on, the row starts with the next visible tab.
    EXPECT_TRUE(layout.tabRects().at(9).isNull());
    WorkBookLayoutInput moved = in;
    moved.scrollPosition = state.max;
    const WorkBookLayout end(moved);
    EXPECT_TRUE(end.tabRects().at(0).isNull());
    // The scroll position is the index of the first tab drawn, and its highest value is one from
    // which the last tab still gets a rectangle.
    EXPECT_EQ(end.tabRects().at(state.max).x(), 5);
    EXPECT_FALSE(end.tabRects().at(9).isNull());
    // All fitting tabs need no scroll buttons, unless asked for.
    EXPECT_FALSE(WorkBookLayout::updateScroller(programInput(400, {40, 40}), false).visible);
    EXPECT_TRUE(WorkBookLayout::updateScroller(programInput(400, {40, 40}), true).visible);
}

TEST(WorkBookLayout, ATabTooLongForAnyStartOverflowsOverTheButtons)
{
    // The second tab is 400 + 27 = 427 long, more than the whole book, so even scrolling to it
    // cannot show it in full.
    const WorkBookScrollState state = WorkBookLayout::updateScroller(programInput(200, {40, 400}), false);
    EXPECT_TRUE(state.overflow);
    EXPECT_EQ(state.max, 1);
    WorkBookLayoutInput in = programInput(200, {40, 400});
    // Set by hand to test this flag alone: the tab area then runs to the book's full width instead
    // of stopping at the buttons.
    in.overflow = true;
    EXPECT_EQ(WorkBookLayout(in).tabArea().right() + 1, 200);
}
