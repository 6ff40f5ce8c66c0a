#include "charts/GrafFrissThread.h"

#include "core/Reszveny.h"
#include "dataservice/IntradayTrades.h"
#include "platform/DayNumber.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// The weekday matters to the weekly test: one day back is Monday of the same week and six days on
// is the next Monday.
const QDate Day(2024, 3, 12); // a Tuesday

// Combines day and time into the single number used as a bar's stamp; the time is written as
// h:mm:ss.
double at(QDate day, const char *time)
{
    return DayNumber::fromDateTime(day, QTime::fromString(QLatin1String(time), u"h:mm:ss"));
}

// Supplies the period and instrument the worker asks for and counts the update calls, so a test
// can tell one update per refresh from one per trade, or none.
class ChartStandIn : public GrafFrissChart
{
public:
    int period = 2;
    TReszveny instrument;
    int updates = 0;

    int refreshPeriod() const override { return period; }
    TReszveny &refreshInstrument() override { return instrument; }
    void UpdateSeries() override { ++updates; }
};

// A chart of instrument 7 fed by a real trade list; the computer's date and the server's today are set by
// the test.
class LiveMerge : public testing::Test
{
protected:
    void SetUp() override
    {
        // The worker reads the feed through this callback at each Refresh, starting at the index
        // it asks for; generation is passed on untouched.
        worker.setTradeSource([this](QStringList &lines, int from, quint32 *generation) {
            feed.KoteslistGet2(lines, from, generation);
        });
        // The lambdas read the members when called, so a test changes the date simply by assigning
        // to today.
        worker.setDaySources([this] { return today; }, [this] { return referenceDay; });
        // Trades of any other instrument number must leave the bars alone.
        worker.Instrument.Id = 7;
    }

    // The chart's newest bars at x 98, 99, ... of 100 counted by the service.
    void loadBars(int period, std::initializer_list<TReszvenyData> bars)
    {
        chart.period = period;
        TReszveny &r = chart.instrument;
        for (const TReszvenyData &b : bars)
            r.DataList.AddData(b);
        // The service counts 100 bars although only a few are loaded: with two bars the x values
        // are 98 and 99.
        r.Count = 100;
        r.LoadedCount = r.SeriesCount = qint32(bars.size());
        r.XValueList.addRange(r.Count - r.LoadedCount, r.LoadedCount);
        // Has to follow the filling of DataList, since it takes the newest bar from there.
        r.takeLastBar();
        worker.SetEndDay(referenceDay);
    }

    void trade(QDate day, const char *time, int id, const char *price, const char *volume)
    {
        // The first trade of a test reads like 1;2024.03.12 10:04:30;7;11;5, that is number,
        // stamp, instrument, price and volume. Prices are text because fractions carry a decimal
        // comma.
        const QString line = QStringLiteral("%1;%2 %3;%4;%5;%6\n")
                                 .arg(++seq)
                                 .arg(day.toString(u"yyyy.MM.dd"), QLatin1String(time))
                                 .arg(id)
                                 .arg(QLatin1String(price), QLatin1String(volume));
        ASSERT_EQ(feed.HandleReply(line), IntradayTrades::Reply::Trades);
    }

    // The index counts loaded bars from 0; it is not the bar's x value.
    void expectBar(qsizetype i, const TReszvenyData &b) const
    {
        const TDataList &d = chart.instrument.DataList;
        EXPECT_DOUBLE_EQ(d.GetDate(i), b.Date) << i;
        EXPECT_DOUBLE_EQ(d.GetOpen(i), b.Open) << i;
        EXPECT_DOUBLE_EQ(d.GetClose(i), b.Close) << i;
        EXPECT_DOUBLE_EQ(d.GetLow(i), b.Low) << i;
        EXPECT_DOUBLE_EQ(d.GetHigh(i), b.High) << i;
        EXPECT_DOUBLE_EQ(d.GetVolume(i), b.Volume) << i;
    }

