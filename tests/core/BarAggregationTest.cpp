/*
 * Checks how single trades become price bars. CollectTrades picks one instrument's fields out of
 * text lines, ParseTrades turns those triples into trades, and the minute and hourly aggregations
 * build bars stamped with the end of their interval. Daily bars are then grouped into weeks or
 * months through PeriodKey. Times are compared as whole milliseconds or as day numbers made from
 * them, which lets the tests demand exact equality instead of a tolerance.
 */
#include "core/BarAggregation.h"

#include "core/ConvertError.h"
#include "core/ListIndexError.h"
#include "platform/DayNumber.h"
#include "platform/HunFormat.h"

#include <gtest/gtest.h>

namespace {

// Goes through the day number and back to milliseconds, the same way trade() does, so expected and
// tested times are rounded alike.
qint64 at(QDate date, int h, int m, int s = 0)
{
    return DayNumber::toMsecs(DayNumber::fromDateTime(date, QTime(h, m, s)));
}

// A bar's stamp: the day number of a whole millisecond, as the aggregation makes it.
double stamp(QDate date, int h, int m)
{
    return DayNumber::fromMsecs(at(date, h, m));
}

// A Monday with day number 40546, the number that appears as text in the triples below.
const QDate Jan3(2011, 1, 3);

Trade trade(QDate date, QTime time, double price, double volume)
{
    return Trade{DayNumber::toMsecs(DayNumber::fromDateTime(date, time)), price, volume};
}

struct MinuteCase
{
    const char *name;
    // A code and not a number of minutes. In the cases below 1 is one minute, 2 is five, 3 is ten,
    // 4 is a quarter of an hour and 5 is half an hour.
    int period;
    std::vector<Trade> trades;
    std::vector<TReszvenyData> rows;
};

// GoogleTest finds this overload by argument lookup and prints the case name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const MinuteCase &c, std::ostream *os)
{
    *os << c.name;
}

class MinuteAggregation : public testing::TestWithParam<MinuteCase>
{
};

TEST_P(MinuteAggregation, RowsStampedWithIntervalEnd)
{
    const MinuteCase &c = GetParam();
    const std::vector<TReszvenyData> rows = AggregateMinutes(c.trades, c.period);
    // Must stop the test on a mismatch, because the loop indexes the expected rows by the number
    // of actual ones.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Date, c.rows[i].Date) << "row " << i;
        EXPECT_EQ(rows[i].Open, c.rows[i].Open) << "row " << i;
        EXPECT_EQ(rows[i].Close, c.rows[i].Close) << "row " << i;
        EXPECT_EQ(rows[i].Low, c.rows[i].Low) << "row " << i;
        EXPECT_EQ(rows[i].High, c.rows[i].High) << "row " << i;
        EXPECT_EQ(rows[i].Volume, c.rows[i].Volume) << "row " << i;
    }
}

const QDate Jan31(2011, 1, 31);
const QDate Dec31(2011, 12, 31);

