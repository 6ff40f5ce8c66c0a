/*
 * Checks the overlay and sub-chart formulas on bars small enough to work out by hand, then against
 * plain reference loops over longer data. Bars go in through an IndicatorInput that says how many
 * of the newest are shown and what is added to the bar index to give x, 100 unless a test says
 * otherwise; results come back as lines of points. Many cases turn on where a line begins, what
 * hidden bars contribute and what happens when a divisor is 0. The final test covers how a line
 * stores its x values and hands them to a series.
 */
#include "IndicatorBars.h"
#include "chartengine/LineSeries.h"
#include "charts/OverlayMath.h"
#include "charts/SubChartMath.h"
#include "core/DataList.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>
#include <string>

namespace {

// Points as (x, y) pairs, y compared to 1e-9; NaN matches NaN.
using Points = std::vector<std::pair<double, double>>;

// Compares the count first and stops there if it differs, since the loop indexes both lists. x
// must match exactly. NaN is tested by itself because a comparison with a tolerance fails for it,
// even against another NaN.
void expectPoints(const IndicatorLine &line, const Points &expected)
{
    ASSERT_EQ(line.size(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(line.xAt(int(i)), expected[i].first) << "point " << i;
        if (std::isnan(expected[i].second))
            EXPECT_TRUE(std::isnan(line.y[i])) << "point " << i;
        else
            EXPECT_NEAR(line.y[i], expected[i].second, 1e-9) << "point " << i;
    }
}

// Gives 1, 2, ..., n, for which a mean is easy to check: over p bars ending at value v it is v -
// (p - 1) / 2.
std::vector<double> oneTo(int n)
{
    std::vector<double> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 1.0);
    return v;
}

// Bars 0..4 for the SAR and the window tests: a rise, a fall, a further fall.
const std::vector<TestBar> SarBars = {
    {9, 10, 8, 9}, {10, 11, 9, 10}, {11, 12, 10, 11}, {12, 13, 11, 12},
    {9, 11, 7, 8}, {8, 9, 6, 7},    {7, 8, 5, 6},     {6, 7, 4.5, 5},
};

} // namespace

TEST(OverlayMathTest, MovingAverageSkipsBarsWithoutAFullWindowAndWarmsUpOnHiddenBars)
{
    const IndicatorBars bars = IndicatorBars::closes(oneTo(25));
    IndicatorLine line;
    // The first full window of 21 ends at bar 20, so x = 120, and the mean of 1 to 21 is 11.
    OverlayMath::MovingAverage(bars.input(), 21, 0, line);
    expectPoints(line, {{120, 11}, {121, 12}, {122, 13}, {123, 14}, {124, 15}});
    // Three shown bars: the window still reaches into the hidden ones.
    OverlayMath::MovingAverage(bars.input(3, 7), 21, 0, line);
    // Bars 22 to 24 are shown with a shift of 7, so x starts at 29. The window of bar 22 holds the
    // values 3 to 23, whose mean is 13.
    expectPoints(line, {{29, 13}, {30, 14}, {31, 15}});
    // A period of 0 from a hand-edited file counts as 1.
    OverlayMath::MovingAverage(bars.input(2), 0, 0, line);
    expectPoints(line, {{123, 24}, {124, 25}});
}

TEST(OverlayMathTest, PriceSourcePicksTheAveragedPrice)
{
    const IndicatorBars bars({{1, 10, 4, 6}, {2, 20, 8, 12}});
    IndicatorLine line;
    // Sources 0 to 3 pick close, open, low and high. For the lows, for example, (4 + 8) / 2 = 6.
    for (const auto &[source, mean] :
         std::vector<std::pair<int, double>>{{0, 9}, {1, 1.5}, {2, 6}, {3, 15}}) {
        OverlayMath::MovingAverage(bars.input(), 2, source, line);
        expectPoints(line, {{101, mean}});
    }
}

TEST(OverlayMathTest, ExponentialAverageStartsAtBarOne)
{
    const IndicatorBars bars = IndicatorBars::closes({10, 20, 30});
    IndicatorLine line;
    // The factor for a period of 3 is 2 / (3 + 1) = 0.5, and bar 0 is the seed: (20 + 10) / 2 =
    // 15, then (30 + 15) / 2 = 22.5. It does not wait for a full window.
    OverlayMath::ExpAverage(bars.input(), 3, 0, line);
    expectPoints(line, {{101, 15}, {102, 22.5}});
    // With one bar shown the value is still 22.5, as the hidden bars are averaged too.
    OverlayMath::ExpAverage(bars.input(1), 3, 0, line);
    expectPoints(line, {{102, 22.5}});
    OverlayMath::ExpAverage(IndicatorBars::closes({5, 5, 5, 5}).input(), 9, 0, line);
    expectPoints(line, {{101, 5}, {102, 5}, {103, 5}});
    OverlayMath::ExpAverage(IndicatorBars::closes({5}).input(), 9, 0, line);
    EXPECT_EQ(line.size(), 0);
}

