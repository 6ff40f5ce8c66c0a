/*
 * Fills line, candle, value and volume series through their public calls and checks what they
 * answer about points, labels, colours, searches and value ranges. Two tests feed a series and a
 * plain vector the same x and hand both to expectSameAnswers, which works out each answer from the
 * vector by standard algorithms or a linear scan. The last tests put series into a Chart and check
 * order, ownership, the removal signal and the limits its axes take during layout.
 */
#include "chartengine/CandleSeries.h"
#include "chartengine/Chart.h"
#include "chartengine/LineSeries.h"
#include "chartengine/PointLabels.h"
#include "chartengine/ValueSeries.h"
#include "chartengine/VolumeSeries.h"

#include <QSignalSpy>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// Makes a label from x alone, so a test can tell a shared label from one stored with a point: x 11
// gives "day 11".
class DayLabels : public PointLabels
{
public:
    QString labelAt(double x) const override { return QStringLiteral("day %1").arg(x); }
};

TEST(ChartSeries, SwappedPointsAndSharedLabels)
{
    LineSeries s;
    s.addXY(7, 1, QStringLiteral("own"), Qt::green);
    HugePageVector<double> x{10, 11, 12}, y{5, 6, 7};
    // Taken before the swap, because replacing the points must count as a change of data.
    const quint64 version = s.dataVersion();
    s.swapPoints(x, y);
    EXPECT_GT(s.dataVersion(), version);
    ASSERT_EQ(s.count(), 3);
    EXPECT_EQ(s.xValue(2), 12);
    EXPECT_EQ(s.maxYValue(), 7);
    EXPECT_FALSE(s.pointColor(0).isValid());
    // The caller gets the old points' storage back; a single point stands at consecutive x and held no x.
    EXPECT_EQ(y, HugePageVector<double>{1});
    EXPECT_TRUE(x.empty());
    EXPECT_FALSE(s.hasLabels());
    s.setSharedLabels(std::make_shared<DayLabels>());
    EXPECT_TRUE(s.hasLabels());
    EXPECT_EQ(s.label(1), QStringLiteral("day 11"));
    // A label stored with a point wins over the shared one, which would give "day 13" here. Index
    // 2 has none of its own and still falls back to the shared labels, while index 4, one past the
    // end, gets an empty string.
    s.addXY(13, 8, QStringLiteral("own"));
    EXPECT_EQ(s.label(3), QStringLiteral("own"));
    EXPECT_EQ(s.label(2), QStringLiteral("day 12"));
    EXPECT_EQ(s.label(4), QString());
}

TEST(ChartSeries, PointsKeepLabelsAndColoursAligned)
{
    LineSeries s;
    s.addXY(0, 1);                                 // no label, no colour
    s.addXY(1, 2, QStringLiteral("b"), Qt::green); // first label and colour arrive late
    s.addXY(2, 3, QStringLiteral("c"));
    // An empty point takes an index and can carry a label like any other.
    s.addNullXY(3, QStringLiteral("d"));
    ASSERT_EQ(s.count(), 4);
    EXPECT_EQ(s.label(0), QString());
    EXPECT_EQ(s.label(1), QStringLiteral("b"));
    EXPECT_EQ(s.label(3), QStringLiteral("d"));
    EXPECT_FALSE(s.pointColor(0).isValid());
    EXPECT_EQ(s.pointColor(1), QColor(Qt::green));
    EXPECT_FALSE(s.pointColor(2).isValid());
    EXPECT_TRUE(s.isNull(3));
    EXPECT_EQ(s.minYValue(), 1);
    EXPECT_EQ(s.maxYValue(), 3); // the empty point does not count
    s.clear();
    EXPECT_EQ(s.count(), 0);
    EXPECT_FALSE(s.hasLabels());
}

