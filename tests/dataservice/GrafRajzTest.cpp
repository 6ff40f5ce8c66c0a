#include "dataservice/GrafRajz.h"

#include "StandinService.h"
#include "core/Reszveny.h"
#include "dataservice/GrafRajzView.h"
#include "dataservice/HttpConn.h"
#include "platform/DayNumber.h"
#include "platform/HunFormat.h"
#include "support/DialogDriver.h"

#include <QDate>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <set>

namespace {

// The chart side of a load, as the chart view will give it.
class ChartStandIn : public GrafRajzView
{
public:
    // Selects how rows are read and grouped: here 7 goes with daily rows, 8 with daily rows
    // regrouped by week, 4 with quarter hours and 0 with single ticks. It must fit the type sent
    // in the request.
    int period = 7;
    TReszveny instrument;
    bool zoomed = false;
    int undoZooms = 0;
    int repaints = 0;
    int callbacks = 0;

    int loaderPeriod() const override { return period; }
    TReszveny &loaderInstrument() override { return instrument; }
    bool isMainChartZoomed() const override { return zoomed; }
    // Clears the flag as well as counting, so the chart reads as unzoomed afterwards and a second
    // undo in the same load would show up as a count of 2.
    void undoMainChartZoom() override
    {
        ++undoZooms;
        zoomed = false;
    }
    void repaintMainChart() override { ++repaints; }
    void OnGrafRajz() override { ++callbacks; }
};

// Builds the form body both for sending and for comparing with what the service received. The end
// date gets 23:59:59 so that its whole day lies inside the range, while the start date begins at
// midnight.
QByteArray historyBody(int id, const char *type, QDate from, QDate to)
{
    return "id=" + QByteArray::number(id) + "&type=" + type +
           "&from=" + from.toString(u"yyyy-MM-dd").toUtf8() + "&to=" + to.toString(u"yyyy-MM-dd").toUtf8() +
           " 23:59:59&prog=quorvel";
}

class GrafRajzLoad : public testing::Test
{
protected:
    // A fatal assertion here keeps the test body from running without a service or a session. Id
    // 10 must match the id in the request body and the instrument field of the fixed trade lines.
    void SetUp() override
    {
        ASSERT_TRUE(service.isRunning());
        ASSERT_TRUE(LogInAsDemo(conn, service));
        chart.instrument.InstData.Id = 10;
    }
    // Clears the shared pointer while conn still exists, so nothing can reach the connection
    // through it once the fixture's members are destroyed.
    void TearDown() override { HttpConn = nullptr; }

    // True needs both steps: a failed download short-circuits, so AddFresh never runs on a refused
    // reply. TradePos goes back to 0 first, which makes the trades of today count from the
    // beginning again on a reload. It is reset even when the load then fails, so a snapshot
    // compared after a failure must itself have ended at 0.
    bool load(int period, const char *type, QDate from, QDate to)
    {
        chart.period = period;
        chart.instrument.TradePos = 0;
        loader.setChart(&chart, int(DayNumber::fromDate(to)));
        loader.SetOnLoaded(&chart);
        return loader.LoadHttpAdatok(QStringLiteral("getdata.php"), historyBody(10, type, from, to)) &&
               loader.AddFresh();
    }

    // The X values number the loaded bars as the tail of the full history, ending at Count - 1.
    // With Count 120 and LoadedCount 2 they are 118 and 119. With nothing loaded both lists must
    // be empty and the loop is skipped. The fatal assertions end this helper, not the calling
    // test.
    void expectXRule() const
    {
        const TReszveny &r = chart.instrument;
        ASSERT_EQ(r.DataList.count(), r.LoadedCount);
        ASSERT_EQ(r.XValueList.count(), r.LoadedCount);
        for (qsizetype i = 0; i < r.LoadedCount; ++i)
            ASSERT_EQ(r.XValueList.GetValue(i), r.Count - r.LoadedCount + i) << i;
        EXPECT_LE(r.SeriesCount, r.LoadedCount);
    }