TEST(OverlayMathTest, WeightedAverageWeighsTheNewestBarMost)
{
    IndicatorLine line;
    // Weights run from 1 for the oldest bar to 3 for the newest, and their sum is 6: (1 + 4 + 9) /
    // 6 = 14 / 6.
    OverlayMath::WeightedAverage(IndicatorBars::closes({1, 2, 3, 4, 9}).input(), 3, 0, line);
    expectPoints(line, {{102, 14.0 / 6}, {103, 20.0 / 6}, {104, 38.0 / 6}});
}

TEST(OverlayMathTest, BollingerBandsAreTheWindowDeviationAroundTheMean)
{
    IndicatorLine middle, upper, lower;
    // The window 1, 3 has the mean 2 and a deviation of 1, the squares being divided by the full
    // count of 2. Twice that gives 4 and 0.
    OverlayMath::Bollinger(IndicatorBars::closes({1, 3, 5}).input(), 2, 2.0, middle, upper, lower);
    expectPoints(middle, {{101, 2}, {102, 4}});
    expectPoints(upper, {{101, 4}, {102, 6}});
    expectPoints(lower, {{101, 0}, {102, 2}});
    // Equal prices leave a deviation of 0, so both bands lie on the mean and must not turn into
    // NaN.
    OverlayMath::Bollinger(IndicatorBars::closes({7, 7, 7, 7}).input(), 3, 2.0, middle, upper, lower);
    expectPoints(upper, {{102, 7}, {103, 7}});
    expectPoints(lower, {{102, 7}, {103, 7}});
}

TEST(OverlayMathTest, ParabolicSarFollowsTurnsAndAcceleration)
{
    IndicatorLine line;
    // At bar 4 the trend turns and the value becomes 13, the highest high of the rise. Two later
    // steps show the growing factor: 13 - 0.04 * (13 - 6) = 12.72, then 12.72 - 0.06 * (12.72 - 5)
    // = 12.2568.
    OverlayMath::ParabolicSar(IndicatorBars(SarBars).input(), 2, 2.0, line);
    expectPoints(
        line,
        {{100, 9}, {101, 11}, {102, 10}, {103, 10}, {104, 13}, {105, 13}, {106, 12.72}, {107, 12.2568}});
    // The same two last values as above: the state is carried through the hidden bars and does not
    // start at the first shown one.
    OverlayMath::ParabolicSar(IndicatorBars(SarBars).input(2), 2, 2.0, line);
    expectPoints(line, {{106, 12.72}, {107, 12.2568}});
    OverlayMath::ParabolicSar(
        IndicatorBars(std::vector<TestBar>(SarBars.begin(), SarBars.begin() + 2)).input(), 2, 2.0, line);
    // Two bars are too few to start from, so the line stays empty.
    EXPECT_EQ(line.size(), 0);
}

TEST(OverlayMathTest, ParabolicSarOfASteadyRiseStaysBelowTheLows)
{
    std::vector<TestBar> rising;
    for (int i = 0; i < 40; ++i)
        rising.push_back({10.0 + i, 11.0 + i, 9.5 + i, 10.5 + i});
    IndicatorLine line;
    OverlayMath::ParabolicSar(IndicatorBars(rising).input(), 2, 2.0, line);
    // All bars are shown and the line starts at bar 0, so the point index is also the bar index.
    for (int b = 2; b < 40; ++b)
        EXPECT_LT(line.y[size_t(b)], rising[size_t(b)].low) << b;
    // The gap to the lows shrinks as the acceleration grows.
    EXPECT_LT(rising[39].low - line.y[39], rising[10].low - line.y[10]);
}

TEST(OverlayMathTest, HighestHighAndLowestLowOverTheWindow)
{
    IndicatorLine line;
    // Highs and lows are set independently of each other, bar 1 even having high 1 and low 3, so a
    // mix-up of the two fields changes the result.
    const IndicatorBars bars({{0, 9, 5, 0}, {0, 1, 3, 0}, {0, 2, 8, 0}, {0, 3, 2, 0}, {0, 1, 1, 0}});
    OverlayMath::HighestHigh(bars.input(), 2, line);
    expectPoints(line, {{101, 9}, {102, 2}, {103, 3}, {104, 3}});
    OverlayMath::LowestLow(bars.input(), 3, line);
    expectPoints(line, {{102, 3}, {103, 2}, {104, 1}});
}

TEST(SubChartMathTest, VolumeScaleCountsTheDigitsOfTheLargestVolume)
{
    // Two bars with the same volume, so the argument is the largest one.
    const auto scale = [](double volume) {
        return SubChartMath::VolumeScale(IndicatorBars::closes({1, 1}, volume).input());
    };
    EXPECT_EQ(scale(99999), 1);
    EXPECT_EQ(scale(123456), 10);
    EXPECT_EQ(scale(1234567), 100);
    // Fourteen digits give a divisor of 10 to the power 14 - 5. From fifteen on there is no
    // scaling, and the result is 1.
    EXPECT_EQ(scale(12345678901234.0), 1000000000);
    EXPECT_EQ(scale(123456789012345.0), 1);
    // Totals count characters of the largest, rounded, sign included.
    EXPECT_EQ(SubChartMath::TotalScale(5), 1);
    // The minus sign counts as a character: -1234567 has eight and gives 1000, while 1234567 has
    // seven and gives 100.
    EXPECT_EQ(SubChartMath::TotalScale(-1234567), 1000);
    EXPECT_EQ(SubChartMath::TotalScale(123456.4), 10);
    EXPECT_EQ(SubChartMath::TotalScale(1234567), 100);
    EXPECT_EQ(SubChartMath::TotalScale(12345678), 1000);
    EXPECT_EQ(SubChartMath::TotalScale(1e300), 1);
    // NaN and sums too long to scale fall back to 1, so the caller can divide by the result.
    EXPECT_EQ(SubChartMath::TotalScale(std::numeric_limits<double>::quiet_NaN()), 1);
}

