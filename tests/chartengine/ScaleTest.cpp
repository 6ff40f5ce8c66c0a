/*
 * Checks the arithmetic between chart values and what is drawn, mostly without painting: value to
 * pixel and back, automatic and saved axis ranges, tick positions, label text and stored colours.
 * ScaleMap and the tick functions are tested on bare numbers, then ChartAxis is tested through a
 * Chart that owns its axes. Tick tests choose a step first and pass it on to the function that
 * fills a TickSet. One larger test drives the whole chain, painting a full chart over extreme
 * ranges and then giving the same ranges to the tick functions directly.
 */
#include "chartengine/AxisLabelFormat.h"
#include "chartengine/AxisTicks.h"
#include "chartengine/CandleSeries.h"
#include "chartengine/Chart.h"
#include "chartengine/ChartColor.h"
#include "chartengine/LineSeries.h"
#include "chartengine/PointLabels.h"
#include "chartengine/ScaleMap.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

// The paint interval runs from pixel p1 to p2 and the scale interval from s1 to s2. The map must
// take value to pixel and pixel back to value, so a case needs a pair that is exact in both
// directions.
struct MapCase
{
    const char *name;
    double p1, p2, s1, s2;
    bool log;
    double value, pixel;
};

class ScaleMapTest : public ::testing::TestWithParam<MapCase>
{
};

TEST_P(ScaleMapTest, MapsBothWays)
{
    const MapCase c = GetParam();
    ScaleMap map;
    map.setPaintInterval(c.p1, c.p2);
    map.setScaleInterval(c.s1, c.s2);
    map.setLogarithmic(c.log);
    EXPECT_NEAR(map.transform(c.value), c.pixel, 1e-9);
    // The tolerance grows with values above 1, because a fixed 1e-9 would ask more of large values
    // than of small ones.
    EXPECT_NEAR(map.invTransform(c.pixel), c.value, 1e-9 * std::max(1.0, std::fabs(c.value)));
}

// Linear: 2.5 is a quarter of 0..10, so 100 + 400 / 4 = 200; with the paint ends swapped it is 500
// - 100 = 400. Logarithmic: 1..1000 is three decades on 300 pixels, so 10 lies at 100. The root of
// 1000 is 10 to the power 1.5, halfway between 10 and 100, hence pixel 50.
INSTANTIATE_TEST_SUITE_P(Cases, ScaleMapTest,
                         ::testing::Values(MapCase{"linear", 100, 500, 0, 10, false, 2.5, 200},
                                           MapCase{"inverted", 500, 100, 0, 10, false, 2.5, 400},
                                           MapCase{"negative_values", 0, 100, -50, 50, false, 0, 50},
                                           MapCase{"log_decades", 0, 300, 1, 1000, true, 10, 100},
                                           MapCase{"log_inverted", 300, 0, 1, 1000, true, 100, 100},
                                           MapCase{"log_between", 0, 100, 10, 100, true, std::sqrt(1000.0),
                                                   50}),
                         [](const auto &param) { return std::string(param.param.name); });

// With both scale ends at 5 no position is right, so only finite results are required in both
// directions.
TEST(ScaleMap, ZeroRangeDoesNotDivideByZero)
{
    ScaleMap map;
    map.setPaintInterval(0, 100);
    map.setScaleInterval(5, 5);
    EXPECT_TRUE(std::isfinite(map.transform(7)));
    EXPECT_TRUE(std::isfinite(map.invTransform(30)));
}

TEST(ChartAxis, OffsetsAndInversionShapeTheMap)
{
    Chart chart;
    ChartAxis &left = *chart.leftAxis();
    left.setMinMax(0, 100);
    left.setMinimumOffset(10);
    left.setMaximumOffset(20);
    // Gives the axis its pixels directly, so positions can be asked for without painting. The
    // offsets leave 120..390 of the 100..400 for values, and pixel 255 in the middle of that
    // stands for 50.
    left.setPixelExtent(100, 400);
    EXPECT_EQ(left.calcPosValue(0), 390);   // minimum sits 10 px above the bottom
    EXPECT_EQ(left.calcPosValue(100), 120); // maximum 20 px below the top
    EXPECT_NEAR(left.calcPosPoint(255), 50, 1e-9);
    EXPECT_EQ(left.iStartPos(), 100);
    EXPECT_EQ(left.iEndPos(), 400);

    // Inversion swaps the values but not the offsets: the 20 pixels stay at the top and the 10 at
    // the bottom, whichever end of the range is there. It takes effect without setting the pixel
    // extent again.
    left.setInverted(true);
    EXPECT_EQ(left.calcPosValue(0), 120);
    EXPECT_EQ(left.calcPosValue(100), 390);

    ChartAxis &bottom = *chart.bottomAxis();
    bottom.setMinMax(0, 10);
    bottom.setMaximumOffset(50);
    bottom.setPixelExtent(0, 550);
    EXPECT_EQ(bottom.calcPosValue(10), 500);
}

