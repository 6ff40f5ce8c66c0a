#include "documents/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase
{
    const char *name;
    QRect saved;
    int monitor;
    QRect expected;
};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase>
{
};

// Primary 1920x1080 at the origin, a second 1280x1024 monitor to its right.
const QList<QRect> Monitors = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};

TEST_P(WindowPlacementTest, Places)
{
    const PlacementCase &c = GetParam();
    EXPECT_EQ(WindowPlacement::Place(c.saved, c.monitor, Monitors), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementTest,
    ::testing::Values(
        PlacementCase{"PrimaryKeepsSavedBounds", QRect(-50, 2000, 600, 450), 0, QRect(-50, 2000, 600, 450)},
        PlacementCase{"SecondaryInsideUnchanged", QRect(2000, 100, 600, 450), 1, QRect(2000, 100, 600, 450)},
        PlacementCase{"SecondaryPastRightAndBottom", QRect(3000, 900, 600, 450), 1,
                      QRect(2600, 574, 600, 450)},
        PlacementCase{"SecondaryFromThePrimary", QRect(10, 20, 600, 450), 1, QRect(1920, 20, 600, 450)},
        PlacementCase{"LargerThanMonitorKeepsCornerOnIt", QRect(1800, -40, 1500, 1100), 1,
                      QRect(1920, 0, 1500, 1100)},
        PlacementCase{"MonitorBeyondCount", QRect(5000, 5000, 600, 450), 2, QRect(5000, 5000, 600, 450)},
        PlacementCase{"NegativeMonitor", QRect(5000, 5000, 600, 450), -1, QRect(5000, 5000, 600, 450)}),
    [](const ::testing::TestParamInfo<PlacementCase> &param) { return std::string(param.param.name); });

TEST(WindowPlacement, NoMonitorsKeepsSavedBounds)
{
    EXPECT_EQ(WindowPlacement::Place(QRect(1, 2, 3, 4), 1, {}), QRect(1, 2, 3, 4));
}

} // namespace