TEST(SubChartMathTest, RsiIsZeroUntilTheFirstLossThenJumps)
{
    IndicatorLine rsi, average;
    SubChartMath::Rsi(IndicatorBars::closes({10, 11, 12, 11}).input(), 14, 2, rsi, average);
    // Gain and loss are smoothed as (old * 13 + new) / 14, starting from 0. Two gains of 1 and
    // then a bar without gain lead to this expression, and the single loss is 1 / 14. The ratio is
    // about 1.79, hence an RSI of 64.17.
    const double ag = ((1.0 / 14) * 13 + 1) / 14 * 13 / 14;
    const double rs = ag / (1.0 / 14);
    expectPoints(rsi, {{100, 0}, {101, 0}, {102, 0}, {103, 100 * rs / (rs + 1)}});
    EXPECT_NEAR(rsi.y[3], 64.17, 0.01);
    // The average is a plain mean over two points, here (0 + RSI) / 2.
    expectPoints(average, {{101, 0}, {102, 0}, {103, 50 * rs / (rs + 1)}});
}

TEST(SubChartMathTest, StochasticSmoothsOverTwoBarsAndRepeatsWhileIncomplete)
{
    const IndicatorBars bars(
        {{9, 10, 8, 9}, {11, 12, 9, 11}, {12, 13, 10, 12}, {10, 12, 9, 10}, {13, 14, 11, 13}});
    IndicatorLine main, signal;
    SubChartMath::Stochastic(bars.input(), 2, 2, 2, main, signal);
    const double k4 = 5.0 / 9 * 100;
    // Distances from the lowest low and ranges are summed over two bars before dividing: bars 1
    // and 2 give (3 + 3) / (4 + 4) = 75 percent, bars 2 and 3 give (3 + 1) / 8 = 50. The point is
    // the mean of two such values, 62.5 at bar 3. Until both exist, 0 is repeated.
    expectPoints(main, {{100, 0}, {101, 0}, {102, 0}, {103, 62.5}, {104, (50 + k4) / 2}});
    expectPoints(signal, {{101, 0}, {102, 0}, {103, 31.25}, {104, (62.5 + (50 + k4) / 2) / 2}});
    // Five-bar %K smoothed over five: bars before 9 repeat 0.
    SubChartMath::Stochastic(IndicatorBars::closes(oneTo(12)).input(), 5, 5, 3, main, signal);
    ASSERT_EQ(main.size(), 12);
    // The window of 5 is full from bar 4, its sums over five bars from bar 8 and the mean of two
    // from bar 9.
    for (int b = 0; b < 9; ++b)
        EXPECT_EQ(main.y[size_t(b)], 0) << b;
    EXPECT_NE(main.y[9], 0);
}

TEST(SubChartMathTest, CciAndItsFlatPrice)
{
    IndicatorLine line;
    // Mean 3, mean deviation (2 + 1 + 3) / 3 = 2, so (6 - 3) / (0.015 * 2) = 100.
    SubChartMath::Cci(IndicatorBars::closes({1, 2, 6}).input(), 3, line);
    expectPoints(line, {{102, 100}});
    // 20.1 has no exact binary form, so a mean taken from a sum may miss it by a rounding error.
    // With a deviation near 0 that error would be blown up into a large value; a flat window has
    // to give 0 here.
    SubChartMath::Cci(IndicatorBars::closes({20.1, 20.1, 20.1, 20.1, 20.1, 20.1}).input(), 3, line);
    expectPoints(line, {{102, 0}, {103, 0}, {104, 0}, {105, 0}});
    SubChartMath::Cci(IndicatorBars::closes({1, 2, 6, 6, 6, 6}).input(), 3, line);
    ASSERT_EQ(line.size(), 4);
    EXPECT_NEAR(line.y[1], 50, 1e-9);
    // Once the window is flat there is nothing to divide by, and the last value, 50, is repeated.
    EXPECT_EQ(line.y[2], line.y[1]);
    EXPECT_EQ(line.y[3], line.y[1]);
}

TEST(SubChartMathTest, MomentumComparesWithTheClosePeriodMinusOneBack)
{
    IndicatorLine line;
    SubChartMath::Momentum(IndicatorBars::closes({10, 11, 12, 15}).input(), 3, line);
    // A period of 3 looks two bars back: 12 / 10 * 100 = 120. With a period of 1 a close is
    // compared with itself, which gives 100.
    expectPoints(line, {{102, 120}, {103, 15.0 / 11 * 100}});
    SubChartMath::Momentum(IndicatorBars::closes({4, 5}).input(), 1, line);
    expectPoints(line, {{100, 100}, {101, 100}});
    SubChartMath::Momentum(IndicatorBars::closes({0, 5, 6}).input(), 2, line);
    // Bar 1 would divide by the close of 0 and gets no point, so the line begins at bar 2.
    expectPoints(line, {{102, 120}});
}