// 1..10000 is four decades on 400 pixels, so 100 lies two decades in, at 200. Back on a linear
// scale the middle of the range, 5000.5, must be there instead, which shows that the ends survived
// both switches.
TEST(ChartAxis, LogarithmicAndBackKeepsTheRange)
{
    Chart chart;
    ChartAxis &axis = *chart.rightAxis();
    axis.setMinMax(1, 10000);
    axis.setPixelExtent(0, 400);
    axis.setLogarithmic(true);
    EXPECT_EQ(axis.calcPosValue(100), 200);
    axis.setLogarithmic(false);
    EXPECT_NEAR(axis.toPixel(5000.5), 200, 1e-9);
}

TEST(ChartAxis, AutomaticEndsAreSeparate)
{
    Chart chart;
    ChartAxis &axis = *chart.leftAxis();
    axis.setAutomaticMinimum(false);
    axis.setMinimum(0);
    // The fixed minimum ignores the 20 of the data, while the maximum, still automatic, follows to
    // 80.
    axis.applyAutoRange(20, 80);
    EXPECT_EQ(axis.minimum(), 0);
    EXPECT_EQ(axis.maximum(), 80);
    axis.setAutomatic(true);
    axis.applyAutoRange(5, 5); // one value still gives a usable range
    EXPECT_LT(axis.minimum(), 5);
    EXPECT_GT(axis.maximum(), 5);
}