    // Declaration order matters, as members are destroyed in reverse: the loader goes before the
    // chart it was given a pointer to, and the connection before the service it talks to.
    StandinService service{
        {QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--speed"), QStringLiteral("0")}};
    THttpConn conn;
    ChartStandIn chart;
    TGrafRajz loader;
    const QDate day = QDate::currentDate();
};

TEST_F(GrafRajzLoad, DailyLoadFillsBarsAndCallsBack)
{
    ASSERT_TRUE(load(7, "daily", day.addMonths(-6), day.addDays(-1)));
    const TReszveny &r = chart.instrument;
    // Six months hold about 126 weekdays, so 100 leaves room for holidays.
    EXPECT_GT(r.LoadedCount, 100);
    expectXRule();
    EXPECT_EQ(r.LastClose, r.DataList.GetClose(r.LoadedCount - 1));
    EXPECT_LE(r.LastDate, DayNumber::fromDate(day.addDays(-1)));
    // Yesterday need not be a trading day. On a Monday the newest bar is normally Friday's, three
    // days back, so the test accepts a last bar from yesterday back to six days ago.
    EXPECT_GT(r.LastDate, DayNumber::fromDate(day.addDays(-7)));
    EXPECT_TRUE(r.Loaded);
    EXPECT_EQ(chart.callbacks, 1);
    EXPECT_EQ(chart.repaints, 1);
    EXPECT_EQ(service.bodiesOf(QStringLiteral("getdata.php")).value(0),
              historyBody(10, "daily", day.addMonths(-6), day.addDays(-1)));

    // A reload of a zoomed chart undoes the zoom first.
    chart.zoomed = true;
    ASSERT_TRUE(load(7, "daily", day.addMonths(-6), day.addDays(-1)));
    EXPECT_EQ(chart.undoZooms, 1);
    EXPECT_EQ(chart.callbacks, 2);
}

TEST_F(GrafRajzLoad, QuarterHourAndTickLoads)
{
    ASSERT_TRUE(load(4, "15", day.addDays(-3), day.addDays(-1)));
    expectXRule();
    ASSERT_GT(chart.instrument.LoadedCount, 0);
    // Quarter-hour stamps must fall on whole multiples of 900,000 ms: 10:15 is 36,900,000 ms into
    // the day, which is 41 quarters exactly. First and last bar are both checked.
    for (double date : {chart.instrument.DataList.GetDate(0), chart.instrument.LastDate})
        EXPECT_EQ(DayNumber::toMsecs(date) % (15 * 60'000), 0);

    ASSERT_TRUE(load(0, "intraday", day.addDays(-1), day.addDays(-1)));
    expectXRule();
    const TReszveny &r = chart.instrument;
    ASSERT_GT(r.LoadedCount, 10);
    // A tick has one price, which is stored as the close; the open stays 0.
    EXPECT_EQ(r.DataList.GetOpen(0), 0);
    EXPECT_GT(r.DataList.GetClose(0), 0);
    EXPECT_LE(DayNumber::dayOf(r.LastDate), int(DayNumber::fromDate(day.addDays(-1))));
}

TEST_F(GrafRajzLoad, WeeklyLoadRegroupsUnderTheWeekCount)
{
    // The request still asks for daily rows; the grouping into weeks happens on the loading side,
    // and the total comes from a second page.
    ASSERT_TRUE(load(8, "daily", day.addYears(-1), day.addDays(-1)));
    const TReszveny &r = chart.instrument;
    expectXRule();
    int weeks = 0;
    // Asks the page directly for the week total, so the expected Count does not rest on the
    // loader's own request.
    ASSERT_TRUE(conn.PostForCode(QStringLiteral("weeks.php"), "id=10&prog=quorvel", weeks));
    EXPECT_EQ(r.Count, weeks);
    EXPECT_GE(r.LoadedCount, 50);
    std::set<int> keys;
    for (qsizetype i = 0; i < r.LoadedCount; ++i) {
        int isoYear = 0;
        // The ISO year must go with the week number, since the days around New Year can belong to
        // the neighbouring year: 30 December 2024 is week 1 of 2025 and gives key 202501. As many
        // distinct keys as bars means no two bars share a week.
        const int week = DayNumber::toDate(r.DataList.GetDate(i)).weekNumber(&isoYear);
        keys.insert(isoYear * 100 + week);
    }
    EXPECT_EQ(qsizetype(keys.size()), r.LoadedCount);

    // A failed "weeks.php" keeps the header's count and still regroups.
    ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=weeks.php&status=500&count=1"));
    ASSERT_TRUE(load(8, "daily", day.addYears(-1), day.addDays(-1)));
    expectXRule();
    // The header counts daily rows, so falling back to it must give a different figure from the
    // week total. It is kept below as the expected value for the next bad answer.
    EXPECT_NE(chart.instrument.Count, weeks);
    EXPECT_GE(chart.instrument.LoadedCount, 50);
    const int headerCount = chart.instrument.Count;

    // A week count beyond what the counts can hold is no count.
    ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=weeks.php&error=WEEKS:2147483647&count=1"));
    // 2147483647 still fits an int, so parsing alone would not refuse it. Ending with the same
    // Count as after the status 500 shows that the header's figure was kept.
    ASSERT_TRUE(load(8, "daily", day.addYears(-1), day.addDays(-1)));
    expectXRule();
    EXPECT_EQ(chart.instrument.Count, headerCount);
}

// Everything a failed load must leave as it was.
struct BarsSeen
{
    // Copies the closes, so a later load cannot change the snapshot. It reads the first X value,
    // so take it after a load that gave bars. Equality compares the doubles exactly, which is
    // right for values that must not have been touched.
    explicit BarsSeen(const TReszveny &r)
        : count(r.Count), loadedCount(r.LoadedCount), seriesCount(r.SeriesCount), tradePos(r.TradePos),
          lastClose(r.LastClose), closes(r.DataList.closes().begin(), r.DataList.closes().end()),
          firstX(r.XValueList.GetValue(0))
    {}
    bool operator==(const BarsSeen &) const = default;

    qint32 count, loadedCount, seriesCount, tradePos;
    double lastClose;
    std::vector<double> closes;
    qint32 firstX;
};

// A reply the service broke off or garbled: one message for a bad download, and the bars of the last good
// load stay as they were.
TEST_F(GrafRajzLoad, BadReplyShowsOneMessageAndLeavesTheBarsAsTheyWere)
{
    const QDate from = day.addMonths(-6), to = day.addDays(-1);
    ASSERT_TRUE(load(7, "daily", from, to));
    const BarsSeen before(chart.instrument);
    const QString bad = QStringLiteral("Hiba a letöltött adatokban!\r");
    // The texts are prefixes, because the real messages may go on to quote a row. In the truncate
    // case the header still announces the full number of rows, which equals the count of the first
    // load since the range is the same.
    const std::pair<QByteArray, QString> cases[] = {
        {"malformed=2026.13.01;1;1;1;1;1&at=8", bad + QStringLiteral("MyStrToDate: ")},
        {"malformed=2026.01.05;100;101&at=6",
         bad + QStringLiteral("A sor hiányos: 6 mezőből csak 3 érkezett.")},
        {"malformed=1&at=2", bad + QStringLiteral("Hibás darabszám a válasz fejlécében.")},
        {"cut=4", bad + QStringLiteral("A válasz félbeszakadt, az utolsó sora csonka.")},
        {"cut=40", bad + QStringLiteral("A válasz félbeszakadt, az utolsó sora csonka.")},
        {"truncate=5",
         bad + QStringLiteral("A fejléc %1 sort jelez, de csak 5 érkezett.").arg(before.loadedCount)},
        {"error=OK", bad + QStringLiteral("A válasz fejléce hiányos.\r(sor: 'OK')")},
    };
    for (const auto &[fault, message] : cases) {
        ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=getdata.php&count=1&" + fault));
        // A new driver for each case starts with an empty message list, so the size of 1 counts
        // this load's dialogs alone.
        DialogDriver driver;
        EXPECT_FALSE(load(7, "daily", from, to)) << fault.constData();
        ASSERT_EQ(driver.messages.size(), 1) << fault.constData();
        EXPECT_TRUE(driver.messages[0].startsWith(message))
            << fault.constData() << ": " << driver.messages[0].toStdString();
        // A broken reply must stay distinguishable from a valid one that holds no bars, although
        // load returns false for both.
        EXPECT_FALSE(loader.NoBarsInRange());
        EXPECT_TRUE(BarsSeen(chart.instrument) == before) << fault.constData();
        expectXRule();
        // Still the one call from the good load at the top; a failed load must not tell the chart
        // that data arrived.
        EXPECT_EQ(chart.callbacks, 1);
    }
    ASSERT_TRUE(load(7, "daily", from, to)) << "the next good reply loads";
    EXPECT_EQ(chart.callbacks, 2);
}

TEST_F(GrafRajzLoad, HttpErrorKeepsTheBarsAndAnEmptyHistoryEmptiesThem)
{
    ASSERT_TRUE(load(7, "daily", day.addMonths(-1), day.addDays(-1)));
    const BarsSeen before(chart.instrument);
    ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=getdata.php&status=500&count=1"));
    DialogDriver driver;
    EXPECT_FALSE(load(7, "daily", day.addMonths(-1), day.addDays(-1)));
    EXPECT_EQ(loader.errorText(),
              QStringLiteral("HTTP Hiba: 500\r\n\nKérem ellenőrizze az internet kapcsolatot!"));
    ASSERT_EQ(driver.messages.size(), 1);
    EXPECT_TRUE(driver.messages[0].contains(QStringLiteral("HTTP Hiba: 500")));
    EXPECT_FALSE(loader.NoBarsInRange());
    EXPECT_TRUE(BarsSeen(chart.instrument) == before);

    // A range wholly in the future is a valid reply without rows. Unlike the HTTP error above, it
    // does clear the old bars, yet it returns false and makes no callback.
    EXPECT_FALSE(load(7, "daily", day.addDays(1), day.addDays(2))) << "three zero counts";
    EXPECT_TRUE(loader.NoBarsInRange());
    EXPECT_TRUE(chart.instrument.DataList.isEmpty());
    EXPECT_EQ(chart.instrument.LoadedCount, 0);
    expectXRule();
    EXPECT_EQ(chart.callbacks, 1);
}

TEST_F(GrafRajzLoad, ServiceLineInPlaceOfTheHistoryIsShownAndERR02EndsTheSession)
{
    conn.StartWorkers(false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return conn.IsLoggedIn(); }, 10000));
    // ERR02 has to come last, because it ends the session and stops the workers that the checks
    // after the loop look at.
    for (const char *code : {"ERR09", "ERR02"}) {
        ASSERT_TRUE(
            service.control(QStringLiteral("fault"), "page=getdata.php&count=1&error=" + QByteArray(code)));
        DialogDriver driver;
        EXPECT_FALSE(load(7, "daily", day.addMonths(-1), day.addDays(-1)));
        ASSERT_EQ(driver.messages.size(), 1) << code;
        EXPECT_TRUE(driver.messages[0].contains(QLatin1String(code))) << code;
    }
    EXPECT_FALSE(conn.IsLoggedIn());
    EXPECT_FALSE(conn.WorkersRunning());
    EXPECT_TRUE(chart.instrument.DataList.isEmpty());
    EXPECT_EQ(chart.callbacks, 0);
}

TEST_F(GrafRajzLoad, TodaysTradesComeFromTheIntradayFeed)
{
    conn.StartIntra();
    QStringList held;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            conn.KoteslistGet(held);
            return !held.isEmpty();
        },
        15000));
    // The feed is stopped before the load so that it does not go on adding trades while TradePos
    // is compared with the number of lines held.
    conn.StopIntra();
    ASSERT_TRUE(load(7, "daily", day.addDays(-20), day));
    EXPECT_EQ(chart.instrument.TradePos, held.size());
    EXPECT_EQ(chart.instrument.LastDate, DayNumber::fromDate(day));
}