    // Bars, x values and LoadedCount must stay equally long, and x must end at Count - 1. With
    // Count 101 and three loaded bars the values are 98, 99 and 100.
    void expectXRule() const
    {
        const TReszveny &r = chart.instrument;
        ASSERT_EQ(r.DataList.count(), r.LoadedCount);
        ASSERT_EQ(r.XValueList.count(), r.LoadedCount);
        for (qsizetype i = 0; i < r.LoadedCount; ++i)
            EXPECT_EQ(r.XValueList.GetValue(i), r.Count - r.LoadedCount + i) << i;
    }

    // The worker refers to the chart and reads the feed, so both are declared before it and
    // destroyed after it.
    IntradayTrades feed;
    ChartStandIn chart;
    TGrafFrissThread worker{chart};
    int today = int(DayNumber::fromDate(Day));
    // Initialized from today, so it must be declared after it; it then stays put when a test moves
    // today.
    int referenceDay = today;
    int seq = 0;
};

// Intraday periods: a trade inside the newest bar's interval merges into it, one past it starts a new bar.
struct IntradayCase
{
    // In the cases below, code 1 has bars of one minute, 2 of five minutes and 6 of an hour.
    int period;
    const char *newest;    // stamp of the newest bar (end of its interval)
    const char *inside;    // a trade inside that interval
    const char *next;      // a trade in the next interval
    const char *nextStamp; // the stamp of the bar it starts
};

class IntradayMerge : public LiveMerge, public testing::WithParamInterface<IntradayCase>
{
};

TEST_P(IntradayMerge, MergesIntoTheNewestBarThenStartsTheNext)
{
    const IntradayCase &c = GetParam();
    loadBars(
        c.period,
        {{.Date = at(Day, "9:00:00"), .Low = 9, .High = 10, .Open = 9, .Close = 9.5, .Volume = 50},
         {.Date = at(Day, c.newest), .Low = 9.5, .High = 10.8, .Open = 10, .Close = 10.5, .Volume = 100}});

    // The first trade lifts the high to 11 and the volume to 105; the second lowers the low to
    // 9.25, becomes the close and brings the volume to 107. The open stays 10.
    trade(Day, c.inside, 7, "11", "5");
    trade(Day, c.inside, 7, "9,25", "2");
    worker.Refresh();
    expectBar(1,
              {.Date = at(Day, c.newest), .Low = 9.25, .High = 11, .Open = 10, .Close = 9.25, .Volume = 107});
    EXPECT_EQ(chart.instrument.Count, 100);
    // Counts the trades read so far, so the next refresh does not add them again.
    EXPECT_EQ(chart.instrument.TradePos, 2);
    // Two trades in one refresh cause one update.
    EXPECT_EQ(chart.updates, 1);

    trade(Day, c.next, 7, "12", "3");
    worker.Refresh();
    // A trade of the next interval must leave the finished bar as it was.
    expectBar(1,
              {.Date = at(Day, c.newest), .Low = 9.25, .High = 11, .Open = 10, .Close = 9.25, .Volume = 107});
    expectBar(2, {.Date = at(Day, c.nextStamp), .Low = 12, .High = 12, .Open = 12, .Close = 12, .Volume = 3});
    EXPECT_EQ(chart.instrument.Count, 101);
    EXPECT_EQ(chart.instrument.PrevCount, 100);
    EXPECT_EQ(chart.instrument.SeriesCount, 3);
    EXPECT_EQ(chart.instrument.TradePos, 3);
    expectXRule();

    trade(Day, c.next, 7, "13", "1");
    worker.Refresh();
    // The bar started by the previous refresh is now the newest and takes further trades: volume 3
    // + 1, open still 12.
    expectBar(2, {.Date = at(Day, c.nextStamp), .Low = 12, .High = 13, .Open = 12, .Close = 13, .Volume = 4});
    EXPECT_EQ(chart.instrument.Count, 101);
}