// The opening trade gets the first interval end strictly after it, and later trades join up to and
// including that end. With five-minute bars, 10:01:10 opens the bar ending 10:05 and a trade at
// 10:05:00 still joins it. If 10:05:00 is itself the first trade, its bar ends at 10:10. An end at
// 24:00 becomes 0:00 of the next day, also over a month or year end. Bars whose volume is zero are
// left out.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, MinuteAggregation,
    testing::Values(
        MinuteCase{
            "TradeOnEndJoinsBar",
            2,
            {trade(Jan3, QTime(10, 1, 10), 100, 5), trade(Jan3, QTime(10, 4, 59), 90, 5),
             trade(Jan3, QTime(10, 5, 0), 120, 1)},
            {{.Date = stamp(Jan3, 10, 5), .Low = 90, .High = 120, .Open = 100, .Close = 120, .Volume = 11}}},
        MinuteCase{
            "TradeAfterEndOpensNextBar",
            2,
            {trade(Jan3, QTime(10, 1, 10), 100, 5), trade(Jan3, QTime(10, 5, 0), 120, 1),
             trade(Jan3, QTime(10, 5, 1), 130, 2)},
            {{.Date = stamp(Jan3, 10, 5), .Low = 100, .High = 120, .Open = 100, .Close = 120, .Volume = 6},
             {.Date = stamp(Jan3, 10, 10), .Low = 130, .High = 130, .Open = 130, .Close = 130, .Volume = 2}}},
        MinuteCase{
            "FirstTradeOnBoundaryEndsOneStepLater",
            2,
            {trade(Jan3, QTime(10, 5, 0), 50, 1)},
            {{.Date = stamp(Jan3, 10, 10), .Low = 50, .High = 50, .Open = 50, .Close = 50, .Volume = 1}}},
        MinuteCase{
            "ZeroVolumeBarsDropped",
            1,
            {trade(Jan3, QTime(10, 0, 30), 50, 0), trade(Jan3, QTime(10, 1, 30), 51, 3),
             trade(Jan3, QTime(10, 2, 30), 52, 0)},
            {{.Date = stamp(Jan3, 10, 2), .Low = 51, .High = 51, .Open = 51, .Close = 51, .Volume = 3}}},
        MinuteCase{"AllZeroVolumesNoRows",
                   4,
                   {trade(Jan3, QTime(10, 0, 30), 50, 0), trade(Jan3, QTime(11, 1, 30), 51, 0)},
                   {}},
        MinuteCase{"HalfHourAcrossMidnight",
                   5,
                   {trade(Jan3, QTime(23, 40), 7, 1)},
                   {{.Date = stamp(Jan3.addDays(1), 0, 0),
                     .Low = 7,
                     .High = 7,
                     .Open = 7,
                     .Close = 7,
                     .Volume = 1}}},
        MinuteCase{"HalfHourAcrossMonthEnd",
                   5,
                   {trade(Jan31, QTime(23, 40), 7, 1)},
                   {{.Date = stamp(QDate(2011, 2, 1), 0, 0),
                     .Low = 7,
                     .High = 7,
                     .Open = 7,
                     .Close = 7,
                     .Volume = 1}}},
        MinuteCase{"TenMinutesAcrossYearEnd",
                   3,
                   {trade(Dec31, QTime(23, 55, 30), 7, 1), trade(Dec31, QTime(23, 59, 59), 9, 1)},
                   {{.Date = stamp(QDate(2012, 1, 1), 0, 0),
                     .Low = 7,
                     .High = 9,
                     .Open = 7,
                     .Close = 9,
                     .Volume = 2}}},
        MinuteCase{"QuarterHourStepsUpAnHour",
                   4,
                   {trade(Jan3, QTime(9, 50), 7, 1)},
                   {{.Date = stamp(Jan3, 10, 0), .Low = 7, .High = 7, .Open = 7, .Close = 7, .Volume = 1}}},
        MinuteCase{"NoTrades", 1, {}, {}}));

TEST(TradeTriples, DayNumberTextIsExactMilliseconds)
{
    // 40546,4201388889 is 10:05:00 to the millisecond, so it closes the 10:05 bar instead of opening one.
    const QStringList triples{"40546,4180555556", "100", "1", "40546,4201388889", "101", "2"};
    const TradeList trades = ParseTrades(triples);
    ASSERT_EQ(trades.size(), 2u);
    EXPECT_EQ(trades[1].msecs, at(Jan3, 10, 5));
    const std::vector<TReszvenyData> rows = AggregateMinutes(trades, 2);
    ASSERT_EQ(rows.size(), 1u);
    // Both trades are in the one bar, 1 + 2 = 3. Had the second time come out a millisecond later,
    // it would have opened a bar of its own.
    EXPECT_EQ(rows[0].Volume, 3);
    EXPECT_EQ(BarRowText(rows[0]), QStringLiteral("40546,4201388889;100;101;100;101;3;"));
}

TEST(TradeTriples, IncompleteGroupIgnoredAndBadNumberRaises)
{
    // Trades are read in groups of three strings. Two strings make no group, so the result is
    // empty and no error is raised.
    EXPECT_TRUE(ParseTrades({"40546,5", "100"}).empty());
    EXPECT_TRUE(AggregateHourly(ParseTrades({"40546,5", "100"})).empty());
    // Four strings hold one whole group and one leftover, which is dropped without affecting the
    // first trade.
    EXPECT_EQ(ParseTrades({"40546,5", "100", "1", "40546,6"}).size(), 1u);
    try {
        // The texts use a decimal comma, so a point makes the number invalid. The error message
        // quotes the offending text.
        ParseTrades({"40546,5", "1.5", "1"});
        FAIL();
    } catch (const ConvertError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("'1.5'")));
    }
}

TEST(TradeTriples, CollectTakesTheInstrumentsFields)
{
    // The second field is the time, the third the instrument, then price and volume. Blanks around
    // the instrument number are accepted, and a further field such as the x is ignored.
    const QStringList lines{"1;40546,5;12;100;5;x", "2;40546,6; 7 ;200;6", "3;40546,7;12;101;7"};
    QStringList triples;
    CollectTrades(lines, 12, triples);
    EXPECT_EQ(triples, (QStringList{"40546,5", "100", "5", "40546,7", "101", "7"}));
    // Emptied so that the next comparison sees only what the second call collected.
    triples.clear();
    CollectTrades(lines, 7, triples);
    EXPECT_EQ(triples, (QStringList{"40546,6", "200", "6"}));
    // The instrument field is converted before it can be compared, so a line with a bad number
    // raises even though it could never match 7.
    EXPECT_THROW(CollectTrades({"1;40546,5;abc;100;5"}, 7, triples), ConvertError);
    // The line matches instrument 7 but ends there, so reading its price goes past the last field.
    EXPECT_THROW(CollectTrades({"1;40546,5;7"}, 7, triples), ListIndexError);
}