TEST(SubChartMathTest, OnBalanceVolumeAndAccumulation)
{
    HugePageVector<double> totals;
    const IndicatorBars obv(
        {{10, 10, 10, 10, 100}, {10, 10, 10, 10, 200}, {11, 11, 11, 11, 300}, {9, 9, 9, 9, 400}});
    // Each also gives the largest shown total, for the scale.
    EXPECT_EQ(SubChartMath::OnBalanceVolume(obv.input(), 1, totals), 100);
    // Bar 0 counts 0. An unchanged close counts as a fall, so bar 1 subtracts its 200; then 300 is
    // added and 400 subtracted.
    EXPECT_EQ(totals, (HugePageVector<double>{0, -200, 100, -300}));
    EXPECT_EQ(SubChartMath::OnBalanceVolume(obv.input(2), 1, totals), 300);
    // The sum starts afresh at the first shown bar, yet that bar is still compared with the hidden
    // one before it: 300, then 300 - 400.
    EXPECT_EQ(totals, (HugePageVector<double>{300, -100}));

    EXPECT_EQ(SubChartMath::AccumulationDistribution(IndicatorBars({{8, 10, 8, 10, 500}}).input(), 1, totals),
              1000);
    // A close at the high has the location 1, and the very first bar counts its volume once more
    // on top: 500 + 500 = 1000.
    EXPECT_EQ(totals, (HugePageVector<double>{1000}));
    // A flat bar leaves the total; hidden bars accumulate.
    const IndicatorBars ad({{8, 10, 8, 10, 500}, {5, 5, 5, 5, 70}, {8, 10, 8, 8, 100}});
    EXPECT_EQ(SubChartMath::AccumulationDistribution(ad.input(2), 1, totals), 1000);
    EXPECT_EQ(totals, (HugePageVector<double>{1000, 900}));
    const IndicatorBars four(
        {{8, 10, 8, 10, 500}, {5, 5, 5, 5, 70}, {8, 10, 8, 8, 100}, {8, 10, 8, 9.5, 40}});
    // The last bar closes three quarters up its range, location 0.5, and adds 20 to 900. Unlike
    // OBV, the total at a bar does not depend on how many bars are shown.
    for (const auto &[shown, expected] : std::vector<std::pair<int, HugePageVector<double>>>{
             {1, {920}}, {3, {1000, 900, 920}}, {4, {1000, 1000, 900, 920}}}) {
        const double largest = SubChartMath::AccumulationDistribution(four.input(shown), 1, totals);
        EXPECT_EQ(totals, expected) << shown;
        EXPECT_EQ(largest, *std::max_element(expected.begin(), expected.end())) << shown;
    }
    // An unreadable first volume leaves every total unreadable: no largest, so no scale.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(SubChartMath::AccumulationDistribution(
        IndicatorBars({{8, 10, 8, 10, nan}, {8, 10, 8, 10, 1e7}}).input(), 1, totals)));
    EXPECT_EQ(SubChartMath::OnBalanceVolume(IndicatorBars({}).input(), 1, totals), 0);
}

// The totals go two bars at a time and start at the first shown bar: against the plain running sums, for
// every first shown bar of an odd and an even history, with each total written times the factor and the
// largest taken before it.
TEST(SubChartMathTest, TotalsMatchThePlainRunningSumsFromEveryFirstShownBar)
{
    std::vector<TestBar> bars;
    quint32 random = 7;
    for (int i = 0; i < 9; ++i) {
        // A fixed generator, so the bars are the same on each run and a failure can be repeated.
        random = random * 1664525u + 1013904223u;
        const double close = 100 + double(random >> 28) * 0.37;
        // Bar 4 has no range, and bar 6 below gets the close of bar 5: these are the two special
        // cases, a flat bar and an unchanged close.
        const bool flat = i == 4;
        bars.push_back({100, flat ? close : close + 1.5, flat ? close : close - 0.75 * (i % 3), close,
                        double(1000 + (random >> 20) % 5000) / 3});
    }
    bars[6].close = bars[5].close;
    for (const size_t count : {bars.size(), bars.size() - 1}) {
        const IndicatorBars history(std::vector<TestBar>(bars.begin(), bars.begin() + long(count)));
        for (int shown = 0; shown <= int(count); ++shown) {
            SCOPED_TRACE(std::to_string(count) + " bars, " + std::to_string(shown) + " shown");
            const int first = int(count) - shown;
            std::vector<double> obv, ad;
            double total = 0, flow = 0;
            for (int b = 0; b < int(count); ++b) {
                const TestBar &bar = bars[size_t(b)];
                // OBV adds nothing before the first shown bar, whereas the flow below runs from
                // bar 0 in every case.
                if (b >= first && b > 0)
                    total += bars[size_t(b - 1)].close >= bar.close ? -bar.volume : bar.volume;
                if (bar.high != bar.low) {
                    const double location =
                        ((bar.close - bar.low) - (bar.high - bar.close)) / (bar.high - bar.low);
                    // A bar without a range never gets here, because the location would divide by
                    // 0; the flow then stays as it was.
                    flow = b == 0 ? location * bar.volume + bar.volume : flow + location * bar.volume;
                }
                if (b >= first) {
                    obv.push_back(total);
                    ad.push_back(flow);
                }
            }
            for (const auto &[kernel, expected] : {std::pair{&SubChartMath::OnBalanceVolume, obv},
                                                   {&SubChartMath::AccumulationDistribution, ad}}) {
                HugePageVector<double> totals;
                // Both kernels share one signature and run through the same checks. The factor of
                // 0.01 applies to the written totals, but the returned largest value is the one
                // before it.
                const double largest = kernel(history.input(shown), 0.01, totals);
                ASSERT_EQ(totals.size(), expected.size());
                for (size_t i = 0; i < expected.size(); ++i)
                    EXPECT_EQ(totals[i], expected[i] * 0.01) << i;
                // With no bar shown the largest value is 0, as there is nothing to take it from.
                EXPECT_EQ(largest,
                          expected.empty() ? 0 : *std::max_element(expected.begin(), expected.end()));
            }
        }
    }
}

