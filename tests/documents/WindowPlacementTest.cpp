/*
 * Checks the arithmetic that brings a stored window rectangle back to where it can be seen, on
 * plain rectangles and without creating windows. Place() fits a rectangle to a list of monitors,
 * taking a title bar above it into account, and is tested with a table of named cases. Bounded()
 * knows no monitors and only limits the numbers so that later sums cannot overflow.
 */
#include "documents/WindowPlacement.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Monitor comes before title height here, while Place() takes them the other way round, so "0, 20"
// in a case means monitor 0 and a title bar of 20.
struct PlacementCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
    const char *name;
    WindowPlacement::Stored stored;
    // Counts from 0 in Monitors. Values outside the list, such as -1 or 2, are valid input and tie
    // the window to no particular monitor.
    int monitor;
    int titleHeight;
    QRect expected;
};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase>
{
};

// Primary 1920x1080 at the origin, a second 1280x1024 monitor to its right.
const QList<QRect> Monitors = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
// Replaces a side of 0 or less: stored sides of 0 and -7 give 600 and 450.
const QSize DefaultSize(600, 450);

TEST_P(WindowPlacementTest, Places)
{
    const PlacementCase &c = GetParam();
    EXPECT_EQ(WindowPlacement::Place(c.stored, DefaultSize, c.titleHeight, c.monitor, Monitors), c.expected);
}

// Monitor 1 covers x from 1920 to 3200 and y from 0 to 1024, so a 600 by 450 window stored at
// (3000, 900) moves to 3200 - 600 = 2600 and 1024 - 450 = 574. With a title bar of 20 the top has
// to be at least 20. The largest size is the desktop's width, 1920 + 1280 = 3200, and the
// primary's height less the title bar, 1080 - 20 = 1060.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementTest,
    ::testing::Values(
        PlacementCase{"PrimaryKeepsSavedBounds", {-50, 200, 600, 450}, 0, 0, QRect(-50, 200, 600, 450)},
        PlacementCase{"SecondaryInsideUnchanged", {2000, 100, 600, 450}, 1, 0, QRect(2000, 100, 600, 450)},
        PlacementCase{"SecondaryPastRightAndBottom", {3000, 900, 600, 450}, 1, 0, QRect(2600, 574, 600, 450)},
        PlacementCase{"SecondaryFromThePrimary", {10, 20, 600, 450}, 1, 0, QRect(1920, 20, 600, 450)},
        PlacementCase{
            "LargerThanMonitorKeepsCornerOnIt", {1800, -40, 1500, 1050}, 1, 0, QRect(1920, 0, 1500, 1050)},
        PlacementCase{"MonitorBeyondCount", {3000, 900, 600, 450}, 2, 0, QRect(3000, 900, 600, 450)},
        PlacementCase{"NegativeMonitor", {3000, 900, 600, 450}, -1, 0, QRect(3000, 900, 600, 450)},
        // The title bar above the client area has to be on a monitor.
        PlacementCase{"TitleBelowTheTopStays", {10, 20, 600, 450}, 0, 20, QRect(10, 20, 600, 450)},
        PlacementCase{"TitleAboveTheTopComesDown", {10, 0, 600, 450}, 0, 20, QRect(10, 20, 600, 450)},
        PlacementCase{"CreptUpTwiceComesDown", {10, -40, 600, 450}, 0, 20, QRect(10, 20, 600, 450)},
        PlacementCase{"SecondaryTitleAboveTheTop", {2000, -5, 600, 450}, 1, 20, QRect(2000, 20, 600, 450)},
        PlacementCase{"PartlyLeftOfTheScreenStays", {-550, 100, 600, 450}, 0, 20, QRect(-550, 100, 600, 450)},
        PlacementCase{"LeftOfEveryScreen", {-5000, 100, 600, 450}, 0, 20, QRect(0, 100, 600, 450)},
        PlacementCase{"BelowEveryScreen", {100, 3000, 600, 450}, 0, 20, QRect(100, 630, 600, 450)},
        PlacementCase{
            "BelowTheSecondComesOntoThePrimary", {2000, 1040, 600, 450}, 0, 20, QRect(1320, 630, 600, 450)},
        PlacementCase{"SizesNotPositiveTakeTheDefault", {100, 100, 0, -7}, 0, 20, QRect(100, 100, 600, 450)},
        PlacementCase{"LargerThanTheDesktopIsCut", {0, 20, 5000, 4000}, 0, 20, QRect(0, 20, 3200, 1060)},
        // Values at the integer limits: nothing overflows and the window comes back.
        PlacementCase{"AllAtTheLowest", {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, 0, 20, QRect(0, 20, 600, 450)},
        PlacementCase{
            "AllAtTheHighest", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, 0, 20, QRect(0, 20, 3200, 1060)},
        PlacementCase{"OneCoordinateAtTheLimit", {INT_MIN, 100, 600, 450}, 1, 20, QRect(1920, 100, 600, 450)},
        PlacementCase{
            "MonitorAtTheLimits", {INT_MAX, INT_MIN, 600, 450}, INT_MAX, 20, QRect(1320, 20, 600, 450)},
        PlacementCase{"LowestMonitor", {INT_MAX, INT_MIN, 600, 450}, INT_MIN, 20, QRect(1320, 20, 600, 450)}),
    [](const ::testing::TestParamInfo<PlacementCase> &param) { return std::string(param.param.name); });

// What a file holds is kept unless no screen could show it: places are brought to the reach of 2^24, where
// no sum of two values overflows, sides to the longest a screen shows.
TEST(WindowPlacement, BoundedKeepsWhatAScreenCanShow)
{
    // Two values at this reach add up to 33554432, far below the int limit of 2147483647.
    constexpr int Far = 1 << 24;
    constexpr int Side = WindowPlacement::LargestSide;
    const struct
    {
        // Left, top, width, height: not the order of the XML attributes, where Top comes first.
        WindowPlacement::Stored stored;
        QRect expected;
    } cases[] = {
        {{-50, 200, 600, 450}, QRect(-50, 200, 600, 450)},
        {{0, 0, -1, -1}, QRect(0, 0, -1, -1)},
        {{Far, -Far, Side, -Far}, QRect(Far, -Far, Side, -Far)},
        {{0, 0, 100000, 100000}, QRect(0, 0, Side, Side)},
        {{0, 0, Side + 1, Side}, QRect(0, 0, Side, Side)},
        {{2147483000, 0, 1000, 300}, QRect(Far, 0, 1000, 300)},
        {{0, INT_MIN, 400, -1}, QRect(0, -Far, 400, -1)},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, QRect(Far, Far, Side, Side)},
        {{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, QRect(-Far, -Far, -Far, -Far)},
        {{Far + 1, -Far - 1, Far + 1, -Far - 1}, QRect(Far, -Far, Side, -Far)},
    };
    for (const auto &c : cases) {
        const QRect bounded = WindowPlacement::Bounded(c.stored);
        EXPECT_EQ(bounded, c.expected)
            << c.stored.left << " " << c.stored.top << " " << c.stored.width << " " << c.stored.height;
        // QRect keeps its right edge as left + width - 1 and works the width out from it. At the
        // upper limits that sum still fits easily.
        EXPECT_EQ(bounded.width(), c.expected.width());
    }
}

TEST(WindowPlacement, NoMonitorsKeepsSavedBounds)
{
    // With an empty list even the title bar of 20 does not push the top of 2 down, and monitor 1
    // is not looked up.
    EXPECT_EQ(WindowPlacement::Place({1, 2, 3, 4}, DefaultSize, 20, 1, {}), QRect(1, 2, 3, 4));
}

} // namespace