TEST(HourlyAggregation, StampedWithNextFullHour)
{
    // The list is deliberately out of time order: the third trade is earlier than the second.
    const TradeList trades{trade(Jan3, QTime(9, 10), 10, 1), trade(Jan3, QTime(10, 20), 12, 2),
                           trade(Jan3, QTime(9, 50), 8, 3)};
    const std::vector<TReszvenyData> rows = AggregateHourly(trades);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Date, stamp(Jan3, 10, 0));
    EXPECT_EQ(rows[0].Volume, 1);
    // The 9:50 trade after the 10:20 one joins the 10-o'clock bar.
    EXPECT_EQ(rows[1].Date, stamp(Jan3, 11, 0));
    // Open and close follow the order of the list, not the clock: 12 came first and 8 last,
    // although the trade at 8 was made earlier. The volume is 2 + 3 = 5, and the earlier 9 o'clock
    // bar is not reopened.
    EXPECT_EQ(rows[1].Open, 12);
    EXPECT_EQ(rows[1].Close, 8);
    EXPECT_EQ(rows[1].Low, 8);
    EXPECT_EQ(rows[1].High, 12);
    EXPECT_EQ(rows[1].Volume, 5);
}

TEST(HourlyAggregation, LastHourClosesAtMidnightOfNextDayAndZeroVolumeDropped)
{
    // The 22 o'clock bar has no volume and disappears. The trade at 23:30 belongs to the hour
    // ending at midnight, so its bar carries the date of 1 February.
    const TradeList trades{trade(Jan31, QTime(22, 10), 10, 0), trade(Jan31, QTime(23, 30), 11, 4)};
    const std::vector<TReszvenyData> rows = AggregateHourly(trades);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Date, stamp(QDate(2011, 2, 1), 0, 0));
    // Six fields, each followed by a semicolon, the last one included.
    EXPECT_EQ(BarRowText(rows[0]).count(u';'), 6);
}

TEST(DailyRow, BuiltFromTodaysTriples)
{
    const QStringList triples{"40546,4", "1234,50", "100", "40546,5", "1240", "50", "40546,6", "1220", "25"};
    // The day number loses its fraction, and the open keeps its text with the trailing zero. The
    // last price and the low are both 1220, the high is 1240, and the volume is 100 + 50 + 25 =
    // 175.
    EXPECT_EQ(DailyRowText(triples), QStringLiteral("40546;1234,50;1220;1220;1240;175"));
    // No trades give an empty text and not a row of zeros, while a price that cannot be read
    // raises.
    EXPECT_TRUE(DailyRowText({}).isEmpty());
    EXPECT_THROW(DailyRowText({"40546,4", "x", "1"}), ConvertError);
}

// Two dates and whether they must fall into the same group. Period 8 groups by week and 9 by
// month.
struct KeyCase
{
    QDate a;
    QDate b;
    int period;
    bool same;
};

class PeriodKeys : public testing::TestWithParam<KeyCase>
{
};

TEST_P(PeriodKeys, SameGroupOrNot)
{
    const KeyCase &c = GetParam();
    // Only the equality of two keys is tested, so the way a key is made up may change as long as
    // it separates the same groups.
    const int ka = PeriodKey(int(DayNumber::fromDate(c.a)), c.period);
    const int kb = PeriodKey(int(DayNumber::fromDate(c.b)), c.period);
    EXPECT_EQ(ka == kb, c.same) << c.a.toString(Qt::ISODate).toStdString() << " "
                                << c.b.toString(Qt::ISODate).toStdString();
}

// The keys need more than a week or month number. 4 January 2011 and 3 January 2012 are both in
// ISO week 1, and the two 15ths of January share their month. The calendar year alone does not
// help for weeks either, since 29 December 2014 and 2 January 2015 are in the same one.
INSTANTIATE_TEST_SUITE_P(WeeksAndMonths, PeriodKeys,
                         testing::Values(KeyCase{QDate(2011, 1, 3), QDate(2011, 1, 7), 8, true},
                                         KeyCase{QDate(2011, 1, 7), QDate(2011, 1, 10), 8, false},
                                         // The week around New Year stays one week.
                                         KeyCase{QDate(2014, 12, 29), QDate(2015, 1, 2), 8, true},
                                         KeyCase{QDate(2010, 12, 31), QDate(2011, 1, 1), 8, true},
                                         // Two bars a year apart are never merged.
                                         KeyCase{QDate(2011, 1, 4), QDate(2012, 1, 3), 8, false},
                                         KeyCase{QDate(2011, 1, 1), QDate(2011, 1, 31), 9, true},
                                         KeyCase{QDate(2011, 1, 31), QDate(2011, 2, 1), 9, false},
                                         KeyCase{QDate(2011, 1, 15), QDate(2012, 1, 15), 9, false}));