INSTANTIATE_TEST_SUITE_P(Periods, IntradayMerge,
                         testing::Values(IntradayCase{1, "10:05:00", "10:04:30", "10:05:10", "10:06:00"},
                                         IntradayCase{2, "10:05:00", "10:03:20", "10:07:00", "10:10:00"},
                                         IntradayCase{6, "11:00:00", "10:30:00", "11:10:00", "12:00:00"}));

TEST_F(LiveMerge, SeveralNewIntervalsInOneRunAppendInOrder)
{
    loadBars(2, {{.Date = at(Day, "10:05:00"), .Low = 10, .High = 10, .Open = 10, .Close = 10, .Volume = 1}});
    trade(Day, "10:04:00", 7, "11", "1");
    trade(Day, "10:06:00", 7, "12", "2");
    // 10:21 belongs to the bar stamped 10:25. The intervals ending at 10:15 and 10:20 had no
    // trades and get no bars.
    trade(Day, "10:21:00", 7, "13", "3");
    worker.Refresh();
    ASSERT_EQ(chart.instrument.LoadedCount, 3);
    expectBar(0, {.Date = at(Day, "10:05:00"), .Low = 10, .High = 11, .Open = 10, .Close = 11, .Volume = 2});
    expectBar(1, {.Date = at(Day, "10:10:00"), .Low = 12, .High = 12, .Open = 12, .Close = 12, .Volume = 2});
    expectBar(2, {.Date = at(Day, "10:25:00"), .Low = 13, .High = 13, .Open = 13, .Close = 13, .Volume = 3});
    EXPECT_EQ(chart.updates, 1);
    expectXRule();
}

TEST_F(LiveMerge, OtherInstrumentsAdvanceTheTradePositionOnly)
{
    loadBars(2, {{.Date = at(Day, "10:05:00"), .Low = 10, .High = 10, .Open = 10, .Close = 10, .Volume = 1}});
    trade(Day, "10:04:00", 8, "11", "1");
    trade(Day, "10:07:00", 9, "12", "2");
    worker.Refresh();
    EXPECT_EQ(chart.instrument.TradePos, 2);
    EXPECT_EQ(chart.instrument.LoadedCount, 1);
    expectBar(0, {.Date = at(Day, "10:05:00"), .Low = 10, .High = 10, .Open = 10, .Close = 10, .Volume = 1});
    // Nothing visible changed, so the chart is not asked to update.
    EXPECT_EQ(chart.updates, 0);
}

TEST_F(LiveMerge, MinuteChartOfYesterdayStartsTodayWithANewBar)
{
    const QDate yesterday = Day.addDays(-1);
    loadBars(
        1,
        {{.Date = at(yesterday, "17:00:00"), .Low = 10, .High = 10, .Open = 10, .Close = 10, .Volume = 1}});
    trade(Day, "9:00:30", 7, "11", "4");
    trade(Day, "9:01:30", 7, "12", "5");
    worker.Refresh();
    ASSERT_EQ(chart.instrument.LoadedCount, 3);
    expectBar(
        0, {.Date = at(yesterday, "17:00:00"), .Low = 10, .High = 10, .Open = 10, .Close = 10, .Volume = 1});
    expectBar(1, {.Date = at(Day, "9:01:00"), .Low = 11, .High = 11, .Open = 11, .Close = 11, .Volume = 4});
    expectBar(2, {.Date = at(Day, "9:02:00"), .Low = 12, .High = 12, .Open = 12, .Close = 12, .Volume = 5});
    EXPECT_EQ(worker.EndDay(), today);
}