TEST(SubChartMathTest, ChaikinMoneyFlowAndPvo)
{
    IndicatorLine line;
    // A close at the high counts its volume as +100, one at the low as -300: -200 / 400 = -0.5.
    SubChartMath::ChaikinMoneyFlow(IndicatorBars({{9, 10, 8, 10, 100}, {9, 10, 8, 8, 300}}).input(), 2, line);
    expectPoints(line, {{101, -0.5}});
    SubChartMath::ChaikinMoneyFlow(IndicatorBars::closes({5, 5}, 10).input(), 2, line);
    // Bars without a range have no location, and the window yields no point at all.
    EXPECT_EQ(line.size(), 0);

    const IndicatorBars volumes({{1, 1, 1, 1, 100}, {1, 1, 1, 1, 200}});
    SubChartMath::Pvo(volumes.input(), 1, 3, line);
    // The averages at bar 1 are 200 and 150, and (200 - 150) / 200 is 25 percent. Swapping the
    // periods changes nothing, and two equal periods give an empty line.
    expectPoints(line, {{100, 0}, {101, 25}});
    SubChartMath::Pvo(volumes.input(), 3, 1, line);
    expectPoints(line, {{100, 0}, {101, 25}});
    SubChartMath::Pvo(volumes.input(), 4, 4, line);
    EXPECT_EQ(line.size(), 0);
}

TEST(SubChartMathTest, MacdOfSimpleAveragesCountsUndefinedAsZero)
{
    IndicatorLine macd, signal;
    SubChartMath::Macd(IndicatorBars::closes({1, 2, 4, 7}).input(), SubChartMath::Average::Simple, 2, 3, 2,
                       macd, signal);
    // At bar 1 just the two-bar average exists, so the missing one counts as 0 and the point is
    // 1.5 itself. From bar 2 on it is the difference of both.
    expectPoints(macd, {{101, 1.5}, {102, 3 - 7.0 / 3}, {103, 5.5 - 13.0 / 3}});
    expectPoints(signal, {{102, (1.5 + 3 - 7.0 / 3) / 2}, {103, (3 - 7.0 / 3 + 5.5 - 13.0 / 3) / 2}});

    SubChartMath::Macd(IndicatorBars::closes({1, 2, 4}).input(), SubChartMath::Average::Simple, 5, 5, 2, macd,
                       signal);
    // With equal periods the line is 0 throughout and starts at bar 0, not at bar 1.
    expectPoints(macd, {{100, 0}, {101, 0}, {102, 0}});
    expectPoints(signal, {{101, 0}, {102, 0}});

    // 12/26 over 30 bars: bars 1-10 show 0, 11-24 the 12-bar average alone.
    SubChartMath::Macd(IndicatorBars::closes(oneTo(30)).input(), SubChartMath::Average::Simple, 12, 26, 9,
                       macd, signal);
    ASSERT_EQ(macd.size(), 29);
    EXPECT_EQ(macd.y[9], 0);
    // The line starts at bar 1, so point 10 is bar 11, the first with twelve closes: the mean of 1
    // to 12 is 6.5. Point 24 is bar 25, where the 26-bar mean of 13.5 comes in and is subtracted.
    EXPECT_NEAR(macd.y[10], 6.5, 1e-9);
    EXPECT_NEAR(macd.y[23], 19.5, 1e-9);
    EXPECT_NEAR(macd.y[24], 20.5 - 13.5, 1e-9);
}