TEST(ChartAxis, AutomaticRangeOfDataItCannotShowKeepsTheOneItHad)
{
    Chart chart;
    ChartAxis &axis = *chart.leftAxis();
    axis.applyAutoRange(10, 20);
    // The width of this range, 2e308, is more than a double can hold. The next call has one value
    // at the very top of the double range, with no room to widen it upwards. Both must leave
    // 10..20 alone.
    axis.applyAutoRange(-1e308, 1e308);
    axis.applyAutoRange(std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    EXPECT_EQ(axis.minimum(), 10);
    EXPECT_EQ(axis.maximum(), 20);
    axis.setLogarithmic(true);
    // Zero has no logarithm, so the axis keeps 10 as its minimum; the same call starting at 1 is
    // accepted.
    axis.applyAutoRange(0, 100);
    EXPECT_EQ(axis.minimum(), 10);
    axis.applyAutoRange(1, 100);
    EXPECT_EQ(axis.minimum(), 1);
}

// The arguments are the range, its length in pixels and the least distance between labels. 300
// pixels at 20 apart hold 15 labels, and 100 / 15 = 6.7 goes up to 10; at 40 apart 7.5 labels fit,
// and 13.3 goes up to 20.
TEST(AxisTicks, NiceStepKeepsLabelsApart)
{
    EXPECT_DOUBLE_EQ(AxisTicks::niceStep(100, 300, 20), 10);
    EXPECT_DOUBLE_EQ(AxisTicks::niceStep(100, 300, 40), 20);
    EXPECT_DOUBLE_EQ(AxisTicks::niceStep(1, 500, 50), 0.1);
    EXPECT_DOUBLE_EQ(AxisTicks::niceStep(0.003, 300, 100), 0.001);
}

TEST(AxisTicks, LinearMajorsAndMinors)
{
    TickSet t;
    // Four minor ticks split a step of 0.25 into fifths of 0.05. The four gaps up to 1.0 give 16
    // of them; the next would be 1.05, past the end at 1.02.
    AxisTicks::linear(0, 1.02, 0.25, 4, t);
    EXPECT_EQ(t.major, (std::vector<double>{0, 0.25, 0.5, 0.75, 1.0}));
    EXPECT_EQ(t.minor.size(), 16u);
    EXPECT_DOUBLE_EQ(t.minor.front(), 0.05);
    // The same TickSet is used again, so the count of 11 also shows that old ticks are replaced
    // and not added to.
    AxisTicks::linear(0, 1, 0.1, std::numeric_limits<int>::max(), t); // minors beyond count stay few
    EXPECT_EQ(t.major.size(), 11u);
    EXPECT_LE(t.minor.size(), 20000u);
}

TEST(AxisTicks, LogarithmicAtPowersAndFallsBackInsideOneDecade)
{
    TickSet t;
    // Three decades on 300 pixels leave 100 between powers, well over the 20 asked for. On 30
    // pixels they are only 10 apart, so 1 and 100 remain.
    AxisTicks::logarithmic(1, 1000, 10, 300, 20, 0, t);
    ASSERT_EQ(t.major.size(), 4u);
    EXPECT_NEAR(t.major[2], 100, 1e-9);
    AxisTicks::logarithmic(1, 1000, 10, 30, 20, 0, t); // too little room: every second power
    EXPECT_EQ(t.major.size(), 2u);
    // No power of ten lies within 20..80, so the ticks must come from elsewhere and start at the
    // minimum itself.
    AxisTicks::logarithmic(20, 80, 10, 300, 20, 0, t);
    EXPECT_GE(t.major.size(), 2u);
    EXPECT_DOUBLE_EQ(t.major.front(), 20);
}

TEST(AxisTicks, TimeOfDayStepsAndMonthStarts)
{
    // 9:00 to 17:10 on a 400-pixel axis with labels 40 px apart: one hour steps.
    const double step = AxisTicks::dateTimeStep(0.7152777777777778 - 0.375, 400, 40);
    // The span is 8 hours 10 minutes and ten labels fit, so a step needs at least 49 minutes; the
    // next round one is an hour.
    EXPECT_NEAR(step, 1.0 / 24, 1e-12);
    TickSet t;
    AxisTicks::dateTime(0.375, 0.7152777777777778, step, 0, t);
    ASSERT_FALSE(t.major.empty());
    EXPECT_EQ(AxisLabelFormat::formatDayNumber(QStringLiteral("h:mm"), t.major.front()),
              QStringLiteral("9:00"));

    // Two years on 400 px: steps of whole months starting on the first day of a month.
    const double years = AxisTicks::dateTimeStep(730, 400, 60);
    // Day 40546 is the third of January 2011, so a first tick that reads day 1 cannot simply be
    // the start of the range.
    AxisTicks::dateTime(40546, 40546 + 730, years, 0, t);
    ASSERT_FALSE(t.major.empty());
    EXPECT_EQ(AxisLabelFormat::formatDayNumber(QStringLiteral("d"), t.major.front()), QStringLiteral("1"));
}

// The text of bar x, made when asked for.
class BarNumbers : public PointLabels
{
public:
    // The text comes from x alone, 42 giving "bar 42", so one shared object serves all the candles
    // without a stored string for each.
    QString labelAt(double x) const override { return QStringLiteral("bar %1").arg(x); }
};

// Ranges an axis may be handed by a damaged workbook, a zoom or odd data. Each is set on all four axes of
// a chart with 100,000 labelled candles, a date-time axis, minor ticks beyond count and, where asked,
// logarithmic axes; the chart is painted. Nothing may hang or grow: a range the axis cannot show leaves the
// one it had.
struct RangeCase
{
    const char *name;
    double minimum, maximum;
    bool logarithmic;
    bool kept; // the axes keep the range they had, else they take this one
};

TEST(ChartAxis, AnyRangeIsShownOrRefusedAtOnce)
{
    constexpr double Inf = std::numeric_limits<double>::infinity();
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Max = std::numeric_limits<double>::max();
    // A range is kept out when its ends are not finite, its width overflows, or it is so narrow
    // that pixels per unit overflow, as with the smallest double. A single value is accepted, even
    // at 1e308. Logarithmic axes also refuse a minimum at or below zero, yet take 1e-320 to 1e308,
    // some 628 decades.
    const RangeCase cases[] = {
        {"1e308 at both ends", 1e308, 1e308, false, false},
        {"-1e308 at both ends", -1e308, -1e308, false, false},
        {"-1e308 to 1e308", -1e308, 1e308, false, true},
        {"the whole double range", -Max, Max, false, true},
        {"the largest double at both ends", Max, Max, false, false},
        {"NaN minimum", NaN, 1, false, true},
        {"NaN maximum", 0, NaN, false, true},
        {"NaN at both ends", NaN, NaN, false, true},
        {"infinite", -Inf, Inf, false, true},
        {"up to infinity", 0, Inf, false, true},
        {"infinity at both ends", Inf, Inf, false, true},
        {"one value", 5, 5, false, false},
        {"zero at both ends", 0, 0, false, false},
        {"a range of 1e-300", 0, 1e-300, false, false},
        {"one step of a double at 1", 1, std::nextafter(1.0, 2.0), false, false},
        {"a range of 1000 at 1e17", 1e17, 1e17 + 1000, false, false},
        {"a range of 1 at 1e15", 1e15, 1e15 + 1, false, false},
        {"the smallest double", 0, std::numeric_limits<double>::denorm_min(), false, true},
        {"1e300 to 1e308", 1e300, 1e308, false, false},
        {"every bar on one pixel", 0, 1e300, false, false},
        {"logarithmic across zero", -5, 100, true, true},
        {"logarithmic at zero", 0, 0, true, true},
        {"logarithmic below zero", -1e308, -1, true, true},
        {"logarithmic over every power", 1e-320, 1e308, true, false},
        {"logarithmic from zero to 1e308", 0, 1e308, true, true},
    };
    for (const RangeCase &c : cases) {
        Chart chart;
        chart.resize(400, 300);
        chart.topAxis()->setVisible(true);
        chart.rightAxis()->setVisible(true);
        chart.topAxis()->setDateTimeFormat(QStringLiteral("yyyy.MM.dd"));
        for (ChartAxis *a : chart.axes()) {
            a->look().minorTicks.visible = true;
            a->look().minorTickCount = std::numeric_limits<int>::max();
        }
        auto *candles = new CandleSeries;
        candles->setSharedLabels(std::make_shared<BarNumbers>());
        candles->appendBars(100'000, [](int i) {
            const double level = 40 + i % 20;
            return CandleSeries::Bar{double(i), level, level + 20, level - 10, level + 10};
        });
        // The candles use the default axes; this line gives the top and right ones data too, with
        // day numbers as x to suit the date format on top.
        auto *line = new LineSeries;
        line->setOnTopAxis(true);
        line->setVerticalAxis(VerticalAxis::Right);
        for (int i = 0; i < 10; ++i)
            line->addXY(40546 + i, 1 + i);
        chart.addSeries(candles);
        chart.addSeries(line);
        std::vector<std::pair<double, double>> before;
        for (ChartAxis *a : chart.axes()) {
            // A range that both linear and logarithmic axes can show comes first. The scale is
            // switched before the range is noted and the tested one set, so that a refusal is
            // judged on the scale of the case and has a known range to fall back on.
            a->setMinMax(1, a->isHorizontal() ? 9 : 100);
            a->setLogarithmic(c.logarithmic);
            before.emplace_back(a->minimum(), a->maximum());
            a->setMinMax(c.minimum, c.maximum);
        }
        const QImage image = chart.toImage(chart.size());
        EXPECT_FALSE(image.isNull()) << c.name;
        for (qsizetype i = 0; i < chart.axes().size(); ++i) {
            const ChartAxis *a = chart.axes()[i];
            // The ends are compared after painting, so drawing must not change them either. The
            // cases with NaN are all kept ones, which matters because NaN never equals itself.
            const auto [minimum, maximum] = c.kept ? before[size_t(i)] : std::pair(c.minimum, c.maximum);
            EXPECT_EQ(a->minimum(), minimum) << c.name;
            EXPECT_EQ(a->maximum(), maximum) << c.name;
        }
        // The ticks of the range as given, as each kind of axis computes them.
        TickSet t;
        // These calls go past the check in the axis, so the span may be zero, infinite or NaN, and
        // the step computed from it is passed on as it comes. The tick functions have to limit
        // their output on their own.
        const double span = c.maximum - c.minimum;
        AxisTicks::linear(c.minimum, c.maximum, AxisTicks::niceStep(span, 300, 20), 4, t);
        EXPECT_LE(t.major.size() + t.minor.size(), 2000u) << c.name;
        AxisTicks::dateTime(c.minimum, c.maximum, AxisTicks::dateTimeStep(span, 300, 60), 4, t);
        EXPECT_LE(t.major.size() + t.minor.size(), 2000u) << c.name;
        AxisTicks::logarithmic(c.minimum, c.maximum, 10, 300, 20, 4, t);
        EXPECT_LE(t.major.size() + t.minor.size(), 2000u) << c.name;
        // The text does not matter here; the call only has to return for NaN, infinity and days
        // far outside the calendar.
        for (const double v : {c.minimum, c.maximum})
            AxisLabelFormat::formatDayNumber(QStringLiteral("yyyy.MM.dd"), v);
    }
}

