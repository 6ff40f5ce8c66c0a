/*
 * Checks the pixel geometry of a row of tabs and its buttons without a window: a
 * ButtonSetLayoutInput goes in, and rectangles, tab lengths and hit results come out. The scroll
 * state is worked out from the same input but is not applied to it. The caller copies visibility,
 * full width and position back into the input and builds a new layout, as the last test does.
 */
#include "controls/ButtonSetLayout.h"

#include <gtest/gtest.h>

namespace {

// Text sizes are given as plain numbers, so no font affects the results. Each tab starts out
// visible, with a text height of 13, no image and leave to show a close button.
ButtonSetLayoutInput row(TTabPosition position, QList<int> textWidths, QSize client = QSize(400, 30))
{
    ButtonSetLayoutInput in;
    in.client = client;
    in.position = position;
    in.height = 20;
    for (int w : textWidths)
        in.tabs.append(TabMetrics{true, w, 13, QSize(), true});
    return in;
}

} // namespace

struct AreaCase
{
    const char *name;
    TTabPosition position;
    bool scroll, list, close, closeOnTab;
    // In client coordinates. Rectangles of buttons that a case does not show are left empty and
    // are not compared.
    QRect strip, band, buttonArea, scrollBack, scrollForward, tabList, endClose;
};

class ButtonSetAreas : public ::testing::TestWithParam<AreaCase>
{
};

TEST_P(ButtonSetAreas, FollowTheRowEdge)
{
    const AreaCase &c = GetParam();
    ButtonSetLayoutInput in = row(c.position, {30});
    in.scrollVisible = c.scroll;
    in.tabListButton = c.list;
    in.closeButton = c.close;
    in.closeOnTab = c.closeOnTab;
    const ButtonSetLayout layout(in);
    EXPECT_EQ(layout.tabStrip(), c.strip);
    EXPECT_EQ(layout.rowBand(), c.band);
    EXPECT_EQ(layout.buttonArea(), c.buttonArea);
    if (c.scroll) {
        EXPECT_EQ(layout.scrollBackRect(), c.scrollBack);
        EXPECT_EQ(layout.scrollForwardRect(), c.scrollForward);
    }
    if (c.list) {
        EXPECT_EQ(layout.tabListRect(), c.tabList);
    }
    // With closeOnTab the close buttons sit on the tabs and the end of the row has none. In
    // BottomCloseOnTab only the list button is left there, and the button area is 3 + 12 + 3 = 18
    // wide.
    if (c.close && !c.closeOnTab) {
        EXPECT_EQ(layout.endCloseRect(), c.endClose);
    }
    // The tabs' area runs from the margin of 4 right up to the buttons, without gap or overlap. It
    // is measured along the row, so in a vertical row its end is compared with the buttons' y.
    EXPECT_EQ(layout.tabsArea().x(), 4);
    EXPECT_EQ(layout.tabsArea().x() + layout.tabsArea().width(),
              layout.horizontal() ? c.buttonArea.x() : c.buttonArea.y());
}

// The band is the strip moved 4 pixels away from the row's edge: from y 10 up to 6 at the bottom,
// from 0 down to 4 at the top. The button area ends 4 pixels before the client does, at 396. In
// TopScrollThenClose it takes 3 + 12 + 2 + 12 + 3 + 12 + 3 = 47 pixels, so it starts at 349.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonSetAreas,
    ::testing::Values(AreaCase{"BottomAllButtons", tpBottom, true, true, true, false, QRect(0, 10, 400, 20),
                               QRect(0, 6, 400, 20), QRect(334, 6, 62, 20), QRect(337, 11, 12, 12),
                               QRect(351, 11, 12, 12), QRect(366, 11, 12, 12), QRect(380, 11, 12, 12)},
                      AreaCase{"BottomCloseOnTab",
                               tpBottom,
                               false,
                               true,
                               true,
                               true,
                               QRect(0, 10, 400, 20),
                               QRect(0, 6, 400, 20),
                               QRect(378, 6, 18, 20),
                               {},
                               {},
                               QRect(381, 11, 12, 12),
                               {}},
                      AreaCase{"TopCloseOnly",
                               tpTop,
                               false,
                               false,
                               true,
                               false,
                               QRect(0, 0, 400, 20),
                               QRect(0, 4, 400, 20),
                               QRect(378, 4, 18, 20),
                               {},
                               {},
                               {},
                               QRect(381, 7, 12, 12)},
                      AreaCase{"TopScrollThenClose",
                               tpTop,
                               true,
                               false,
                               true,
                               false,
                               QRect(0, 0, 400, 20),
                               QRect(0, 4, 400, 20),
                               QRect(349, 4, 47, 20),
                               QRect(352, 7, 12, 12),
                               QRect(366, 7, 12, 12),
                               {},
                               QRect(381, 7, 12, 12)}),
    [](const auto &param) { return std::string(param.param.name); });

