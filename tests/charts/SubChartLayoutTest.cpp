/*
 * Checks the pure arithmetic that divides a chart area among a main chart and the sub charts below
 * it. One table covers heights, one case covers positions and splitters, and the last covers where
 * a sub chart with a saved place is inserted.
 */
#include "charts/SubChartLayout.h"

#include <gtest/gtest.h>

namespace {

struct HeightCase
{
    const char *name;
    int area;
    // One entry for each sub chart, as a fraction of the area; 0 stands for the default share.
    std::vector<double> proportions;
    std::vector<int> heights;
};

class SubChartHeights : public ::testing::TestWithParam<HeightCase>
{
};

TEST_P(SubChartHeights, FollowProportionsOrTheDefaultShares)
{
    const HeightCase &c = GetParam();
    EXPECT_EQ(SubChartLayout::heights(c.area, c.proportions), c.heights);
}

// By default the first sub chart gets 19 % of 600, which is 114, and the others 15 %, which is 90.
// With five, these shrink to four fifths: 91 and 72. For tooLarge, 480 less 4 for two splitters
// leaves 476, or 238 each.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubChartHeights,
    ::testing::Values(HeightCase{"none", 600, {}, {}},
                      HeightCase{"threeDefault", 600, {0, 0, 0}, {114, 90, 90}},
                      HeightCase{"fourDefault", 600, {0, 0, 0, 0}, {114, 90, 90, 90}},
                      HeightCase{"fiveDefault", 600, {0, 0, 0, 0, 0}, {91, 72, 72, 72, 72}},
                      HeightCase{"ownShare", 600, {0.25, 0}, {150, 90}},
                      // 0.5 + 0.5 would leave nothing: scaled to fit 80 % less the two splitters.
                      HeightCase{"tooLarge", 600, {0.5, 0.5}, {238, 238}}),
    [](const auto &caseInfo) { return std::string(caseInfo.param.name); });

TEST(SubChartLayoutTest, StacksSubChartsFromTheBottomWithSplittersAbove)
{
    // Entry 0 is the lowest: 600 - 114 = 486, with its 2 pixel splitter at 484. The next ends
    // there, so 484 - 90 = 394, and its splitter at 392 ends the main chart.
    const SubChartLayout::Result r = SubChartLayout::layout(600, {0, 0});
    ASSERT_EQ(r.subCharts.size(), 2u);
    EXPECT_EQ(r.subCharts[0].height, 114);
    EXPECT_EQ(r.subCharts[0].top, 486);
    EXPECT_EQ(r.subCharts[0].splitterTop, 484);
    EXPECT_TRUE(r.subCharts[0].carriesBottomAxis);
    EXPECT_EQ(r.subCharts[1].top, 394);
    EXPECT_EQ(r.subCharts[1].splitterTop, 392);
    EXPECT_FALSE(r.subCharts[1].carriesBottomAxis);
    EXPECT_EQ(r.mainHeight, 392);
    EXPECT_FALSE(r.mainCarriesBottomAxis);

    const SubChartLayout::Result alone = SubChartLayout::layout(600, {});
    EXPECT_EQ(alone.mainHeight, 600);
    EXPECT_TRUE(alone.mainCarriesBottomAxis);
}

TEST(SubChartLayoutTest, InsertsByTheSavedPlace)
{
    struct Case
    {
        std::vector<int> existing;
        int index;
        int position;
    };
    // A new entry goes before the first larger index and after equal ones. Index -1 goes to the
    // end.
    const Case cases[] = {
        {{}, 1, 0},      {{1}, 2, 1},      {{2}, 1, 0},    {{0, 2}, 1, 1},
        {{0, 1}, -1, 2}, {{-1, -1}, 0, 2}, {{1, 1}, 1, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SubChartLayout::insertPosition(c.existing, c.index), c.position) << c.index;
}

} // namespace