TEST(SubChartMathTest, MacdKindsAndTheirSignals)
{
    const IndicatorBars bars = IndicatorBars::closes({3, 1, 4, 1, 5, 9, 2, 6});
    IndicatorLine a, b, signal;
    SubChartMath::Macd(bars.input(), SubChartMath::Average::Exponential, 2, 4, 3, a, signal);
    SubChartMath::Macd(bars.input(), SubChartMath::Average::Exponential, 4, 2, 3, b, signal);
    // The shorter period is subtracted from in either order, so the two lines are equal to the
    // last bit.
    EXPECT_EQ(a.y, b.y);
    // The exponential signal is seeded with points 0 and 1 and shown from point period - 1 on.
    ASSERT_EQ(a.size(), 7);
    ASSERT_EQ(signal.size(), 5);
    EXPECT_EQ(signal.xAt(0), 103);
    // The period of 3 gives a factor of 0.5. Points 0 and 1 are averaged first and point 2 takes
    // half the weight, which leaves a quarter for each of the two.
    EXPECT_NEAR(signal.y.front(), 0.5 * a.y[2] + 0.25 * a.y[1] + 0.25 * a.y[0], 1e-9);

    SubChartMath::Macd(IndicatorBars::closes({1, 2, 4, 7}).input(), SubChartMath::Average::Weighted, 1, 2, 2,
                       a, signal);
    // A period of 1 is the close itself; the two-bar average weighs the newer close twice, (1 + 2
    // * 2) / 3 at bar 1. The signal is weighted in the same way.
    expectPoints(a, {{101, 2 - 5.0 / 3}, {102, 4 - 10.0 / 3}, {103, 7 - 18.0 / 3}});
    expectPoints(signal, {{102, (a.y[0] + 2 * a.y[1]) / 3}, {103, (a.y[1] + 2 * a.y[2]) / 3}});
}

TEST(SubChartMathTest, MacdHistogramStartsEmpty)
{
    IndicatorLine hist;
    SubChartMath::MacdHistogram(IndicatorBars::closes({2, 4, 8}).input(), 1, 3, 3, hist);
    // Bar 0 keeps its x with NaN for a value. At bar 1 the difference is 4 - 3 = 1 and its signal
    // 0.5, which leaves 0.5; at bar 2 it is 2.5 - 1.5 = 1.
    expectPoints(hist, {{100, NAN}, {101, 0.5}, {102, 1.0}});
    SubChartMath::MacdHistogram(IndicatorBars::closes({2, 4, 8}).input(), 3, 3, 3, hist);
    expectPoints(hist, {{100, 0}, {101, 0}, {102, 0}});
}

TEST(SubChartMathTest, PpoAndTrixAreFractionsAndPercent)
{
    IndicatorLine line, signal;
    SubChartMath::Ppo(IndicatorBars::closes({100, 102}).input(), 1, 3, 2, line, signal);
    // PPO stays a fraction: the averages are 102 and 101, giving 1 / 101. Trix below is in
    // percent, 100 to 110 being 10.
    expectPoints(line, {{100, 0}, {101, 1.0 / 101}});
    expectPoints(signal, {{101, 0.5 / 101}});
    SubChartMath::Trix(IndicatorBars::closes({100, 110, 99}).input(), 1, 2, line, signal);
    expectPoints(line, {{100, 0}, {101, 10}, {102, -10}});
    expectPoints(signal, {{101, 5}, {102, 0}});
    SubChartMath::Trix(IndicatorBars::closes({0, 0, 5}).input(), 1, 2, line, signal);
    // Zero closes would be divisors here, and the line stays empty, even for the bar after them.
    EXPECT_EQ(line.size(), 0);
}

TEST(SubChartMathTest, AverageTrueRangeAndItsPercent)
{
    const IndicatorBars bars({{9, 10, 8, 9}, {10, 12, 9, 11}, {10, 11, 10, 10.5}});
    IndicatorLine line;
    SubChartMath::Atr(bars.input(), 2, false, line);
    // The true ranges are 2, 3 and 1. The result is the plain mean of the last two: 2.5, then 2.
    expectPoints(line, {{101, 2.5}, {102, 2}});
    SubChartMath::Atr(bars.input(), 2, true, line);
    // The percentage is taken of the bar's own close, 11 and then 10.5. A close of 0, as in the
    // last case, gives no point.
    expectPoints(line, {{101, 2.5 / 11 * 100}, {102, 2 / 10.5 * 100}});
    SubChartMath::Atr(IndicatorBars::closes(oneTo(20)).input(), 14, false, line);
    ASSERT_EQ(line.size(), 7);
    EXPECT_EQ(line.xAt(0), 113);
    SubChartMath::Atr(IndicatorBars({{0, 1, 0, 0}}).input(), 1, true, line);
    EXPECT_EQ(line.size(), 0);
}

TEST(SubChartMathTest, AdxStartsAtBarTwicePeriodMinusTwo)
{
    const IndicatorBars bars({{9, 10, 8, 9}, {10, 12, 9, 11}, {10, 11, 7, 8}, {11, 13, 10, 12}});
    IndicatorLine adx, plus, minus;
    SubChartMath::Adx(bars.input(), 2, adx, plus, minus);
    // At bar 2 the upward and downward moves are both 2, so their difference is 0. At bar 3 the
    // smoothed moves are 3 and 1 over a range of 8.5; the difference is 2 / 4 = 50 percent, and
    // its mean with the earlier 0 is 25.
    expectPoints(adx, {{102, 0}, {103, 25}});
    expectPoints(plus, {{102, 200.0 / 7}, {103, 300 / 8.5}});
    expectPoints(minus, {{102, 200.0 / 7}, {103, 100 / 8.5}});
    SubChartMath::Adx(IndicatorBars::closes(oneTo(28)).input(), 14, adx, plus, minus);
    ASSERT_EQ(adx.size(), 2);
    EXPECT_EQ(adx.xAt(0), 126);
    SubChartMath::Adx(IndicatorBars::closes(oneTo(27)).input(), 14, adx, plus, minus);
    // 27 bars are not enough even though bar 26 exists: twice the period is needed, and with less
    // all is left empty.
    EXPECT_EQ(adx.size(), 0);
    // A flat price has no range: every value is 0, none is NaN.
    SubChartMath::Adx(IndicatorBars::closes(std::vector<double>(10, 5)).input(), 2, adx, plus, minus);
    for (double v : adx.y)
        EXPECT_EQ(v, 0);
}