// Today's trade lines as the intraday feed stores them: two of instrument 10 and one of another.
QStringList todaysTrades(QDate today)
{
    // Gives the time as a day number with a decimal comma, the form in which the trade lines carry
    // it; 10:01 is the day plus 601/1440.
    const auto at = [&today](int h, int m) {
        return HunFormat::floatToStr(DayNumber::fromDateTime(today, QTime(h, m)));
    };
    // Fields run number, time, instrument, price, volume. The price of 300 for instrument 11 would
    // drag the day's low down if the filter by instrument failed.
    return {"1;" + at(10, 1) + ";10;2000;5", "2;" + at(10, 3) + ";11;300;7",
            "3;" + at(10, 20) + ";10;2010,5;3"};
}

class GrafRajzFresh : public GrafRajzLoad
{
protected:
    void SetUp() override
    {
        GrafRajzLoad::SetUp();
        // The source reads the member at every call, so a test can change the trades between two
        // loads.
        loader.setTradeSource([this](QStringList &lines) { lines = trades; });
    }

    // Counts of the same range loaded without today's trades.
    std::array<qint32, 3> countsWithoutTrades(int period, const char *type, QDate to)
    {
        const QStringList kept = trades;
        // Emptying the list for one load gives the baseline to which today's bars are added. This
        // overwrites the chart's bars, so callers load again afterwards. The check inside is
        // non-fatal because a fatal one cannot be used in a function that returns a value.
        trades.clear();
        EXPECT_TRUE(load(period, type, day.addDays(-20), to));
        trades = kept;
        const TReszveny &r = chart.instrument;
        return {r.Count, r.LoadedCount, r.SeriesCount};
    }