// The sums of a horizontal row, turned to run downwards: the list button stands at y 300 - 4 - 18
// + 3 = 281, and the tab's length of 43 becomes its height.
TEST(ButtonSetLayout, LeftRowRunsDownTheHeight)
{
    ButtonSetLayoutInput in = row(tpLeft, {30}, QSize(30, 300));
    in.tabListButton = true;
    const ButtonSetLayout layout(in);
    EXPECT_EQ(layout.tabStrip(), QRect(0, 0, 20, 300));
    EXPECT_EQ(layout.rowBand(), QRect(4, 0, 20, 300));
    EXPECT_EQ(layout.tabListRect(), QRect(7, 281, 12, 12));
    EXPECT_EQ(layout.tabRects().at(0), QRect(4, 4, 20, 43));
}

TEST(ButtonSetLayout, TabLengthsAddMarginsImageAndCloseRoom)
{
    ButtonSetLayoutInput in = row(tpBottom, {30, 0, 30});
    in.tabs[2].image = QSize(16, 16);
    // The text's width is added to a fixed 4 + 5 + 4, so a tab without text is still 13 long. An
    // image adds its own 16 and a gap of 2.
    EXPECT_EQ(ButtonSetLayout(in).tabLength(0), 4 + 30 + 5 + 4);
    EXPECT_EQ(ButtonSetLayout(in).tabLength(1), 4 + 5 + 4);
    EXPECT_EQ(ButtonSetLayout(in).tabLength(2), 43 + 18);

    in.closeButton = in.closeOnTab = true;
    EXPECT_EQ(ButtonSetLayout(in).tabLength(0), 43 + 16);
    // Only this tab gives back its 16 pixels of close room; the empty tab measured below still has
    // them.
    in.tabs[0].showClose = false;
    EXPECT_EQ(ButtonSetLayout(in).tabLength(0), 43);

    in.shape = tsLeftRightRamp;
    in.rounding = 2;
    const ButtonSetLayout ramps(in);
    EXPECT_FALSE(ramps.glowStyle());
    EXPECT_EQ(ramps.leftSlope(), 9);
    // A slope at either end lengthens the empty tab from 13 + 16 = 29 to 47.
    EXPECT_EQ(ramps.tabLength(1), 9 + 4 + 5 + 4 + 9 + 16);

    // A set width replaces the sum in both directions: tab 0 would need 43 + 18 = 61 pixels and
    // tab 2 would need 61 + 16 + 18 = 95.
    in.width = 70;
    EXPECT_EQ(ButtonSetLayout(in).tabLength(0), 70);
    EXPECT_EQ(ButtonSetLayout(in).tabLength(2), 70);

    // In a side row with upright text and the image on top, the length is stacked from heights and
    // comes to 37. The text's width of 30 plays no part.
    ButtonSetLayoutInput side = row(tpRight, {30}, QSize(30, 300));
    side.rotateTabLeftRight = false;
    side.tabs[0].image = QSize(16, 10);
    side.imagePosition = ipTop;
    EXPECT_EQ(ButtonSetLayout(side).tabLength(0), 13 + 10 + 2 + 12);
    EXPECT_TRUE(ButtonSetLayout(side).glowStyle());
}