TEST(PeriodKeys, OtherPeriodsGiveMinusOne)
{
    // Codes other than week and month all share the result -1, so it cannot be used to tell one
    // day from another.
    for (int period : {0, 1, 5, 6, 7, 10})
        EXPECT_EQ(PeriodKey(40546, period), -1) << period;
}

// The second argument is the number of bars and not of calendar days: ten weekday bars from Monday
// 3 January reach Friday 14 January. Lows fall and highs rise by 1 per bar, so a group's extremes
// come from its last bar.
TDataList dailyBars(QDate from, int days, bool weekdaysOnly)
{
    TDataList bars;
    for (QDate d = from; bars.count() < days; d = d.addDays(1)) {
        // Qt counts Monday as 1, so 6 and 7 are the weekend. Skipped days add no bar and therefore
        // do not use up the count.
        if (weekdaysOnly && d.dayOfWeek() > 5)
            continue;
        const double i = double(bars.count());
        bars.AddData({.Date = DayNumber::fromDate(d),
                      .Low = 90 - i,
                      .High = 110 + i,
                      .Open = 100 + i,
                      .Close = 101 + i,
                      .Volume = 10});
    }
    return bars;
}

TEST(WeekMonthGroups, TwoIsoWeeksGiveTwoFridayBars)
{
    const TDataList daily = dailyBars(QDate(2011, 1, 3), 10, true);
    const WeekMonthGroups g = GroupWeeksMonths(daily, 8, 0);
    ASSERT_EQ(g.bars.count(), 2);
    // A group is dated with its last daily bar, here the Friday, and not with the start of the
    // week.
    EXPECT_EQ(g.bars.GetDate(0), DayNumber::fromDate(QDate(2011, 1, 7)));
    EXPECT_EQ(g.bars.GetDate(1), DayNumber::fromDate(QDate(2011, 1, 14)));
    // The second week holds bars 5 to 9. Its open is 100 + 5 = 105 from the first, its close 101 +
    // 9 = 110 from the last, its low 90 - 9 = 81 and its high 110 + 9 = 119.
    EXPECT_EQ(g.bars.GetOpen(1), 105);
    EXPECT_EQ(g.bars.GetClose(1), 110);
    EXPECT_EQ(g.bars.GetLow(1), 81);
    EXPECT_EQ(g.bars.GetHigh(1), 119);
    EXPECT_EQ(g.bars.GetVolume(0), 50);
    EXPECT_EQ(g.seriesCount, 2);
    // Series counts groups whose last daily bar lies after the first shown one.
    EXPECT_EQ(GroupWeeksMonths(daily, 8, 4).seriesCount, 1);
    // Bar 4 is the Friday that ends the first week, so nothing of that week lies after it and one
    // group is left. Starting from Thursday, bar 3, the Friday still lies after it and both weeks
    // count.
    EXPECT_EQ(GroupWeeksMonths(daily, 8, 3).seriesCount, 2);
}

TEST(WeekMonthGroups, MonthsAndYearApart)
{
    const auto day = [](int y, int m, int d) { return DayNumber::fromDate(QDate(y, m, d)); };
    TDataList daily;
    daily.AddData({.Date = day(2011, 1, 1), .Low = 1, .High = 5, .Open = 1, .Close = 2, .Volume = 1});
    daily.AddData({.Date = day(2011, 1, 31), .Low = 0, .High = 3, .Open = 2, .Close = 3, .Volume = 1});
    daily.AddData({.Date = day(2012, 1, 15), .Low = 4, .High = 4, .Open = 4, .Close = 4, .Volume = 1});
    const WeekMonthGroups g = GroupWeeksMonths(daily, 9, 0);
    // The first two days share January 2011. January 2012 has the same month number but must stay
    // a bar of its own.
    ASSERT_EQ(g.bars.count(), 2);
    EXPECT_EQ(g.bars.GetDate(0), DayNumber::fromDate(QDate(2011, 1, 31)));
    EXPECT_EQ(g.bars.GetOpen(0), 1);
    EXPECT_EQ(g.bars.GetClose(0), 3);
    // The low comes from the second day and the high from the first, so the extremes are taken
    // over the whole group, while open and close come from its ends.
    EXPECT_EQ(g.bars.GetLow(0), 0);
    EXPECT_EQ(g.bars.GetHigh(0), 5);
    EXPECT_TRUE(GroupWeeksMonths(TDataList(), 9, 0).bars.isEmpty());
}

} // namespace