TEST(SubChartMathTest, TrendCandleAccumulatesFromTheFirstShownBar)
{
    IndicatorLine trend, signal;
    const IndicatorBars bars({{10, 40, 0, 10}, {10, 12, 9, 11}, {10, 11, 7, 8}});
    SubChartMath::TrendCandle(bars.input(2), 2, trend, signal);
    // The sum is of close minus open: 11 - 10 = 1, then 1 + (8 - 10) = -1. The signal weighs the
    // new point by 2 / 3, so (-2 + 1) / 3 = -1 / 3.
    expectPoints(trend, {{101, 1}, {102, -1}});
    expectPoints(signal, {{102, -1.0 / 3}});
}

// The overlays carry running sums from bar to bar and RSI smooths with multiplications. Over a long
// history of prices in cents that climb, crash and stand still for a while, every point must stay next to
// the value computed straight from its own window (RSI: from the division form).
TEST(IndicatorMathTest, RunningFormulasStayWithTheDirectOnesOverALongHistory)
{
    constexpr int Bars = 1'000'000, P = 20;
    TDataList list;
    list.reserve(Bars);
    double close = 20;
    quint32 random = 12345;
    for (int i = 0; i < Bars; ++i) {
        random = random * 1664525u + 1013904223u;
        // A random step of at most 2 percent either way.
        const double move = (double(random >> 8) / double(1 << 24) - 0.5) * 0.04;
        // Up to about 6000 over the first half, down to about 2 over the second; flat for a while now
        // and then.
        const double trend = i < Bars / 2 ? 1.000012 : 0.99998;
        // The first 300 of every 50,000 bars repeat the last price. Elsewhere the price is rounded
        // to cents and kept at 0.5 or more, so it can serve as a divisor.
        if (i % 50'000 >= 300)
            close = std::max(0.5, std::round(close * trend * (1 + move) * 100) / 100);
        list.AddData({.Date = double(i), .Low = close, .High = close, .Open = close, .Close = close});
    }
    const IndicatorInput in = IndicatorInput::of(list, Bars, Bars);
    const std::span<const double> c = list.closes();
    IndicatorLine mva, wma, middle, upper, lower, rsi, signal;
    OverlayMath::MovingAverage(in, P, 0, mva);
    OverlayMath::WeightedAverage(in, P, 0, wma);
    OverlayMath::Bollinger(in, P, 2, middle, upper, lower);
    SubChartMath::Rsi(in, 14, 1, rsi, signal);
    ASSERT_EQ(mva.size(), Bars - P + 1);
    ASSERT_EQ(upper.size(), Bars - P + 1);
    double worst[4] = {};
    for (int i = 0; i < mva.size(); ++i) {
        // The first point belongs to bar P - 1, the first with a full window, so the point index
        // lags the bar by 19.
        const int b = i + P - 1;
        double sum = 0, weighted = 0;
        for (int m = 1; m <= P; ++m) {
            sum += c[size_t(b - P + m)];
            weighted += m * c[size_t(b - P + m)];
        }
        const double mean = sum / P;
        double squares = 0;
        for (int k = b - P + 1; k <= b; ++k)
            squares += (c[size_t(k)] - mean) * (c[size_t(k)] - mean);
        const double band = 2 * std::sqrt(squares / P);
        // The errors are relative to the mean, because prices range over several orders of
        // magnitude; RSI, which lies between 0 and 100, is compared absolutely.
        worst[0] = std::max(worst[0], std::fabs(mva.y[size_t(i)] - mean) / mean);
        worst[1] = std::max(worst[1], std::fabs(wma.y[size_t(i)] / (weighted / (P * (P + 1) / 2)) - 1));
        worst[2] = std::max({worst[2], std::fabs(upper.y[size_t(i)] - (mean + band)) / mean,
                             std::fabs(lower.y[size_t(i)] - (mean - band)) / mean});
    }
    double gain = 0, loss = 0, value = 0;
    for (int b = 0; b < Bars; ++b) {
        const double change = b == 0 ? 0.0 : c[size_t(b)] - c[size_t(b - 1)];
        gain = (gain * 13 + std::max(change, 0.0)) / 14;
        loss = (loss * 13 + std::max(-change, 0.0)) / 14;
        // While there has been no loss the value keeps its starting 0 and the division is left
        // out.
        if (loss > 0)
            value = 100 - 100 / (1 + gain / loss);
        worst[3] = std::max(worst[3], std::fabs(rsi.y[size_t(b)] - value));
    }
    EXPECT_LT(worst[0], 1e-9) << "MVA";
    EXPECT_LT(worst[1], 1e-9) << "WMA";
    EXPECT_LT(worst[2], 1e-9) << "Bollinger";
    EXPECT_LT(worst[3], 1e-9) << "RSI";
    // A window of one price has no spread: its bands lie on the average.
    const int flat = 50'000 + 100 - (P - 1);
    // The chosen point is bar 50,100, whose window of 20 lies wholly in the stretch of equal
    // prices that begins at bar 50,000. What earlier bars left in the running sums must not widen
    // the bands here.
    EXPECT_NEAR(upper.y[size_t(flat)], middle.y[size_t(flat)], 1e-12 * middle.y[size_t(flat)]);
}

// A line written point by point, by x or by bar, or a stretch of bars at a time, keeps no x while its x
// run on by one, and gives every x back either way, also to the series it is handed to; the same line is
// reused for every kind of run, long ones among them.
TEST(IndicatorLine, KeepsXOnlyOffARun)
{
    // One sequence of x values and whether the line should manage without storing them. Negative
    // zero has to be stored because a counted run would lose its sign, and NaN because nothing can
    // be counted from it.
    struct Run
    {
        const char *name;
        std::vector<double> x;
        bool dense;
    };
    std::vector<double> longRun(5000), longGap(5000);
    std::iota(longRun.begin(), longRun.end(), 3.0);
    std::iota(longGap.begin(), longGap.end(), 3.0);
    longGap.back() += 1;
    const std::vector<Run> runs = {
        {"consecutive", {19, 20, 21, 22}, true},
        {"half steps", {0.5, 1.5, 2.5}, true},
        {"one point", {7}, true},
        {"none", {}, true},
        {"long", longRun, true},
        {"gap after a run", {0, 1, 2, 4, 5}, false},
        {"negative zero first", {-0.0, 1, 2}, false},
        {"not a number first", {NAN, 1, 2}, false},
        {"repeated", {3, 3, 4}, false},
        {"off the run, then where the run would be", {0, 1, 1, 3}, false},
        {"long, gap at the end", longGap, false},
        {"long again", longRun, true},
    };
    constexpr int XOffset = -100;
    // Only whole x values come from a bar index. This leaves out halves, NaN, which is unequal to
    // itself, and negative zero, which an integer cannot express.
    const auto byBar = [](const Run &run) {
        return std::all_of(run.x.begin(), run.x.end(),
                           [](double x) { return x == std::floor(x) && !std::signbit(x); });
    };
    enum Way
    {
        ByX,
        ByBar,
        // Each stretch of bars one after the other at once.
        ByStretch
    };
    IndicatorLine line;
    for (const auto &[way, name] :
         {std::pair{ByX, " by x"}, {ByBar, " by bar"}, {ByStretch, " by stretch"}}) {
        for (const Run &run : runs) {
            if (way != ByX && !byBar(run))
                continue;
            SCOPED_TRACE(std::string(run.name) + name);
            {
                // Room for two points more than are written, so the size must come from the points
                // added. The inner block ends the writer before the line is read.
                LineWriter writer(line, int(run.x.size()) + 2, XOffset);
                for (size_t i = 0; i < run.x.size();) {
                    // The writer adds the offset to a bar to get x, so it is taken off here: x =
                    // 19 is bar 119.
                    const int bar = int(run.x[i]) - XOffset;
                    size_t end = i + 1;
                    if (way == ByX)
                        writer.add(run.x[i], double(i));
                    else if (way == ByBar)
                        writer.addBar(bar, double(i));
                    else {
                        // Finds how far x goes on by one. 0, 1, 2, 4, 5 becomes two stretches, of
                        // three and two bars.
                        while (end < run.x.size() && run.x[end] == run.x[end - 1] + 1)
                            ++end;
                        // Reserves the whole stretch and returns the place for its values, which
                        // the caller has to fill in.
                        double *values = writer.addBars(bar, int(end - i));
                        for (size_t k = i; k < end; ++k)
                            values[k - i] = double(k);
                    }
                    i = end;
                }
            }
            ASSERT_EQ(line.size(), int(run.x.size()));
            EXPECT_EQ(line.dense, run.dense);
            EXPECT_EQ(line.x.empty(), run.dense);
            LineSeries series;
            // The points move into the series by swapping, so the checks below read the series.
            // The next run writes the same line again and must not be affected by what the swap
            // left in it.
            line.swapInto(series);
            ASSERT_EQ(series.count(), int(run.x.size()));
            for (int i = 0; i < series.count(); ++i) {
                const double x = run.x[size_t(i)];
                EXPECT_TRUE(std::isnan(x) ? std::isnan(series.xValue(i)) : series.xValue(i) == x) << i;
                // Compared separately because -0.0 == 0.0 holds, so the check above cannot see a
                // lost sign.
                EXPECT_EQ(std::signbit(series.xValue(i)), std::signbit(x)) << i;
                EXPECT_EQ(series.yValue(i), double(i));
            }
        }
    }
}