// The trade list is emptied at the start of a new trading day: the refresh reads it from index 0 again. The
// server's today stays the day of the login.
TEST_F(LiveMerge, EmptiedTradeListIsReadFromTheStart)
{
    loadBars(1, {{.Date = at(Day, "17:00:00"), .Low = 10, .High = 10, .Open = 10, .Close = 10, .Volume = 1}});
    trade(Day, "16:59:10", 7, "11", "1");
    trade(Day, "16:59:20", 7, "11", "1");
    trade(Day, "16:59:30", 7, "11", "1");
    worker.Refresh();
    EXPECT_EQ(chart.instrument.TradePos, 3);

    const QDate next = Day.addDays(1);
    today = int(DayNumber::fromDate(next));
    // This reply empties the feed. The stored position 3 would lie beyond the single trade added
    // next, so that trade is seen only if reading restarts at 0.
    feed.HandleReply(u"ERR09: Nincs még napon belüli adat!");
    trade(next, "9:00:10", 7, "20", "7");
    worker.Refresh();
    // One trade read from the start, not a fourth one added to the old three.
    EXPECT_EQ(chart.instrument.TradePos, 1);
    ASSERT_EQ(chart.instrument.LoadedCount, 2);
    expectBar(0, {.Date = at(Day, "17:00:00"), .Low = 10, .High = 11, .Open = 10, .Close = 11, .Volume = 4});
    expectBar(1, {.Date = at(next, "9:01:00"), .Low = 20, .High = 20, .Open = 20, .Close = 20, .Volume = 7});
    // The reference day was not moved, so the end day has to follow the computer's date.
    EXPECT_EQ(worker.EndDay(), today);

    trade(next, "9:00:40", 7, "21", "1");
    worker.Refresh();
    EXPECT_EQ(chart.instrument.TradePos, 2);
    expectBar(1, {.Date = at(next, "9:01:00"), .Low = 20, .High = 21, .Open = 20, .Close = 21, .Volume = 8});
}

TEST_F(LiveMerge, DailyBarStartsAtTheFirstTradeAndKeepsTheDaysVolume)
{
    // Daily bars are stamped with the whole day number, without a time.
    const double yesterday = DayNumber::fromDate(Day.addDays(-1));
    loadBars(7, {{.Date = yesterday, .Low = 7, .High = 10, .Open = 8, .Close = 9, .Volume = 500}});
    trade(Day, "9:00:00", 7, "10", "5");
    trade(Day, "9:30:00", 7, "9", "5");
    worker.Refresh();
    ASSERT_EQ(chart.instrument.LoadedCount, 2);
    // The new day's open is its first trade, 10, and its volume is 5 + 5; nothing carries over
    // from yesterday's 500.
    expectBar(1, {.Date = double(today), .Low = 9, .High = 10, .Open = 10, .Close = 9, .Volume = 10});

    trade(Day, "10:00:00", 7, "12", "3");
    worker.Refresh();
    ASSERT_EQ(chart.instrument.LoadedCount, 2);
    expectBar(1, {.Date = double(today), .Low = 9, .High = 12, .Open = 10, .Close = 12, .Volume = 13});
    EXPECT_EQ(chart.updates, 2);

    // Past midnight the program keeps running: the next day's first trade starts the next bar.
    const QDate next = Day.addDays(1);
    today = int(DayNumber::fromDate(next));
    trade(next, "9:00:00", 7, "14", "2");
    worker.Refresh();
    ASSERT_EQ(chart.instrument.LoadedCount, 3);
    expectBar(1, {.Date = double(today - 1), .Low = 9, .High = 12, .Open = 10, .Close = 12, .Volume = 13});
    expectBar(2, {.Date = double(today), .Low = 14, .High = 14, .Open = 14, .Close = 14, .Volume = 2});
    expectXRule();
}

TEST_F(LiveMerge, DailyChartAheadOfTheComputersDateMergesNothing)
{
    // The newest bar is dated tomorrow, so a trade of today belongs neither to it nor after it.
    loadBars(7, {{.Date = double(today + 1), .Low = 7, .High = 10, .Open = 8, .Close = 9, .Volume = 500}});
    trade(Day, "9:00:00", 7, "10", "5");
    worker.Refresh();
    expectBar(0, {.Date = double(today + 1), .Low = 7, .High = 10, .Open = 8, .Close = 9, .Volume = 500});
    EXPECT_EQ(chart.instrument.LastVolume, 500);
    EXPECT_EQ(chart.updates, 0);
}

