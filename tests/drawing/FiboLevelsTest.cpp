/*
 * Checks the level plans of the three Fibonacci calculations without a chart. Each call takes a
 * start or a range, a number for the label style and a list of percentages written with a decimal
 * comma, and returns the zero line, the hundred line and the levels with value and text. Values
 * and texts are tested apart, because the style changes only the text.
 */
#include "drawing/FiboLevels.h"

#include <gtest/gtest.h>

namespace {

const QStringList Defaults{"23,6", "38,2", "50,0", "61,8", "161,8", "261,8", "423,6"};

struct LabelCase
{
    int valueTypes;
    bool reversed;
    QString hundred, zero, firstLevel;
};

class RetracementLabels : public testing::TestWithParam<LabelCase>
{
};

// The label style picks percent (1), price (2) or price with percent in brackets (3). Other
// numbers leave the texts empty but still yield all seven levels. For 100 to 200 the first level
// is 100 + 23.6 % of 100 = 123.6, shown as 123,6.
TEST_P(RetracementLabels, ByValueTypesAndDirection)
{
    const LabelCase c = GetParam();
    const FiboPlan plan = FiboLevels::Retracement(100, 200, c.reversed, c.valueTypes, Defaults);
    EXPECT_EQ(plan.Hundred.Text, c.hundred);
    EXPECT_EQ(plan.Zero.Text, c.zero);
    ASSERT_EQ(plan.Levels.size(), 7);
    EXPECT_EQ(plan.Levels[0].Text, c.firstLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RetracementLabels,
    testing::Values(LabelCase{1, false, "100,0%", "0,0%", "23,6%"},
                    LabelCase{1, true, "100%", "0,0%", "23,6%"},
                    LabelCase{2, false, "200,0", "100,0", "123,6"},
                    LabelCase{2, true, "200,0", "100,0", "123,6"},
                    LabelCase{3, false, "200,0  (100,0%)", "100,0  (0,0%)", "123,6  (23,6%)"},
                    LabelCase{3, true, "200,0  (100,0%)", "100,0  (0,0%)", "123,6  (23,6%)"},
                    LabelCase{0, false, "", "", ""}, LabelCase{7, false, "", "", ""}));

TEST(FiboLevels, RetracementLevelsRunFromZeroTowardHundredAndBeyond)
{
    const FiboPlan plan = FiboLevels::Retracement(100, 200, false, 1, Defaults);
    EXPECT_DOUBLE_EQ(plan.Zero.Value, 100);
    EXPECT_DOUBLE_EQ(plan.Hundred.Value, 200);
    EXPECT_DOUBLE_EQ(plan.Levels[0].Value, 123.6);
    EXPECT_DOUBLE_EQ(plan.Levels[2].Value, 150);
    EXPECT_DOUBLE_EQ(plan.Levels[4].Value, 261.8); // 161,8 % lies beyond the 100 % line
}

TEST(FiboLevels, EntriesThatAreNoNumberDrawNoLevel)
{
    // Only a comma counts as the decimal sign, so 1.5 is skipped like the empty entry and abc.
    // Skipped entries leave no gap: 75 is fifth in the list but second in the plan, and its label
    // keeps the entry as typed.
    const FiboPlan plan = FiboLevels::Retracement(0, 100, false, 1, {"50,0", "", "abc", "1.5", "75"});
    ASSERT_EQ(plan.Levels.size(), 2);
    EXPECT_EQ(plan.Levels[0].Text, u"50,0%");
    EXPECT_EQ(plan.Levels[1].Text, u"75%");
}

TEST(FiboLevels, ExtensionProjectsTheSwingFromC)
{
    // A = 60, B = 50: range 10, projected from C = 40.
    const FiboPlan plan = FiboLevels::Extension(40, 10, 3, {"161,8"});
    EXPECT_DOUBLE_EQ(plan.Zero.Value, 40);
    EXPECT_DOUBLE_EQ(plan.Hundred.Value, 30);
    EXPECT_EQ(plan.Hundred.Text, u"30,0  (100,0%)");
    ASSERT_EQ(plan.Levels.size(), 1);
    // 161.8 % of the range 10 is 16.18, taken downward from C: 40 - 16.18 = 23.82, which the label
    // rounds to 23,8.
    EXPECT_DOUBLE_EQ(plan.Levels[0].Value, 40 - 16.18);
    EXPECT_EQ(plan.Levels[0].Text, u"23,8  (161,8%)");
    EXPECT_EQ(FiboLevels::Extension(40, 10, 1, {}).Hundred.Text, u"100,0%");
}

TEST(FiboLevels, VerticalLabelsAreDatesPercentsOrNone)
{
    // Stands in for the date lookup and shows which position each label was asked for.
    const auto date = [](double x) { return QStringLiteral("bar %1").arg(x); };
    const FiboPlan dates = FiboLevels::Vertical(10, 20, 2, {"50,0"}, date);
    EXPECT_EQ(dates.Zero.Text, u"bar 10");
    EXPECT_EQ(dates.Hundred.Text, u"bar 20");
    EXPECT_EQ(dates.Levels[0].Text, u"bar 15");
    const FiboPlan percents = FiboLevels::Vertical(10, 20, 1, {"50,0"}, date);
    EXPECT_EQ(percents.Zero.Text, u"0,0");
    EXPECT_EQ(percents.Hundred.Text, u"100,0");
    EXPECT_EQ(percents.Levels[0].Text, u"50,0");
    // Style 3 means no text here, unlike in a retracement, yet the level keeps its position
    // halfway between 10 and 20.
    for (int none : {0, 3}) {
        const FiboPlan plan = FiboLevels::Vertical(10, 20, none, {"50,0"}, date);
        EXPECT_TRUE(plan.Zero.Text.isEmpty());
        EXPECT_TRUE(plan.Levels[0].Text.isEmpty());
        EXPECT_DOUBLE_EQ(plan.Levels[0].Value, 15);
    }
}

} // namespace