TEST(ChartSeries, VisibleRangeAndNearestByBinarySearch)
{
    ValueSeries s;
    for (int i = 0; i < 100; ++i)
        s.addXY(i * 2.0, i);
    // The range is half open: x is twice the index, so 10 and 20 are points 5 and 10 and the end
    // is 11. A window that misses the points gives an empty range at 0 or at count().
    EXPECT_EQ(s.visibleRange(10, 20), std::make_pair(5, 11));
    EXPECT_EQ(s.visibleRange(-10, -1), std::make_pair(0, 0));
    EXPECT_EQ(s.visibleRange(500, 600), std::make_pair(100, 100));
    // 10.9 lies 0.9 from x 10 and 1.1 from x 12, so point 5 wins; at 11.1 it is the other way
    // round. Beyond either end the end point is the answer.
    EXPECT_EQ(s.nearestIndex(10.9), 5);
    EXPECT_EQ(s.nearestIndex(11.1), 6);
    EXPECT_EQ(s.nearestIndex(-5), 0);
    EXPECT_EQ(s.nearestIndex(1e9), 99);
}

// Points at consecutive x hold no x array; the x are computed back from the index. Whatever the x fed,
// the series must answer as one holding every x would.
struct XRun
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char *name;
    std::vector<double> x;
};

class ConsecutiveX : public testing::TestWithParam<XRun>
{
};