    QStringList trades = todaysTrades(QDate::currentDate());
};

TEST_F(GrafRajzFresh, DailyRangeReachingTodayGetsTodaysBar)
{
    // An end date past today must behave like one that is today.
    for (QDate to : {day, day.addDays(3)}) {
        const auto before = countsWithoutTrades(7, "daily", to);
        ASSERT_TRUE(load(7, "daily", day.addDays(-20), to));
        const TReszveny &r = chart.instrument;
        EXPECT_EQ(r.Count, before[0] + 1);
        EXPECT_EQ(r.LoadedCount, before[1] + 1);
        EXPECT_EQ(r.SeriesCount, before[2] + 1);
        expectXRule();
        EXPECT_EQ(r.LastDate, DayNumber::fromDate(day));
        // The two trades of instrument 10 make the bar: first price 2000, last 2010.5, volume 5 +
        // 3 = 8. TradePos is 3 because it counts lines passed over, including the one of
        // instrument 11.
        EXPECT_EQ(r.LastOpen, 2000);
        EXPECT_EQ(r.LastClose, 2010.5);
        EXPECT_EQ(r.LastLow, 2000);
        EXPECT_EQ(r.LastHigh, 2010.5);
        EXPECT_EQ(r.LastVolume, 8);
        EXPECT_EQ(r.TradePos, 3);
    }
}