TEST(ButtonSetLayout, TabsFollowEachOtherAndStopAtTheButtons)
{
    ButtonSetLayoutInput in = row(tpBottom, {30, 30, 30, 30}, QSize(200, 30));
    // A hidden tab keeps its index but gets a null rectangle and takes no room, so tab 2 starts at
    // 4 + 43 + 4 = 51.
    in.tabs[1].visible = false;
    const QList<QRect> rects = ButtonSetLayout(in).tabRects();
    EXPECT_EQ(rects[0], QRect(4, 6, 43, 20));
    EXPECT_TRUE(rects[1].isNull());
    EXPECT_EQ(rects[2], QRect(51, 6, 43, 20));
    EXPECT_EQ(rects[3], QRect(98, 6, 43, 20));

    in.client = QSize(140, 30); // tabs area ends at 133: the fourth tab would end at 141
    const ButtonSetLayout narrow(in);
    EXPECT_TRUE(narrow.tabRects()[3].isNull());
    // Tab 2 covers x 51 to 93, and hidden tabs count in the index returned. The point at x 49
    // falls in the gap after tab 0, and the one at y 2 lies above the band, which starts at 6.
    EXPECT_EQ(narrow.tabAt(QPoint(60, 15)), 2);
    EXPECT_EQ(narrow.tabAt(QPoint(49, 15)), -1);
    EXPECT_EQ(narrow.tabAt(QPoint(60, 2)), -1);

    in.client = QSize(20, 30); // too narrow for anything: the first shown tab still gets its place
    EXPECT_FALSE(ButtonSetLayout(in).tabRects()[0].isNull());
}

TEST(ButtonSetLayout, ScrollStateSkipsJustEnoughTabs)
{
    // Eight tabs need 8 * 47 = 376 pixels, far more than the client has. Three of them end at 141;
    // a fourth would end at 188, beyond the scroll buttons.
    ButtonSetLayoutInput in = row(tpBottom, {30, 30, 30, 30, 30, 30, 30, 30}, QSize(200, 30));
    ButtonSetScrollState s = ButtonSetLayout::updateScroller(in, false);
    EXPECT_TRUE(s.visible);
    EXPECT_EQ(s.min, 0);
    // Tabs of 43 + 4 between 4 and the scroll buttons at 164: the last three fit behind five skipped ones.
    EXPECT_EQ(s.max, 5);
    EXPECT_FALSE(s.fullWidth);

    // A position past the maximum is pulled back to it.
    in.scrollPosition = 7;
    EXPECT_EQ(ButtonSetLayout::updateScroller(in, false).position, 5);
    in.scrollPosition = 5;
    // The layout does not work out for itself that the arrows are needed; it has to be told,
    // because they take room from the tabs.
    in.scrollVisible = true;
    EXPECT_FALSE(ButtonSetLayout(in).tabRects().at(7).isNull());

    ButtonSetLayoutInput few = row(tpBottom, {30, 30}, QSize(400, 30));
    few.scrollPosition = 1;
    s = ButtonSetLayout::updateScroller(few, false);
    EXPECT_FALSE(s.visible);
    EXPECT_EQ(s.max, 0);
    EXPECT_EQ(s.position, 0);
    // The second argument keeps the arrows even where all tabs fit, but there is still nothing to
    // scroll.
    s = ButtonSetLayout::updateScroller(few, true);
    EXPECT_TRUE(s.visible);
    EXPECT_EQ(s.max, 0);

    s = ButtonSetLayout::updateScroller(row(tpBottom, {}), false);
    EXPECT_FALSE(s.visible);
    EXPECT_EQ(s.max, 0);
}

// From wherever the row was scrolled, the scroll state lets the forward arrow bring the last tab into view.
TEST(ButtonSetLayout, TheArrowsReachTheLastTabFromAnyPosition)
{
    // Wide tabs beside narrow ones. With its close room a text of 128 makes a tab of 128 + 13 + 16
    // = 157 pixels, wider than the smallest client of 120, so such a tab is shown only because the
    // first one in view always gets a place.
    const QList<QList<int>> rows{{128, 88}, {40, 250, 60, 90}, {270, 30, 270, 30, 270, 60}};
    for (const QList<int> &widths : rows) {
        for (int width = 120; width <= 1200; width += 3) {
            for (int from = 0; from < widths.size(); ++from) {
                ButtonSetLayoutInput in = row(tpBottom, widths, QSize(width, 30));
                in.closeButton = in.tabListButton = in.closeOnTab = true;
                in.scrollPosition = from;
                in.scrollVisible = from > 0;
                const ButtonSetScrollState state = ButtonSetLayout::updateScroller(in, false);
                // The state goes back into the input before the new layout is built. Position max
                // stands for the forward arrow pressed to its end; without arrows the row has to
                // start at 0, as nothing could scroll it.
                in.scrollVisible = state.visible;
                in.fullWidth = state.fullWidth;
                in.scrollPosition = state.visible ? state.max : 0;
                EXPECT_FALSE(ButtonSetLayout(in).tabRects().last().isNull())
                    << widths.size() << " tabs in " << width << " pixels, scrolled to " << from;
            }
        }
    }
}
