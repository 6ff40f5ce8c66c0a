/*
 * Checks how the time axis turns presets, scrolling, zooming and undo into a shown range and a
 * scroll bar state, without a chart being drawn. The tests drive one TimeAxisNavigation object,
 * read the range from the returned or filled NavigationStep, and pass it back in as the current
 * range where a call needs it. The later cases cover the vertical scaling, which maps the shown
 * range to point indices and scans just those points.
 */
#include "charts/TimeAxisNavigation.h"

#include "chartengine/CandleSeries.h"
#include "chartengine/LineSeries.h"
#include "charts/AutoscaleRange.h"

#include <gtest/gtest.h>

namespace {

constexpr int Width = 1000;

// The bars sit at x = 0 to count - 1, so 200 bars end at 199.
PriceSpan bars(int count)
{
    return {count, 0.0, double(count - 1)};
}

class TimeAxisNavigationTest : public ::testing::Test
{
protected:
    // A factor of 0.15 on a width of 1000 allows 150 pixels of free space, the MaximumOffset
    // expected while not zoomed.
    void SetUp() override { nav.SetMaxOffsFactor(0.15, Width); }

    TimeAxisNavigation nav;
    NavigationStep step;
};

TEST_F(TimeAxisNavigationTest, PresetsCountBars)
{
    // Preset 0 depends on the bars, 200 - 1 = 199; the others are fixed, so 300 and 500 come back
    // even with 200 bars.
    const int expected[] = {199, 5, 15, 30, 60, 100, 200, 300, 500};
    for (int i = 0; i < TimeAxisNavigation::PresetCount; ++i)
        EXPECT_EQ(TimeAxisNavigation::shownCountFor(i, 200), expected[i]) << i;
    EXPECT_FALSE(TimeAxisNavigation::shownCountFor(9, 200));
    EXPECT_FALSE(TimeAxisNavigation::shownCountFor(-1, 200));
}

TEST_F(TimeAxisNavigationTest, TooFewBarsForAPresetChangeNothing)
{
    // Preset 3 wants 30 bars and there are 20, so the call returns false and leaves index, scroll
    // bar and step as they were.
    EXPECT_FALSE(nav.SetDataCount(3, bars(20), {0, 19}, Width, step));
    EXPECT_FALSE(nav.scrollBar().visible);
    EXPECT_EQ(nav.CandleCountIndex(), 0);
    EXPECT_FALSE(step.range);

    EXPECT_TRUE(nav.SetDataCount(3, {}, {}, Width, step)) << "no price series";
}

TEST_F(TimeAxisNavigationTest, PresetShowsTheNewestBarsAndScrolls)
{
    ASSERT_TRUE(nav.SetDataCount(3, bars(200), {0, 199}, Width, step));
    ASSERT_TRUE(step.range);
    // The right edge is the newest bar, 199, and the left edge is 199 - 30 = 169. The scroll bar's
    // position is the right edge too, so its minimum is 30, where the window starts at x = 0.
    EXPECT_DOUBLE_EQ(step.range->minimum, 169);
    EXPECT_DOUBLE_EQ(step.range->maximum, 199);
    EXPECT_TRUE(step.autoscale);
    EXPECT_EQ(nav.ShownCount(), 30);
    EXPECT_EQ(nav.CandleCountIndex(), 3);
    const ScrollBarState &bar = nav.scrollBar();
    EXPECT_TRUE(bar.visible);
    EXPECT_EQ(bar.minimum, 30);
    EXPECT_EQ(bar.maximum, 199);
    EXPECT_EQ(bar.position, 199);
    EXPECT_EQ(nav.ScrollPos(), 199);

    step = nav.scroll(150, *step.range);
    EXPECT_DOUBLE_EQ(step.range->minimum, 120);
    EXPECT_DOUBLE_EQ(step.range->maximum, 150);
    EXPECT_EQ(nav.ScrollPos(), 150);
    EXPECT_EQ(nav.scrollBar().position, 150) << "the thumb stays where it was dragged";
    nav.follow({100, 130});
    EXPECT_EQ(nav.scrollBar().position, 130) << "and follows the charts when they are dragged";
    EXPECT_EQ(nav.ScrollPos(), 130);
    step = nav.scroll(150, {100, 130});
    EXPECT_DOUBLE_EQ(step.range->maximum, 150);

    // Going back to all bars hides the scroll bar and allows the free space of 150 again.
    ASSERT_TRUE(nav.SetDataCount(0, bars(200), *step.range, Width, step));
    EXPECT_FALSE(nav.scrollBar().visible);
    EXPECT_DOUBLE_EQ(step.range->minimum, 0);
    EXPECT_DOUBLE_EQ(step.range->maximum, 199);
    EXPECT_TRUE(step.verticalAutomatic);
    EXPECT_EQ(nav.ShownCount(), 199);
    EXPECT_EQ(nav.MaximumOffset(), 150);
}

TEST_F(TimeAxisNavigationTest, FirstZoomTakesTheScrollRangeFromTheBars)
{
    step = nav.zoom({50, 80}, bars(200));
    EXPECT_DOUBLE_EQ(step.range->minimum, 50);
    EXPECT_EQ(nav.MaximumOffset(), 0);
    const ScrollBarState &bar = nav.scrollBar();
    EXPECT_TRUE(bar.visible);
    // The zoom is 30 wide, so 30 is the smallest right edge, and 80 is the current one.
    EXPECT_EQ(bar.minimum, 30);
    EXPECT_EQ(bar.maximum, 199);
    EXPECT_EQ(bar.position, 80);
    EXPECT_EQ(nav.ScrollPos(), 80);

    nav.resize(2000);
    EXPECT_EQ(nav.MaximumOffset(), 0) << "a zoomed chart keeps no free space";

    // This zoom ends past the last bar at 199, so the scroll bar's maximum has to grow to 230 to
    // hold the position.
    step = nav.zoom({190, 230}, bars(200));
    EXPECT_EQ(nav.scrollBar().maximum, 230);
    EXPECT_EQ(nav.ScrollPos(), 230);
}

TEST_F(TimeAxisNavigationTest, VerticalZoomLeavesTheScrollBarHidden)
{
    nav.setZoomToScroll(false);
    step = nav.zoom({0, 199}, bars(200));
    EXPECT_FALSE(nav.scrollBar().visible);
    EXPECT_EQ(nav.MaximumOffset(), 0);
}

TEST_F(TimeAxisNavigationTest, UndoZoomGoesBackToTheDataCountBeforeIt)
{
    ASSERT_TRUE(nav.SetDataCount(5, bars(200), {0, 199}, Width, step));
    nav.zoom({120, 140}, bars(200));
    // Undo keeps the right edge of the zoom, 140, and takes the width from preset 5, 100 bars: 40
    // to 140.
    step = nav.undoZoom(bars(200), 800);
    EXPECT_FALSE(nav.isZoomed());
    EXPECT_EQ(nav.CandleCountIndex(), 5);
    EXPECT_TRUE(nav.scrollBar().visible);
    EXPECT_EQ(nav.scrollBar().minimum, 100);
    EXPECT_EQ(nav.scrollBar().maximum, 199);
    EXPECT_EQ(nav.scrollBar().position, 140);
    EXPECT_DOUBLE_EQ(step.range->minimum, 40);
    EXPECT_DOUBLE_EQ(step.range->maximum, 140);
    EXPECT_TRUE(step.autoscale);

    ASSERT_TRUE(nav.SetDataCount(0, bars(200), *step.range, Width, step));
    nav.zoom({120, 140}, bars(200));
    step = nav.undoZoom(bars(200), 800);
    EXPECT_EQ(nav.CandleCountIndex(), 0);
    EXPECT_FALSE(nav.scrollBar().visible);
    EXPECT_DOUBLE_EQ(step.range->minimum, 0);
    EXPECT_DOUBLE_EQ(step.range->maximum, 199);
    // The width given to undoZoom counts: 0.15 * 800 = 120. The resize then changes the offset
    // again, which it would not do while zoomed.
    EXPECT_EQ(nav.MaximumOffset(), 120);
    nav.resize(1000);
    EXPECT_EQ(nav.MaximumOffset(), 150);
}

TEST(AutoscaleTest, ShownPointsCountFromTheFirstShownBar)
{
    // 250 bars known, the newest 200 in the series: point 0 sits at x 50.
    EXPECT_EQ(TimeAxisNavigation::shownPoints({169, 199}, 250, 200), std::make_pair(119, 149));
    // 10 - 50 would be negative and is held at 0, while 60 - 50 gives 10.
    EXPECT_EQ(TimeAxisNavigation::shownPoints({10, 60}, 250, 200), std::make_pair(0, 10));
}

TEST(AutoscaleTest, ScansOnlyTheShownPointsOfActiveSeries)
{
    CandleSeries candles;
    LineSeries line;
    LineSeries hidden;
    for (int i = 0; i < 10; ++i) {
        candles.addOHLC(i, 10 + i, 12 + i, 8 + i, 11 + i);
        line.addXY(i, 20 - i);
        hidden.addXY(i, 1000);
    }
    hidden.setActive(false);

    // Each series is paired with its own first shown point, and 4 is the last point for all. The
    // inactive series with its values of 1000 must not count.
    auto range = autoscaleRange({{&candles, 2}, {&hidden, 0}}, 4, false);
    ASSERT_TRUE(range);
    EXPECT_DOUBLE_EQ(range->minimum, 10); // low of point 2
    EXPECT_DOUBLE_EQ(range->maximum, 16); // high of point 4

    // The last argument makes the range start at 0, though the lowest shown value is 10. The
    // maximum 19 is the line's point 1.
    range = autoscaleRange({{&candles, 2}, {&line, 1}}, 4, true);
    EXPECT_DOUBLE_EQ(range->minimum, 0);
    EXPECT_DOUBLE_EQ(range->maximum, 19);

    EXPECT_FALSE(autoscaleRange({{&candles, 12}}, 15, false)) << "nothing shown leaves the axes alone";
}

} // namespace