TEST_F(GrafRajzFresh, RangeEndingBeforeTodayTakesNoTradesButMovesTradePos)
{
    const auto before = countsWithoutTrades(7, "daily", day.addDays(-1));
    ASSERT_TRUE(load(7, "daily", day.addDays(-20), day.addDays(-1)));
    EXPECT_EQ(chart.instrument.LoadedCount, before[1]);
    EXPECT_EQ(chart.instrument.Count, before[0]);
    // The lines count as consumed even though the range leaves no place for them.
    EXPECT_EQ(chart.instrument.TradePos, 3);
    EXPECT_LT(chart.instrument.LastDate, DayNumber::fromDate(day));
}

TEST_F(GrafRajzFresh, QuarterHourRowsOfTodayFollowTheDownloadedOnes)
{
    const auto before = countsWithoutTrades(4, "15", day);
    ASSERT_TRUE(load(4, "15", day.addDays(-20), day));
    const TReszveny &r = chart.instrument;
    EXPECT_EQ(r.LoadedCount, before[1] + 2);
    EXPECT_EQ(r.Count, before[0] + 2);
    EXPECT_EQ(r.SeriesCount, before[2] + 2);
    expectXRule();
    // A bar carries the end of its quarter: the 10:01 trade falls under 10:15 and the 10:20 trade
    // under 10:30. Volume 5 on the first shows that the 10:03 trade of the other instrument, with
    // 7, stayed out.
    EXPECT_EQ(DayNumber::toMsecs(r.DataList.GetDate(r.LoadedCount - 2)),
              DayNumber::toMsecs(DayNumber::fromDateTime(day, QTime(10, 15))));
    EXPECT_EQ(r.DataList.GetVolume(r.LoadedCount - 2), 5);
    EXPECT_EQ(DayNumber::toMsecs(r.LastDate),
              DayNumber::toMsecs(DayNumber::fromDateTime(day, QTime(10, 30))));
    EXPECT_EQ(r.LastClose, 2010.5);
}

// A trade of today that cannot be read is told once; the downloaded bars show without today's trades.
TEST_F(GrafRajzFresh, BadTradeOfTodayIsToldAndTheDownloadedBarsShow)
{
    trades << "4;" + HunFormat::floatToStr(DayNumber::fromDateTime(day, QTime(11, 0))) + ";10;kétezer;1";
    const struct
    {
        int period;
        const char *type;
        // The message names the step that met the bad line, and this differs by period: daily
        // loads meet it in NapiAdatSzam, quarter hours in AddFresh.
        const char *where;
    } cases[] = {{7, "daily", "TGrafRajz.NapiAdatSzam: "}, {4, "15", "TGrafRajz.AddFresh: "}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const auto before = countsWithoutTrades(c.period, c.type, day);
        DialogDriver driver;
        ASSERT_TRUE(load(c.period, c.type, day.addDays(-20), day));
        ASSERT_EQ(driver.messages.size(), 1);
        EXPECT_TRUE(driver.messages[0].contains(QString::fromLatin1(c.where)))
            << driver.messages[0].toStdString();
        // The good trades before the bad line are dropped too, so no partial bar of today appears.
        // TradePos still passes all four lines.
        EXPECT_EQ(chart.instrument.LoadedCount, before[1]);
        EXPECT_EQ(chart.instrument.TradePos, 4);
    }
}

} // namespace