TEST_F(LiveMerge, WeeklyBarGrowsWithinItsWeekAndANewWeekAppends)
{
    const double monday = DayNumber::fromDate(Day.addDays(-1));
    loadBars(8, {{.Date = monday, .Low = 7, .High = 10, .Open = 8, .Close = 9, .Volume = 500}});
    trade(Day, "9:00:00", 7, "11", "5");
    trade(Day, "9:30:00", 7, "6", "5");
    worker.Refresh();
    ASSERT_EQ(chart.instrument.LoadedCount, 1);
    // The bar keeps Monday's stamp and its open, while Tuesday's trades widen it to 6..11 and add
    // 10 to the volume of 500.
    expectBar(0, {.Date = monday, .Low = 6, .High = 11, .Open = 8, .Close = 6, .Volume = 510});

    const QDate nextMonday = Day.addDays(6);
    today = int(DayNumber::fromDate(nextMonday));
    trade(nextMonday, "9:00:00", 7, "7", "4");
    worker.Refresh();
    ASSERT_EQ(chart.instrument.LoadedCount, 2);
    expectBar(1, {.Date = double(today), .Low = 7, .High = 7, .Open = 7, .Close = 7, .Volume = 4});
}

TEST_F(LiveMerge, TickChartAppendsOneBarPerTrade)
{
    // Tick bars carry only a close and a volume; low, high and open stay 0.
    loadBars(0, {{.Date = at(Day, "10:00:00"), .Low = 0, .High = 0, .Open = 0, .Close = 10, .Volume = 1}});
    trade(Day, "10:00:01", 7, "11", "2");
    // The same second as the trade before, yet it gets a bar of its own: equal stamps do not merge
    // here.
    trade(Day, "10:00:01", 7, "12", "3");
    worker.Refresh();
    ASSERT_EQ(chart.instrument.LoadedCount, 3);
    expectBar(1, {.Date = at(Day, "10:00:01"), .Low = 0, .High = 0, .Open = 0, .Close = 11, .Volume = 2});
    expectBar(2, {.Date = at(Day, "10:00:01"), .Low = 0, .High = 0, .Open = 0, .Close = 12, .Volume = 3});
    EXPECT_EQ(chart.instrument.Count, 102);
    expectXRule();
}

// The feed keeps no line the merge could not read, so a bad trade line never stops the live chart.
TEST_F(LiveMerge, BadTradeLineNeverReachesTheChart)
{
    loadBars(2, {{.Date = at(Day, "10:05:00"), .Low = 10, .High = 10, .Open = 10, .Close = 10, .Volume = 1}});
    // The instrument number x7 cannot be read. The reply as a whole still counts as trades, but
    // the line is not kept, so the position stays 0 after the refresh.
    ASSERT_EQ(feed.HandleReply(u"1;2024.03.12 10:04:00;x7;11;1\n"), IntradayTrades::Reply::Trades);
    EXPECT_NO_THROW(worker.Refresh());
    EXPECT_EQ(chart.instrument.TradePos, 0);
    expectBar(0, {.Date = at(Day, "10:05:00"), .Low = 10, .High = 10, .Open = 10, .Close = 10, .Volume = 1});

    // The helper numbers this trade 1, the same as the dropped line, and it is still accepted: the
    // volume becomes 1 + 2.
    trade(Day, "10:04:30", 7, "12", "2");
    worker.Refresh();
    expectBar(0, {.Date = at(Day, "10:05:00"), .Low = 10, .High = 12, .Open = 10, .Close = 12, .Volume = 3});
}

} // namespace