// The same double, sign of zero and NaN included.
bool sameX(double a, double b)
{
    // Plain == takes -0.0 for 0.0 and finds NaN unequal to itself, hence the two extra checks.
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

// Needs a non-empty x, since front() and back() are read. Values are compared for whatever x; the
// searches only where x ascends, repeats allowed.
void expectSameAnswers(const ChartSeries &s, const std::vector<double> &x)
{
    ASSERT_EQ(s.count(), int(x.size()));
    for (int i = 0; i < s.count(); ++i) {
        EXPECT_PRED2(sameX, s.xValue(i), x[size_t(i)]) << i;
        EXPECT_PRED2(sameX, s.xData()[i], x[size_t(i)]) << i;
    }
    // NaN needs its own check: is_sorted accepts {NAN, 1, 2}, because no comparison with NaN is
    // true.
    if (std::any_of(x.begin(), x.end(), [](double v) { return std::isnan(v); }) ||
        !std::is_sorted(x.begin(), x.end()))
        return;
    EXPECT_EQ(s.minXValue(), x.front());
    EXPECT_EQ(s.maxXValue(), x.back());
    const double probes[] = {-1e300,
                             -1.5,
                             -0.0,
                             0.0,
                             0.25,
                             0.5,
                             1,
                             2.5,
                             18.5,
                             19,
                             20,
                             20.5,
                             21,
                             999,
                             1e300,
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (double a : probes) {
        // A NaN bound follows from the comparisons too: as the lower bound it gives 0, as the
        // upper bound count().
        const int first = int(std::lower_bound(x.begin(), x.end(), a) - x.begin());
        EXPECT_EQ(s.lowerBound(a), first) << a;
        for (double b : probes) {
            // The search starts at first, so a window with its ends reversed is empty rather than
            // negative: for x 0 to 5, the window 2.5 to 0.5 gives (3, 3).
            const int last = int(std::upper_bound(x.begin() + first, x.end(), b) - x.begin());
            EXPECT_EQ(s.visibleRange(a, b), std::make_pair(first, last)) << a << ' ' << b;
        }
        int nearest = 0;
        for (int i = 1; i < int(x.size()); ++i)
            if (std::fabs(x[size_t(i)] - a) < std::fabs(x[size_t(nearest)] - a))
                nearest = i;
        // Distances are compared, not indexes, as two points can be equally near: 0.5 lies midway
        // between 0 and 1. NaN distances never compare equal, and from 1e300 all points are
        // equally far after rounding, so such probes are left out.
        if (std::isfinite(a) && std::fabs(a) < 1e9) {
            EXPECT_EQ(std::fabs(s.xValue(s.nearestIndex(a)) - a), std::fabs(x[size_t(nearest)] - a)) << a;
        }
    }
}

TEST_P(ConsecutiveX, PointByPointInBulkAndSwappedInTheSeriesAnswersAsWithAnXArray)
{
    const std::vector<double> &x = GetParam().x;
    LineSeries one, bulk, swapped;
    for (size_t i = 0; i < x.size(); ++i)
        one.addXY(x[i], double(i), QString(), i % 3 == 2 ? QColor(Qt::green) : QColor());
    // A point added and cleared first must leave no trace: the run has to start at the new first
    // x, not at -50.
    bulk.addXY(-50, 1);
    bulk.clear();
    bulk.appendPoints(int(x.size()), [&](int i) {
        // A colour of 0 stands for no colour; the loop at the end compares it with the invalid
        // QColor given to addXY. The first colour comes at index 2, after points without one.
        return ChartSeries::Point{x[size_t(i)], double(i), i % 3 == 2 ? QColor(Qt::green).rgba() : 0u};
    });
    // swapPoints exchanges contents with its arguments, so it gets copies and x stays whole for
    // the comparisons.
    HugePageVector<double> sx(x.begin(), x.end()), sy(x.size(), 1.0);
    swapped.swapPoints(sx, sy);
    expectSameAnswers(one, x);
    expectSameAnswers(bulk, x);
    expectSameAnswers(swapped, x);
    for (int i = 0; i < one.count(); ++i) {
        EXPECT_EQ(bulk.yValue(i), one.yValue(i));
        EXPECT_EQ(bulk.pointColor(i), one.pointColor(i));
    }
}

// NegativeZeroFirst matters because -0.0 + 0 is +0.0, so adding the index to the first x would
// lose the sign. The other lists break the step of one by a gap, a repeat, a step back or
// fractions, or keep it from various starts.
INSTANTIATE_TEST_SUITE_P(
    Runs, ConsecutiveX,
    testing::Values(XRun{"FromZero", {0, 1, 2, 3, 4, 5}},
                    // an overlay whose warm-up bars have no point
                    XRun{"StartingLater", {19, 20, 21, 22}}, XRun{"HalfStep", {0.5, 1.5, 2.5}},
                    XRun{"Negative", {-3, -2, -1, 0, 1}}, XRun{"NegativeZeroFirst", {-0.0, 1, 2}},
                    XRun{"GapAfterARun", {0, 1, 2, 4, 5}}, XRun{"RepeatedX", {0, 1, 1, 2}},
                    XRun{"GoingBack", {0, 1, 2, 1.5}}, XRun{"NotANumberFirst", {NAN, 1, 2}},
                    XRun{"Dates", {45000.4, 45000.5, 45001.25}}, XRun{"OnePoint", {7}}),
    [](const testing::TestParamInfo<XRun> &run) { return std::string(run.param.name); });

// The live refresh's path: the newest point rewritten, bars appended, a point off the run, a clear and a
// series starting elsewhere.
TEST(ConsecutiveXLive, TruncatedAndAppendedPointsKeepTheirX)
{
    CandleSeries s;
    std::vector<double> x;
    // Adds the same x to the series and to the vector, which must stay in step for
    // expectSameAnswers.
    const auto append = [&](int from, int count) {
        s.appendBars(count, [&](int i) {
            const double at = from + i;
            return CandleSeries::Bar{at, at, at + 2, at - 2, at + 1};
        });
        for (int i = 0; i < count; ++i)
            x.push_back(from + i);
    };
    append(100, 50);
    // Drops x 149, which the next append writes again with 150 and 151 after it. Point 51 is then
    // x 151, with a high of 153.
    s.truncate(49);
    x.pop_back();
    append(149, 3);
    expectSameAnswers(s, x);
    EXPECT_EQ(s.highValue(51), 153);
    // 160 does not follow 151, so the run ends here; truncating to 10 points leaves 100 to 109,
    // which 110 continues.
    s.addOHLC(160, 1, 2, 0, 1);
    x.push_back(160);
    expectSameAnswers(s, x);
    s.truncate(10);
    x.resize(10);
    append(110, 5);
    expectSameAnswers(s, x);
    s.clear();
    x.clear();
    append(-7, 4);
    expectSameAnswers(s, x);
    EXPECT_EQ(s.closeValue(3), -3);
}

TEST(CandleSeries, RangeCoversLowsAndHighsAndColoursFollowTheClose)
{
    CandleSeries c;
    c.setUpCloseColor(Qt::green);
    c.setDownCloseColor(Qt::red);
    c.addOHLC(0, 10, 12, 9, 11);
    c.addOHLC(1, 11, 15, 8, 9);
    c.addOHLC(2, 9, 10, 8.5, 9.5, QString(), Qt::blue);
    double lo, hi;
    ASSERT_TRUE(c.valueRange(0, 3, lo, hi));
    EXPECT_EQ(lo, 8);
    EXPECT_EQ(hi, 15);
    // The end is exclusive: only bar 0 counts, so the high of 15 in bar 1 stays out.
    ASSERT_TRUE(c.valueRange(0, 1, lo, hi));
    EXPECT_EQ(hi, 12);
    EXPECT_EQ(c.closeValue(1), 9);
    // Bar 0 closes above its open and bar 1 below; bar 2 also closes higher, but its own colour
    // goes before the up colour.
    EXPECT_EQ(c.barColor(0), QColor(Qt::green));
    EXPECT_EQ(c.barColor(1), QColor(Qt::red));
    EXPECT_EQ(c.barColor(2), QColor(Qt::blue));
}

TEST(CandleSeries, ClearAndTruncateDropEveryValueOfThePointsThatGo)
{
    CandleSeries c;
    c.addOHLC(0, 10, 12, 9, 11, QStringLiteral("a"));
    c.addOHLC(1, 11, 15, 8, 9, QStringLiteral("b"), Qt::blue);
    c.addOHLC(2, 9, 30, 1, 9.5, QStringLiteral("c"));
    double lo, hi;
    // Asked before truncating so that a range with the last bar's 1 and 30 has been computed;
    // afterwards it must shrink to 8 and 15.
    ASSERT_TRUE(c.cachedValueRange(0, 3, lo, hi));

    c.truncate(2);
    ASSERT_EQ(c.count(), 2);
    ASSERT_TRUE(c.cachedValueRange(0, 2, lo, hi));
    EXPECT_EQ(lo, 8);
    EXPECT_EQ(hi, 15);
    EXPECT_EQ(c.label(1), u"b");
    EXPECT_EQ(c.barColor(1), QColor(Qt::blue));
    // Reuses index 2, which must show the new open and label, not those of the dropped bar.
    c.addOHLC(2, 20, 21, 19, 20.5, QStringLiteral("d"));
    EXPECT_EQ(c.openValue(2), 20);
    EXPECT_EQ(c.label(2), u"d");

    // A refill after a clear reads its own opens, highs and lows, not the old ones.
    c.clear();
    c.addOHLC(5, 50, 52, 49, 51);
    EXPECT_EQ(c.openValue(0), 50);
    EXPECT_EQ(c.highValue(0), 52);
    EXPECT_EQ(c.lowValue(0), 49);
    ASSERT_TRUE(c.valueRange(0, 1, lo, hi));
    EXPECT_EQ(lo, 49);
}

TEST(VolumeSeries, OriginWidensTheRange)
{
    VolumeSeries v;
    v.addXY(0, 5);
    v.addXY(1, -3);
    v.setUseYOrigin(true);
    v.setYOrigin(-10);
    double lo, hi;
    ASSERT_TRUE(v.valueRange(0, 2, lo, hi));
    EXPECT_EQ(lo, -10);
    EXPECT_EQ(hi, 5);
}

// The remembered range grows with appended points; any other change (clear, origin) computes it anew.
TEST(ChartSeries, RememberedRangeFollowsAppendsAndOtherChanges)
{
    VolumeSeries s;
    double lo = 0, hi = 0;
    // With no points, or only empty ones, there is no range and the call returns false.
    EXPECT_FALSE(s.cachedValueRange(0, 0, lo, hi));
    s.addNullXY(0);
    EXPECT_FALSE(s.cachedValueRange(0, 1, lo, hi));
    const struct
    {
        double value; // appended, then the range over [first, count) is asked
        int first;
        double low, high;
    } steps[] = {{5, 0, 5, 5}, {7, 0, 5, 7}, {1, 0, 1, 7}, {9, 2, 1, 9}, {3, 2, 1, 9}, {4, 5, 3, 4}};
    for (const auto &step : steps) {
        s.addXY(s.count(), step.value);
        ASSERT_TRUE(s.cachedValueRange(step.first, s.count(), lo, hi)) << step.value;
        EXPECT_EQ(lo, step.low) << step.value;
        EXPECT_EQ(hi, step.high) << step.value;
    }
    ASSERT_TRUE(s.cachedValueRange(0, 3, lo, hi));
    EXPECT_EQ(hi, 7);
    s.setUseYOrigin(true);
    s.setYOrigin(20);
    ASSERT_TRUE(s.cachedValueRange(0, 3, lo, hi));
    EXPECT_EQ(hi, 20);
    // Clearing drops the points but not the origin, so 20 is still the low beside a single value
    // of 30.
    s.clear();
    s.addXY(0, 30);
    ASSERT_TRUE(s.cachedValueRange(0, 1, lo, hi));
    EXPECT_EQ(lo, 20);
    EXPECT_EQ(hi, 30);
}

TEST(Chart, SeriesOrderOwnershipAndRemovalNotice)
{
    Chart chart;
    auto *a = new LineSeries;
    auto *b = new LineSeries;
    chart.addSeries(a);
    chart.addSeries(b);
    EXPECT_EQ(a->parent(), &chart);
    EXPECT_EQ(a->chart(), &chart);
    EXPECT_EQ(chart.seriesIndex(b), 1);
    chart.moveSeries(b, 0);
    EXPECT_EQ(chart.series(0), b);

    QSignalSpy removing(a, &ChartSeries::removing);
    chart.removeSeries(a);
    EXPECT_EQ(removing.count(), 1);
    // Removal detaches the series without deleting it, so it can still be asked.
    EXPECT_EQ(a->chart(), nullptr);
    EXPECT_EQ(chart.seriesCount(), 1);

    QSignalSpy dying(b, &ChartSeries::removing);
    // Deleting a series directly must also send the signal once and take it out of the chart. The
    // spy keeps its own record, so it can be read afterwards.
    delete b;
    EXPECT_EQ(dying.count(), 1);
    EXPECT_EQ(chart.seriesCount(), 0);
}

TEST(Chart, AutomaticAxesFollowTheShownBars)
{
    Chart chart;
    chart.resize(600, 400);
    auto *c = new CandleSeries;
    chart.addSeries(c);
    for (int i = 0; i < 100; ++i)
        c->addOHLC(i, i, i + 2, i - 1, i + 1);
    chart.layoutFor(chart.rect());
    EXPECT_EQ(chart.bottomAxis()->minimum(), 0);
    EXPECT_EQ(chart.bottomAxis()->maximum(), 99);
    // Bar i spans i - 1 to i + 2, so 100 bars reach from -1 to 101. With the bottom axis set to 10
    // to 20, only those bars count: 9 to 22.
    EXPECT_EQ(chart.leftAxis()->minimum(), -1);
    EXPECT_EQ(chart.leftAxis()->maximum(), 101);

    chart.bottomAxis()->setMinMax(10, 20);
    chart.layoutFor(chart.rect());
    EXPECT_EQ(chart.leftAxis()->minimum(), 9);
    EXPECT_EQ(chart.leftAxis()->maximum(), 22);
}

} // namespace