// A range read from a file is refused as soon as an end or its width goes beyond the limit, or a linear
// axis could not show it; a zoom beyond the bars stays a zoom.
TEST(ChartAxis, SavedRangesBeyondTheLimitAreRefused)
{
    constexpr double Limit = ChartAxis::SavedRangeLimit;
    // Ends at half the limit on both sides give a width of exactly the limit, which is still
    // accepted; at three quarters each end is within it but the width is 1.5 times as large. This
    // check is stricter than setMinMax, which takes a single value such as 5 to 5.
    const struct
    {
        const char *name;
        double minimum, maximum;
        bool shown;
    } cases[] = {
        {"prices", 2380, 2420, true},
        {"bars beyond the data", 4291, 90000, true},
        {"ends at the limit", -Limit / 2, Limit / 2, true},
        {"an end beyond it", 4291, 2147483647, false},
        {"the other end beyond it", -2147483648.0, 40, false},
        {"the width beyond it", -Limit * 0.75, Limit * 0.75, false},
        {"1e308", 4291, 1e308, false},
        {"no width", 40, 40, false},
        {"reversed", 40, 20, false},
        {"narrower than a double spreads", 0, 1e-310, false},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), 40, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChartAxis::canShowSaved(c.minimum, c.maximum), c.shown) << c.name;
}

struct FormatCase
{
    const char *pattern;
    double value;
    const char *text;
};

class NumberFormatTest : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(NumberFormatTest, Formats)
{
    const FormatCase c = GetParam();
    // The decimal and group separators are arguments, here a comma and a space, so the point and
    // comma in a pattern mark places and are not copied into the text.
    EXPECT_EQ(AxisLabelFormat::formatNumber(QString::fromUtf8(c.pattern), c.value, QLatin1Char(','),
                                            QLatin1Char(' ')),
              QString::fromUtf8(c.text));
}

// The percent sign is only appended and does not multiply by 100: 0.123456 becomes 0,123%. Places
// marked # vanish when they hold nothing, so 1250 gets no decimals. A negative value that rounds
// to zero loses its minus sign.
INSTANTIATE_TEST_SUITE_P(Patterns, NumberFormatTest,
                         ::testing::Values(FormatCase{"0.0000", 1.5, "1,5000"},
                                           FormatCase{"0.0", 12.34, "12,3"}, FormatCase{"0", 1234.7, "1235"},
                                           FormatCase{"###0", 0.2, "0"}, FormatCase{"###0", 98765.4, "98765"},
                                           FormatCase{"#,##0.###%", 0.123456, "0,123%"},
                                           FormatCase{"#,##0.###%", 1250, "1 250%"},
                                           FormatCase{"#,##0", -1234567, "-1 234 567"},
                                           FormatCase{"0.0", -0.01, "0,0"}, FormatCase{"", 1.5, "1,5"}));

TEST(AxisLabelFormat, DayNumbersInWholeMilliseconds)
{
    // The whole part is the date and the fraction the time: 0.4201388889 of 1440 minutes is 605
    // minutes, or 10:05.
    EXPECT_EQ(AxisLabelFormat::formatDayNumber(QStringLiteral("h:mm"), 40546.4201388889),
              QStringLiteral("10:05"));
    EXPECT_EQ(AxisLabelFormat::formatDayNumber(QStringLiteral("yyyy.MM.dd"), 40546),
              QStringLiteral("2011.01.03"));
}

TEST(ChartColor, StoredColoursConvertBothWays)
{
    EXPECT_EQ(ChartColor::fromBgr(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ChartColor::fromBgr(0xFF0000), QColor(0, 0, 255));
    // Red sits in the lowest byte, so 0x12, 0x34, 0x56 is stored as 0x563412. None stands for no
    // colour and pairs with an invalid QColor in both directions.
    EXPECT_EQ(ChartColor::toBgr(QColor(0x12, 0x34, 0x56)), 0x563412u);
    EXPECT_FALSE(ChartColor::fromBgr(ChartColor::None).isValid());
    EXPECT_EQ(ChartColor::toBgr(QColor()), ChartColor::None);
    // Both codes tested are one less than the value of the Qt pen style: DotLine is 3 in Qt and 2
    // here, DashDotDotLine 5 and 4.
    EXPECT_EQ(ChartColor::penStyleFromCode(2), Qt::DotLine);
    EXPECT_EQ(ChartColor::penStyleToCode(Qt::DashDotDotLine), 4);
}

} // namespace
