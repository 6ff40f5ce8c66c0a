// The chart window and its view against the stand-in service: downloads, live refresh, history, the
// cursor over new bars, the workbook element, and windows that go away while a download waits.
#include "StandinService.h"
#include "chartengine/CandleSeries.h"
#include "chartengine/ChartAxis.h"
#include "charts/GrafForm.h"
#include "charts/HistoryList.h"
#include "charts/IndData.h"
#include "charts/IndicatorCatalog.h"
#include "charts/IndicatorSettingsFile.h"
#include "charts/InfoShape.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "charts/QvCursorTool.h"
#include "core/DownLoadProgress.h"
#include "core/QvIniFile.h"
#include "core/StartupEnvironment.h"
#include "core/XmlAttr.h"
#include "core/XrChangeMgr.h"
#include "dataservice/GrafRajz.h"
#include "dataservice/HttpConn.h"
#include "documents/FloatFormList.h"
#include "documents/QuorvelDoc.h"
#include "documents/QvOfficeMDITabSet.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"
#include "documents/WorkbookFixture.h"
#include "drawing/DrawTool.h"
#include "platform/DayNumber.h"
#include "platform/HttpRequest.h"
#include "shell/Form1.h"
#include "support/XmlNumbers.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Upper limit in milliseconds for one wait. A wait ends as soon as its condition holds, so a long
// limit costs time only when a test fails.
constexpr int WaitMs = 20000;

// The exact request body expected for a download, compared byte for byte. The days are day numbers
// written as ISO dates, and the end gets 23:59:59 so that the whole last day belongs to the range.
QByteArray body(int id, const char *type, int fromDay, int toDay)
{
    const auto day = [](int d) { return DayNumber::toDateTime(d).date().toString(u"yyyy-MM-dd").toLatin1(); };
    return "id=" + QByteArray::number(id) + "&type=" + type + "&from=" + day(fromDay) + "&to=" + day(toDay) +
           " 23:59:59&prog=quorvel";
}

// A catalogue record with just the fields these tests use. The flags decide which periods can be
// asked for: with "00000001" period 7 loads and period 4 is refused before any request.
TInstData instrument(int id, const QString &code, const QString &name, const QString &flags)
{
    TInstData data;
    data.Id = id;
    data.Code = code;
    data.Name = name;
    data.PeriodFlags = flags;
    return data;
}

// What a chart window shows: the points of its price series, its period, dates and instrument, its
// indicators and whether it refreshes live.
struct ChartSeen
{
    // Copies everything by value, so that a snapshot taken before an action can be compared with
    // one taken after it. A chart without a price series yet gives an empty list of points.
    explicit ChartSeen(TGrafForm *chart)
    {
        TQuorvelView *view = chart->View();
        if (ChartSeries *prices = view->MainChart()->series(0)) {
            for (int i = 0; i < prices->count(); ++i)
                points.emplace_back(prices->xValue(i), prices->yValue(i));
        }
        const TReszveny &r = view->Reszveny();
        // Period and dates are taken twice, from the view and from the window's controls, so a
        // control left on a refused choice makes two snapshots differ even when the bars are the
        // same.
        state = {view->ChartContainer()->Period(),
                 chart->PeriodComboBox->currentIndex(),
                 view->StartDay(),
                 view->EndDay(),
                 dayOf(chart->StartDatePick->date()),
                 dayOf(chart->EndDatePick->date()),
                 r.InstData.Id,
                 r.Count,
                 r.LoadedCount,
                 r.SeriesCount,
                 r.TradePos,
                 view->MainChart()->seriesCount(),
                 view->ChartContainer()->SubChartCount(),
                 int(view->RefreshWorker().Stopped())};
        // The loaded closes are compared besides the drawn points, because a failed download could
        // replace the data and leave the old series on the screen.
        closes.assign(r.DataList.closes().begin(), r.DataList.closes().end());
    }
    static int dayOf(QDate date) { return int(DayNumber::fromDate(date)); }
    // Doubles are compared exactly: a chart that was left alone holds the very same numbers, so no
    // tolerance is wanted.
    bool operator==(const ChartSeen &) const = default;

    std::vector<std::pair<double, double>> points;
    std::vector<int> state;
    std::vector<double> closes;
};

// Gives each test its own service, a logged-in connection and a main window with one sheet.
// Instrument 10 offers the periods the tests ask for, instrument 26 refuses the 15-minute one.
// Charts are opened with openChart and filled with load, which downloads from the service.
class ChartWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, so it must cope with
        // a connection that never logged in.
        ASSERT_TRUE(service.isRunning());
        ASSERT_TRUE(LogInAsDemo(conn, service));
        TInstrumentList records;
        records.Add(instrument(10, QStringLiteral("DUNABANK"), QStringLiteral("Dunamenti Bank"),
                               QStringLiteral("11111111")));
        records.Add(instrument(26, QStringLiteral("SZPAPIR"), QStringLiteral("Szegedi Papír"),
                               QStringLiteral("00000001")));
        main.Instruments.AssignById(records);
        // Charts open on the active sheet, so there has to be one before openChart is called.
        main.NewSheetClick();
        MainDoc->SetRefDate(today);
    }
    void TearDown() override
    {
        // The workers stop first, while the global pointer is still set. The connection is a
        // member of the fixture and is destroyed after this, so the global must not keep its value
        // into the next test.
        conn.StopWorkers();
        HttpConn = nullptr;
    }

    // The host window gets a fixed size, so that positions on the chart do not depend on the size
    // a new window happens to get. Returns null when the form is not a chart window.
    TGrafForm *openChart()
    {
        auto *chart = qobject_cast<TGrafForm *>(MainDoc->OpenForm(ftGraf));
        if (chart)
            chart->HostWindow()->resize(1000, 640);
        return chart;
    }
    // What the main window's tree double-click does.
    bool load(TGrafForm *chart, int id, int period = 7)
    {
        // The instrument, the period selector and the container's period must all be set before
        // LoadInstrument, which asks for what they say. The instrument is written straight into
        // the view's data, so after a failed load it stays there until the caller puts the old one
        // back.
        chart->View()->Reszveny().InstData = main.Instruments.GetItem(id);
        chart->SetPeriodChoice(period);
        chart->View()->ChartContainer()->SetPeriod(period);
        return chart->View()->LoadInstrument();
    }
    // The bodies of the chart data requests the service has received, oldest first. Their number
    // shows whether an action downloaded anything or was refused on the spot.
    QList<QByteArray> requests() { return service.bodiesOf(QStringLiteral("getdata.php")); }
    // Ask for the series again after a reload or a change of chart type instead of keeping the
    // pointer: the line chart, for one, has a series of another class. It can be null on a chart
    // that has no data.
    static ChartSeries *prices(TGrafForm *chart) { return chart->View()->MainChart()->series(0); }
    bool hasTrades() const
    {
        QStringList trades;
        conn.KoteslistGet(trades);
        return !trades.isEmpty();
    }
    // Events are processed while waiting, so timers and queued signals go on working. The result
    // is false when the limit passes, which the callers assert on.
    bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, WaitMs); }

    // The fixed seed and start time make the data repeatable. The live tests move the service's
    // clock themselves through its "clock" control.
    StandinService service{{QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--start"),
                            QStringLiteral("10:00"), QStringLiteral("--speed"), QStringLiteral("0")}};
    // Members are built in this order and destroyed in reverse: the main window goes first, then
    // the connection, then the environment, and the service outlives them all.
    StartupEnvironment environment;
    THttpConn conn;
    TForm1 main;
    // Read once for each test, so that every expected date in it is counted from the same day.
    const int today = DayNumber::dayOf(DayNumber::today());
};

// Follows one window from its first download through a change of period to a change of chart type,
// checking after each step that request, data, drawn series and title agree.
TEST_F(ChartWindow, DownloadBuildsTheChartForTheWindowsInstrumentPeriodAndDates)
{
    TGrafForm *chart = openChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->windowTitle(), u"Grafikon");
    EXPECT_EQ(chart->PeriodComboBox->currentIndex(), 7);
    // This time span goes with the 183 days back from today that the first request below asks for.
    EXPECT_EQ(chart->TimeLagCombo->currentIndex(), 4);
    EXPECT_FALSE(chart->PrevButton->isEnabled());

    ASSERT_TRUE(load(chart, 10));
    // value(0) gives an empty body when nothing was sent, so a missing request fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(requests().value(0), body(10, "daily", today - 183, today));
    const TReszveny &r = chart->View()->Reszveny();
    EXPECT_GT(r.LoadedCount, 100);
    auto *candles = qobject_cast<CandleSeries *>(prices(chart));
    ASSERT_NE(candles, nullptr);
    EXPECT_EQ(candles->count(), r.SeriesCount);
    // A bar's x is its position, not its date. The newest candle lies at Count - 1, while its
    // prices come from item LoadedCount - 1 of the data; the two counts are separate and must not
    // be swapped.
    EXPECT_EQ(candles->xValue(candles->count() - 1), r.Count - 1);
    EXPECT_EQ(candles->closeValue(candles->count() - 1), r.DataList.GetClose(r.LoadedCount - 1));
    EXPECT_EQ(chart->windowTitle(), u"Dunamenti Bank NAPI");
    EXPECT_TRUE(chart->isEnabled());
    // The window was disabled during the download: enabling it again enables no step back or forward.
    EXPECT_FALSE(chart->PrevButton->isEnabled());
    EXPECT_FALSE(chart->NextButton->isEnabled());
    EXPECT_FALSE(chart->View()->DownloadIndicator()->IsSpinning());
    EXPECT_FALSE(chart->View()->MainChart()->title().text.isEmpty());
    // Prices of thousands: no decimals on the value axes. A range that reaches today refreshes live.
    ASSERT_GE(candles->maxYValue(), 1000);
    EXPECT_EQ(chart->View()->MainChart()->leftAxis()->labelFormat().valuesFormat(), u"0");
    EXPECT_EQ(chart->View()->MainChart()->rightAxis()->labelFormat().valuesFormat(), u"0");
    EXPECT_FALSE(chart->View()->RefreshWorker().Stopped());

    // A period change alone moves the start date; the refresh loads it.
    chart->PeriodComboBox->setCurrentIndex(4);
    EXPECT_EQ(chart->StartDatePick->date(), chart->EndDatePick->date().addDays(-5));
    EXPECT_EQ(requests().size(), 1);
    // Enter in a date field refreshes.
    QTest::keyClick(chart->StartDatePick, Qt::Key_Return);
    EXPECT_EQ(requests().value(1), body(10, "15", today - 5, today));
    // The container takes the new period only with the refresh. Until then just the selector stood
    // on 4, so the drawn bars and the container's period still belonged together.
    EXPECT_EQ(chart->View()->ChartContainer()->Period(), 4);
    EXPECT_EQ(prices(chart)->count(), chart->View()->Reszveny().SeriesCount);
    // No space here, unlike "Dunamenti Bank NAPI": the daily period text brings its own leading
    // space and "15" has none.
    EXPECT_EQ(chart->windowTitle(), u"Dunamenti Bank15");

    // Line charts and tick charts always get a line series.
    chart->Vonal1Click(0);
    // The null cast means a series of another class. The count on the next line shows that a
    // series is there and that it still has all the bars.
    EXPECT_EQ(qobject_cast<CandleSeries *>(prices(chart)), nullptr);
    EXPECT_EQ(prices(chart)->count(), chart->View()->Reszveny().SeriesCount);
}

// Both refusals are decided in the window itself: the number of requests stays at the one sent by
// the first load.
TEST_F(ChartWindow, RefusedRequestsLeaveTheChartAsItWas)
{
    TGrafForm *chart = openChart();
    ASSERT_TRUE(load(chart, 26));
    const int bars = prices(chart)->count();
    ASSERT_GT(bars, 0);
    {
        // No 15-minute data for this instrument.
        DialogDriver driver;
        // Period 4 is not among the flags of instrument 26. Changing the selector alone says
        // nothing; the message comes from the refresh.
        chart->PeriodComboBox->setCurrentIndex(4);
        chart->RefreshButtonClick();
        EXPECT_EQ(driver.messages, QStringList{QStringLiteral("Nem áll rendelkezésre adat!")});
    }
    {
        DialogDriver driver;
        chart->PeriodComboBox->setCurrentIndex(7);
        // One day after the end date, the smallest step that makes the range run backwards.
        chart->StartDatePick->setDate(chart->EndDatePick->date().addDays(1));
        chart->RefreshButtonClick();
        EXPECT_EQ(driver.messages,
                  QStringList{QStringLiteral("A kezdő dátumnak kisebbnek kell lennie a záró dátumnál!")});
    }
    // The container stayed on 7 throughout, while the selector went to 4 and back. Bars of one
    // period under the name of another would be the sign of a refusal that came too late.
    EXPECT_EQ(chart->View()->ChartContainer()->Period(), 7);
    EXPECT_EQ(chart->PeriodComboBox->currentIndex(), 7);
    EXPECT_EQ(prices(chart)->count(), bars);
    EXPECT_EQ(requests().size(), 1);
}

TEST_F(ChartWindow, FailedDownloadKeepsTheChartAndGivesTheWindowBack)
{
    TGrafForm *chart = openChart();
    ASSERT_TRUE(load(chart, 10));
    const ChartSeen before(chart);
    // The fault hits the next chart data request only. With count=1 it is then used up and later
    // requests get good replies.
    ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=getdata.php&status=500&count=1"));
    DialogDriver driver;
    // LoadInstrument is called directly here, so the test itself sets the new instrument and puts
    // the old one back afterwards. Without the second step the snapshots would differ in the
    // instrument's id, whatever the download did.
    chart->View()->Reszveny().InstData = main.Instruments.GetItem(26);
    EXPECT_FALSE(chart->View()->LoadInstrument());
    chart->View()->Reszveny().InstData = main.Instruments.GetItem(10);
    ASSERT_EQ(driver.messages.size(), 1);
    EXPECT_TRUE(ChartSeen(chart) == before);
    EXPECT_TRUE(chart->isEnabled());
    EXPECT_FALSE(chart->View()->DownloadIndicator()->IsSpinning());
}

TEST_F(ChartWindow, DroppedInstrumentWhoseDownloadFailsLeavesThePreviousOne)
{
    TGrafForm *chart = openChart();
    ASSERT_TRUE(load(chart, 10));
    QStandardItemModel model;
    auto *item = new QStandardItem(QStringLiteral("Szegedi Papír"));
    // The drop takes the instrument from the tree's current item, by the id stored under this
    // role. The item therefore needs the role, and the tree a current index, before ChartDragDrop
    // is called.
    item->setData(26, InstrumentPages::IdRole);
    model.appendRow(item);
    QTreeView tree;
    tree.setModel(&model);
    tree.setCurrentIndex(model.index(0, 0));
    // The drawing is read from an element built by hand, which needs no mouse. It is there to show
    // that a drawing is not thrown away before the new instrument's data has arrived.
    XmlDocument drawing;
    XmlNode tool = drawing.createDocumentElement(QStringLiteral("DrawTool7"));
    tool.appendChild(QStringLiteral("DrawObject0"))
        .setAttribute(QStringLiteral("DrawType"), QStringLiteral("1"));
    chart->View()->MainChart()->ActiveDrawTool()->FromXML(tool);
    const ChartSeen before(chart);
    ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=getdata.php&status=500&count=1"));
    DialogDriver driver;
    chart->ChartDragDrop(&tree);
    // Unlike a direct LoadInstrument, the drop puts the previous instrument back by itself when
    // the download fails.
    EXPECT_EQ(chart->View()->Reszveny().InstData.Id, 10);
    EXPECT_EQ(chart->windowTitle(), u"Dunamenti Bank NAPI");
    EXPECT_TRUE(ChartSeen(chart) == before);
    EXPECT_EQ(chart->View()->MainChart()->ActiveDrawTool()->ObjectCount(), 1) << "the drawing stays";
    EXPECT_FALSE(chart->PrevButton->isEnabled()) << "a drop that did not happen leaves no step back";

    // The same drop again, now that the single fault is used up: it goes through, so the failed
    // one left nothing behind that blocks the next.
    chart->ChartDragDrop(&tree);
    EXPECT_EQ(chart->View()->Reszveny().InstData.Id, 26);
    EXPECT_EQ(chart->windowTitle(), u"Szegedi Papír NAPI");
}

// First line of the messages about replies that arrived but could not be read. The detail follows
// after the carriage return; error codes, HTTP errors and time-outs are told without this line.
const QString BadDownload = QStringLiteral("Hiba a letöltött adatokban!\r");

// Bad replies through the window's own controls: the program stays up, the message is shown once, the
// window comes back showing what it showed before, and the next good reply draws the chart.
TEST_F(ChartWindow, BadRepliesShowTheirMessageOnceAndKeepTheChart)
{
    TGrafForm *chart = openChart();
    ASSERT_TRUE(load(chart, 10));
    // The loader's own time-out, short, so that a late reply does not hold the table up, yet long enough
    // for a good reply on a loaded machine.
    chart->View()->Loader()->request()->setTimeout(1500);
    QStandardItemModel model;
    auto *item = new QStandardItem(QStringLiteral("Szegedi Papír"));
    item->setData(26, InstrumentPages::IdRole);
    model.appendRow(item);
    QTreeView tree;
    tree.setModel(&model);
    tree.setCurrentIndex(model.index(0, 0));

    const QString unreachable = QStringLiteral("A kiszolgáló nem elérhető.");
    // Each row pairs a fault with the start of its message. "2026.01.05;100;101" has three of the
    // six fields, so the message says "6 mezőből csak 3"; month 13 has all six but fails in the
    // conversion. The delay of 4000 ms exceeds the 1500 ms time-out set above, so it ends with the
    // same message as a dropped connection.
    const struct
    {
        QByteArray fault;
        QString message; // the shown message starts with this
    } cases[] = {
        {"malformed=2026.01.05;100;101&at=6",
         BadDownload + QStringLiteral("A sor hiányos: 6 mezőből csak 3")},
        {"malformed=2026.13.01;100;101;99;102;500&at=6", BadDownload + QStringLiteral("MyStrTo")},
        {"malformed=1&at=2", BadDownload + QStringLiteral("Hibás darabszám a válasz fejlécében.")},
        {"cut=25", BadDownload + QStringLiteral("A válasz félbeszakadt, az utolsó sora csonka.")},
        {"truncate=3", BadDownload + QStringLiteral("A fejléc ")},
        {"error=ERR02", QStringLiteral("ERR02: Nincs bejelentkezve a felhasználó!")},
        {"error=ERR04", QStringLiteral("ERR04: Már használatban van a hozzáférés!")},
        {"error=ERR08", QStringLiteral("ERR08: Nincs jogosultsága az ajánlati könyv lekéréséhez!")},
        {"error=ERR09", QStringLiteral("ERR09: Nincs még napon belüli adat!")},
        {"status=500", QStringLiteral("HTTP Hiba: 500\r\n\nKérem ellenőrizze az internet kapcsolatot!")},
        {"drop=1", unreachable},
        {"delay=4000", unreachable},
    };
    // The three ways a user starts a download. Each of the twelve faults is tried with each of
    // them, 36 rounds in the same window.
    enum Trigger
    {
        Refresh,
        PeriodChange,
        InstrumentDrop
    };
    for (const auto &testCase : cases) {
        for (const Trigger trigger : {Refresh, PeriodChange, InstrumentDrop}) {
            const std::string label = testCase.fault.toStdString() + " trigger " + std::to_string(trigger);
            const ChartSeen before(chart);
            // Two empty snapshots would be equal as well, so there must be bars before the
            // comparison below can prove anything.
            ASSERT_FALSE(before.points.empty()) << label;
            ASSERT_TRUE(
                service.control(QStringLiteral("fault"), "page=getdata.php&count=1&" + testCase.fault));
            // Lives to the end of the round, so the check after the good reply also shows that the
            // second download brought no message of its own.
            DialogDriver driver;
            if (trigger == Refresh) {
                chart->RefreshButton->click();
            } else if (trigger == PeriodChange) {
                // Moves the start date along with the period. When the reply is bad both have to
                // go back, which the snapshot checks through the selector's index and the date
                // fields.
                chart->PeriodComboBox->setCurrentIndex(6);
                QTest::keyClick(chart->StartDatePick, Qt::Key_Return);
            } else {
                chart->ChartDragDrop(&tree);
            }
            // Fatal on purpose: the next check reads the first message, which must exist.
            ASSERT_EQ(driver.messages.size(), 1) << label;
            EXPECT_TRUE(driver.messages[0].startsWith(testCase.message))
                << label << ": " << driver.messages[0].toStdString();
            EXPECT_TRUE(chart->isEnabled()) << label;
            EXPECT_FALSE(chart->View()->DownloadIndicator()->IsSpinning()) << label;
            EXPECT_TRUE(ChartSeen(chart) == before) << label << ": the chart shows what it showed";
            EXPECT_EQ(chart->windowTitle(), u"Dunamenti Bank NAPI") << label;

            // The fault is used up, so this reply is good. It proves that the window still works,
            // and it gives the next round its starting chart.
            chart->RefreshButton->click();
            EXPECT_TRUE(driver.messages.size() == 1) << label;
            EXPECT_GT(prices(chart)->count(), 0) << label;
            EXPECT_EQ(prices(chart)->count(), chart->View()->Reszveny().SeriesCount) << label;
        }
    }
    // A period change whose reply is good takes the new period.
    chart->PeriodComboBox->setCurrentIndex(6);
    QTest::keyClick(chart->StartDatePick, Qt::Key_Return);
    EXPECT_EQ(chart->View()->ChartContainer()->Period(), 6);
    EXPECT_EQ(chart->windowTitle(), u"Dunamenti Bank60");
}

// A sheet shown for the first time downloads its charts: a bad reply gets the loader's message alone, never
// the workbook's, and the chart comes up empty and whole.
TEST_F(ChartWindow, BadReplyOnASheetsFirstVisitSaysNothingOfTheFile)
{
    TGrafForm *chart = openChart();
    ASSERT_TRUE(load(chart, 10));
    XmlDocument doc;
    // The chart is written as Form0 below a page element, the form in which a sheet reads its
    // windows. The same element then fills a new sheet in each round.
    chart->ToXML(doc, doc.createDocumentElement(QStringLiteral("Page1")), 0);
    const std::pair<QByteArray, QString> cases[] = {
        {"malformed=2026.01.05;100;101&at=6",
         BadDownload + QStringLiteral("A sor hiányos: 6 mezőből csak 3")},
        {"cut=25", BadDownload + QStringLiteral("A válasz félbeszakadt, az utolsó sora csonka.")},
        {"truncate=3", BadDownload + QStringLiteral("A fejléc ")},
    };
    for (const auto &[fault, message] : cases) {
        MainDoc->NewSheet(QStringLiteral("Késői"));
        const int sheet = MainDoc->GetActiveSheetIndex();
        QString errors;
        // Reading the page does not download its chart yet. The fault is set only after the sheet
        // has been left, and it is the return to the sheet that runs into it.
        MainDoc->WorkBook()->GetPage(sheet)->FromXML(false, doc.documentElement(), 0, false, errors);
        MainDoc->SelectSheet(0);
        ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=getdata.php&count=1&" + fault));
        DialogDriver driver;
        MainDoc->SelectSheet(sheet);
        ASSERT_EQ(driver.messages.size(), 1) << fault.constData();
        EXPECT_TRUE(driver.messages[0].startsWith(message)) << driver.messages[0].toStdString();
        // The word for "file" would point to the workbook's own message, which would blame a sound
        // file for a bad reply.
        EXPECT_FALSE(driver.messages[0].contains(QStringLiteral("fájl"))) << driver.messages[0].toStdString();

        TQvOfficeMDITabSet *tabs = MainDoc->WorkBook()->GetPage(sheet)->TabSet();
        // The window itself is made although its download failed, otherwise the user would have
        // nothing to refresh.
        ASSERT_EQ(tabs->GetTabCount(), 1);
        auto *late = qobject_cast<TGrafForm *>(TQvOfficeMDITabSet::TabForm(tabs->GetTab(0)));
        ASSERT_NE(late, nullptr);
        EXPECT_TRUE(late->View()->Reszveny().DataList.isEmpty());
        // An empty chart may have no price series at all or one without points; both are accepted.
        EXPECT_TRUE(!prices(late) || prices(late)->count() == 0);
        EXPECT_TRUE(late->isEnabled());
        EXPECT_FALSE(late->View()->DownloadIndicator()->IsSpinning());
        late->RefreshButton->click();
        EXPECT_EQ(driver.messages.size(), 1);
        EXPECT_GT(prices(late)->count(), 0) << "the next good reply draws it";
    }
}

// Views are stepped through as 10 daily, 26 daily, 10 in 15 minutes, then back and forward again.
// The number of requests must not grow on the way, so the earlier bars have to come from the
// history.
TEST_F(ChartWindow, BackAndForwardRestoreEarlierViewsWithoutDownloading)
{
    TGrafForm *chart = openChart();
    ASSERT_TRUE(load(chart, 10));
    const double closeA = prices(chart)->yValue(prices(chart)->count() - 1);
    // PushHistory stores the view as it stands, so it has to come before the load that replaces
    // it. LoadInstrument is called directly in this test, which is why the test does the pushing
    // itself.
    chart->View()->PushHistory(chart->View()->HistoryList()->PrevList());
    ASSERT_TRUE(load(chart, 26));
    chart->View()->PushHistory(chart->View()->HistoryList()->PrevList());
    chart->PeriodComboBox->setCurrentIndex(4);
    ASSERT_TRUE(load(chart, 10, 4));
    // Taken after the last load; the final check compares with it.
    const int downloads = int(requests().size());

    // Back items: 26 daily (newest), 10 daily. Choosing the older one moves the newer to the forward list.
    chart->PrevMenuPopup();
    ASSERT_EQ(chart->PrevMenu->actions().size(), 2);
    // The first argument picks the back list, the second the item counted from the newest. Item 1
    // is the older view, so the step passes over 26 daily. That view and the one left, 10 in 15
    // minutes, both move to the forward list: 0 back, 2 forward.
    chart->HistMenuItemClick(true, 1);
    EXPECT_EQ(chart->View()->Reszveny().InstData.Id, 10);
    EXPECT_EQ(chart->View()->ChartContainer()->Period(), 7);
    EXPECT_EQ(chart->PeriodComboBox->currentIndex(), 7);
    EXPECT_EQ(prices(chart)->yValue(prices(chart)->count() - 1), closeA);
    EXPECT_EQ(chart->View()->HistoryList()->PrevList()->Count(), 0);
    EXPECT_EQ(chart->View()->HistoryList()->NextList()->Count(), 2);
    EXPECT_FALSE(chart->PrevButton->isEnabled());
    EXPECT_TRUE(chart->NextButton->isEnabled());

    // Forward goes through the nearest view first: 26 daily, then 10 in 15 minutes, after which
    // the list is empty and the button goes grey.
    chart->NextButtonClick();
    EXPECT_EQ(chart->View()->Reszveny().InstData.Id, 26);
    chart->NextButtonClick();
    EXPECT_EQ(chart->View()->Reszveny().InstData.Id, 10);
    EXPECT_EQ(chart->View()->ChartContainer()->Period(), 4);
    EXPECT_FALSE(chart->NextButton->isEnabled());
    EXPECT_EQ(requests().size(), downloads);
}

TEST_F(ChartWindow, WorkbookElementMovesARangeThatEndedOnTheDayOfSaving)
{
    TGrafForm *chart = openChart();
    ASSERT_TRUE(load(chart, 10));
    // Puts one entry into the history, so that the element has a list to carry and the copy has
    // something to step back to.
    chart->View()->PushHistory(chart->View()->HistoryList()->PrevList());
    XmlDocument doc;
    chart->ToXML(doc, doc.createDocumentElement(QStringLiteral("Page")), 0);
    XmlNode form = doc.documentElement().firstChild(QStringLiteral("Form0"));
    ASSERT_TRUE(form.firstChild(QStringLiteral("HistList")));
    XmlNode view = form.firstChild(QStringLiteral("View"));
    ASSERT_TRUE(view.firstChild(QStringLiteral("ChartContainer")));
    EXPECT_EQ(GetAttrInt(view, QStringLiteral("EndDate"), 0), today);

    // Saved a week ago with the range ending that day: opened today it ends today.
    SetAttrInt(view, QStringLiteral("StartDate"), today - 7 - 30);
    SetAttrInt(view, QStringLiteral("EndDate"), today - 7);
    TGrafForm *copy = openChart();
    // The second argument is the number of days since saving. The stored end, today - 7, is the
    // day of saving, so both ends move by 7: the start from today - 37 to today - 30, the end to
    // today. The length of the range stays 30 days.
    copy->FromXML(form, 7);
    EXPECT_EQ(copy->View()->StartDay(), today - 30);
    EXPECT_EQ(copy->View()->EndDay(), today);
    EXPECT_EQ(copy->StartDatePick->date(), DayNumber::toDateTime(today - 30).date());
    EXPECT_EQ(copy->TimeLagCombo->currentText(), u"1 hó") << "the time span names the range read";
    EXPECT_EQ(requests().last(), body(10, "daily", today - 30, today));
    EXPECT_EQ(copy->View()->Reszveny().InstData.Id, 10);
    EXPECT_EQ(copy->View()->HistoryList()->PrevList()->Count(), 1);
    EXPECT_TRUE(copy->PrevButton->isEnabled());
    EXPECT_GT(prices(copy)->count(), 10);

    // A range that ended before the day of saving stays as stored, and does not refresh live.
    SetAttrInt(view, QStringLiteral("EndDate"), today - 9);
    TGrafForm *old = openChart();
    old->FromXML(form, 7);
    EXPECT_EQ(old->View()->StartDay(), today - 37);
    EXPECT_EQ(old->View()->EndDay(), today - 9);
    EXPECT_EQ(old->TimeLagCombo->currentText(), u"") << "no item names a span of 28 days";
    // A range from day 1 to today counts as everything, so the selector names it "Mind" again
    // after having shown no item.
    old->ShowDates(1, today);
    EXPECT_EQ(old->TimeLagCombo->currentText(), u"Mind");
    EXPECT_TRUE(old->View()->RefreshWorker().Stopped());
}

// The index of the price series' point under the main chart's cursor; -1 when none is.
int barUnderCursor(TGrafForm *chart)
{
    // The chart must have a price series; there is no check for null.
    const ChartSeries *prices = chart->View()->MainChart()->series(0);
    const double x = chart->View()->MainChart()->CursorTool()->xValue();
    for (int i = 0; i < prices->count(); ++i) {
        // Exact comparison is right here because a cursor that stands on a bar has that bar's own
        // x. A cursor between two bars matches none and gives -1.
        if (prices->xValue(i) == x)
            return i;
    }
    return -1;
}

// The start of the info panel's text for one bar. The closing tag directly after the label makes
// the match a full one: a daily label does not match the heading of a bar that has a time after
// the same date.
QString candleHeading(TGrafForm *chart, int bar)
{
    return chart->View()->Reszveny().InstData.Name + u' ' +
           chart->View()->MainChart()->series(0)->label(bar) + QStringLiteral(" </font>");
}

TEST_F(ChartWindow, WithTheCursorOnTheInfoPanelShowsTheNewBarsAtOnce)
{
    TGrafForm *chart = openChart();
    ASSERT_TRUE(load(chart, 10, 1));
    TQvChart *mainChart = chart->View()->MainChart();
    chart->VertCursButton->click();
    // The image is thrown away. Drawing once lays out the axes for the present size, and the
    // toPixel call that follows depends on that.
    mainChart->toImage(mainChart->size());
    mainChart->CursorTool()->moveToPixel(
        QPointF(mainChart->bottomAxis()->toPixel(prices(chart)->xValue(20)), 100));
    ASSERT_EQ(barUnderCursor(chart), 20);
    ASSERT_TRUE(mainChart->InfoShape()->text().contains(candleHeading(chart, 20)));

    // From one-minute to daily bars without moving the mouse, so the cursor and the panel have to
    // be brought up to date by the reload alone.
    chart->PeriodComboBox->setCurrentIndex(7);
    chart->RefreshButton->click();
    ASSERT_EQ(chart->View()->ChartContainer()->Period(), 7);
    const int bar = barUnderCursor(chart);
    // Rules out -1, the answer when the cursor stands on no bar of the new series, before the
    // index is used for a label.
    ASSERT_GE(bar, 1) << "the cursor stands on a daily bar";
    EXPECT_TRUE(mainChart->InfoShape()->text().contains(candleHeading(chart, bar)))
        << mainChart->InfoShape()->text().toStdString();
}

// A data count chosen in the selector holds for the bars of the next reload or instrument: another period's
// or instrument's bars lie elsewhere on the time axis, and the chart shows the newest of them, or all of them
// with a message when they are fewer.
TEST_F(ChartWindow, ReloadWithADataCountShowsTheNewestBarsOfTheNewPeriod)
{
    TGrafForm *chart = openChart();
    ASSERT_TRUE(load(chart, 10));
    // The container and the axis are kept over all the reloads below, while the series is fetched
    // anew in each check.
    TQvChartContainer *container = chart->View()->ChartContainer();
    const ChartAxis *bottom = chart->View()->MainChart()->bottomAxis();
    // Changes the period as a user does, with the selector and then the button. A failed assertion
    // inside a lambda leaves only the lambda; the test itself goes on.
    const auto reload = [&](int period) {
        chart->PeriodComboBox->setCurrentIndex(period);
        chart->RefreshButton->click();
        ASSERT_EQ(container->Period(), period);
    };
    // The axis must end on the newest bar and begin count positions before it: with count 100 and
    // the newest bar at x 400 it runs from 300 to 400. More bars than count are required, since
    // otherwise the whole chart would be shown.
    const auto showsNewest = [&](int count) {
        const ChartSeries *bars = prices(chart);
        ASSERT_GT(bars->count(), count);
        const double newest = bars->xValue(bars->count() - 1);
        EXPECT_DOUBLE_EQ(bottom->maximum(), newest);
        EXPECT_DOUBLE_EQ(bottom->minimum(), newest - count);
        EXPECT_EQ(container->ScrollBar()->value(), container->ScrollBar()->maximum());
    };
    DialogDriver driver;
    // Item 5 of the selector is "100", as the check of its text below confirms.
    chart->AdatDbCombo->setCurrentIndex(5);
    showsNewest(100);
    // Another instrument's bars lie elsewhere on the time axis too.
    ASSERT_TRUE(load(chart, 26));
    showsNewest(100);
    ASSERT_TRUE(load(chart, 10, 1));
    showsNewest(100);
    // Weekly bars and back to one-minute ones: from many bars to few and the other way, so an axis
    // range kept from the previous period would show up in either direction.
    for (const int period : {8, 1}) {
        SCOPED_TRACE(period);
        reload(period);
        showsNewest(100);
        EXPECT_EQ(chart->View()->MainChart()->CandleCountIndex(), 5);
        EXPECT_EQ(chart->AdatDbCombo->currentText(), u"100");
    }
    // The driver has listened since before the first choice, so none of the reloads so far found
    // too few bars.
    EXPECT_TRUE(driver.messages.isEmpty());

    // 500 one-minute bars, then about a hundred weekly ones: all of them, and the selector on "Mind".
    chart->AdatDbCombo->setCurrentIndex(8);
    showsNewest(500);
    reload(8);
    EXPECT_EQ(driver.messages, QStringList{QStringLiteral("A grafikon kevesebb adatot tartalmaz!")});
    EXPECT_EQ(chart->AdatDbCombo->currentText(), u"Mind");
    EXPECT_EQ(chart->View()->MainChart()->CandleCountIndex(), 0);
    EXPECT_DOUBLE_EQ(bottom->minimum(), prices(chart)->xValue(0));
    EXPECT_DOUBLE_EQ(bottom->maximum(), prices(chart)->xValue(prices(chart)->count() - 1));
    // Asked relative to the container because the main window is never shown in this test:
    // isVisible would be false in any case and prove nothing.
    EXPECT_FALSE(container->ScrollBar()->isVisibleTo(container));
}

TEST_F(ChartWindow, ReopenedSubChartDrawsItsCursorLineWithTheMainChart)
{
    RegisterIndicatorKinds();
    TGrafForm *chart = openChart();
    ASSERT_TRUE(load(chart, 10));
    TQvChartContainer *container = chart->View()->ChartContainer();
    // Switches item 7 on in the volume list and off in the others, so that exactly one chart
    // appears below the main one, whatever the settings start with.
    for (const auto &list : container->IndDataLists().lists())
        list->GetItem(7)->SetActive(list->IndChartType == icForg);
    // SetActive changes only the settings; the charts follow with the rebuild, which therefore has
    // to come before the window is saved.
    chart->View()->RebuildIndicators();
    chart->VertCursButton->click();
    XmlDocument doc;
    chart->ToXML(doc, doc.createDocumentElement(QStringLiteral("Page")), 0);

    TGrafForm *reopened = openChart();
    reopened->FromXML(doc.documentElement().firstChild(QStringLiteral("Form0")), 0);
    TQvChartContainer *shown = reopened->View()->ChartContainer();
    shown->resize(800, 500);
    ASSERT_EQ(shown->SubChartCount(), 1);
    // A reopened chart has had no mouse over it, so its cursor is expected on the newest bar, and
    // the info panel has to describe that bar.
    const int newest = prices(reopened)->count() - 1;
    EXPECT_EQ(barUnderCursor(reopened), newest) << "no mouse has moved yet";
    EXPECT_TRUE(reopened->View()->MainChart()->InfoShape()->text().contains(candleHeading(reopened, newest)));

    TIndChart *volume = shown->GetIndChart(0);
    // Drawn before the column is worked out, so that the axis has its positions for this size.
    const QImage image = volume->toImage(volume->size());
    // Rounds to the nearest pixel column: a position of 412.4 gives 412, and 412.5 gives 413.
    const int column = int(std::floor(volume->bottomAxis()->toPixel(prices(reopened)->xValue(newest)) + 0.5));
    const QRect plot = volume->plotRect();
    // The rows at the very top and bottom of the plot are left out. In between, each pixel of the
    // column must have the cursor's colour, so a line that is missing or broken anywhere fails.
    for (int y = plot.top() + 1; y < plot.bottom(); ++y)
        EXPECT_EQ(image.pixel(column, y), volume->CursorTool()->pen().color().rgb()) << y;
}

// The cursor buttons show the cursor a reopened chart has, whatever the setting new charts start with.
TEST_F(ChartWindow, CursorButtonsShowTheCursorOfAReopenedChart)
{
    // setting is the stored cursor choice for new charts, savedOn whether the saved chart had its
    // cursor on, and pressed the button expected down: 0 none, 1 vertical, 2 cross.
    struct Case
    {
        int setting;
        bool savedOn;
        int pressed;
    };
    TGrafForm *chart = openChart();
    // Whether a cursor shows comes from the saved chart, its kind from the setting. Setting 2 with
    // the cursor saved off presses "none"; saved on, it presses the cross although the vertical
    // button was used before saving. Setting 0 names no kind, so a saved cursor comes back as the
    // vertical one.
    for (const Case c : {Case{1, false, 0}, Case{2, false, 0}, Case{0, true, 1}, Case{2, true, 2}}) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << ", saved " << c.savedOn);
        (c.savedOn ? chart->VertCursButton : chart->NoCursButton)->click();
        XmlDocument doc;
        chart->ToXML(doc, doc.createDocumentElement(QStringLiteral("Page")), 0);
        // Written after the button was clicked and just before the next chart opens, so that this
        // value is the one the new chart starts with.
        GlobalIni->writeInteger(QStringLiteral("ChartCont"), QStringLiteral("Kurzor"), c.setting);
        TGrafForm *reopened = openChart();
        reopened->FromXML(doc.documentElement().firstChild(QStringLiteral("Form0")), 0);
        EXPECT_EQ(reopened->View()->MainChart()->CursorTool()->isActive(), c.savedOn);
        const QToolButton *buttons[] = {reopened->NoCursButton, reopened->VertCursButton,
                                        reopened->CrossCursButton};
        // All three are checked, so two buttons down at once fail as well.
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(buttons[b]->isChecked(), b == c.pressed) << b;
        // Closes the reopened window, so that the next round again has just the first chart on the
        // sheet.
        reopened->Free();
    }
}

// The bars come from a text file, and no request may reach the service at any point, not even from
// the refresh button.
TEST_F(ChartWindow, LocalFileShowsItsBarsWithTheDateControlsLocked)
{
    TGrafForm *chart = openChart();
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("otp.txt"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One row has a date alone, the other a time and a decimal comma. The second bar must come out
    // at x 1 with close 12.5 and a label that keeps its time.
    file.write(
        "Date;Open;High;Low;Close;Vol\n2011.01.03;10;12;9;11;100\n2011.01.04 10:30:00;11;13;10;12,5;200\n");
    file.close();
    TQuorvelView *view = chart->View();
    view->Reszveny().InstData.Name = QStringLiteral("OTP");
    view->SetFileName(name);
    view->LoadFromFile();
    ASSERT_EQ(prices(chart)->count(), 2);
    EXPECT_EQ(prices(chart)->xValue(1), 1);
    EXPECT_EQ(prices(chart)->yValue(1), 12.5);
    EXPECT_EQ(prices(chart)->label(1), u"2011.01.04 10:30:00");
    // The file decides range and period, so the controls that would choose them are switched off.
    EXPECT_FALSE(chart->StartDatePick->isEnabled());
    EXPECT_FALSE(chart->PeriodComboBox->isEnabled());

    // A broken file, an empty one and a missing one keep the bars shown.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("Date;Open;High;Low;Close;Vol\n2011.01.05;x;1;1;1;1\n");
    file.close();
    DialogDriver driver;
    // With a file name set, the refresh reads that file again instead of downloading.
    chart->RefreshButtonClick();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    chart->RefreshButtonClick();
    view->SetFileName(dir.filePath(QStringLiteral("missing.txt")));
    view->LoadFromFile();
    // One message for each attempt, in order. The size is asserted first because the following
    // checks read by index.
    ASSERT_EQ(driver.messages.size(), 3);
    EXPECT_EQ(driver.messages[0], u"Hiba a fájl adataiban!\r(2. sor: '2011.01.05;x;1;1;1;1')");
    EXPECT_EQ(driver.messages[1], u"Sajnos a megadott fájlban nincs adat!");
    EXPECT_EQ(driver.messages[2], u"Sajnos a megadott fájl nem létezik!");
    EXPECT_EQ(prices(chart)->count(), 2);
    EXPECT_TRUE(requests().isEmpty());
}

// A broken indicator settings file: the first new chart says which file could not be read, once, and
// every new chart opens without indicators.
TEST_F(ChartWindow, BrokenIndicatorFileIsToldOnceByTheFirstNewChart)
{
    const QString name = IndicatorSettingsFile::defaultFileName();
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Cut off in the middle: neither the root element nor Ind0 is closed, so the file cannot be
    // parsed.
    file.write("<SetupIndikatorFile><Ind0 IndChartType=\"2\"><Cycle0 Active=\"-1\"/>");
    file.close();
    // The file is at the default place, where later tests would find it too. The guard removes it
    // even when an assertion ends this test early.
    const auto removeFile = qScopeGuard([&name] { QFile::remove(name); });
    DialogDriver driver;
    TGrafForm *first = openChart();
    TGrafForm *second = openChart();
    // The message does not have to be there when openChart returns, so the test waits for it and
    // then gives a second one another 50 ms to turn up.
    ASSERT_TRUE(waitFor([&] { return !driver.messages.isEmpty(); }));
    QTest::qWait(50);
    EXPECT_EQ(driver.messages,
              QStringList(QStringLiteral("Nem sikerült beolvasni az indikátorok beállításait!\r") + name +
                          QStringLiteral("\rAz új grafikonok indikátorok nélkül nyílnak meg.")));
    for (TGrafForm *chart : {first, second}) {
        EXPECT_EQ(chart->View()->ChartContainer()->SubChartCount(), 0);
        // The indicator lists themselves are still complete, so indicators can be switched on in
        // these charts although none came from the file.
        EXPECT_EQ(chart->View()->ChartContainer()->IndDataLists().count(), 25);
    }
}

// Every whole number a chart window keeps in its workbook element (history, bars, indicators, drawings,
// dates, counts) at the limits of its type: the window reads it and draws without overflow. Left as
// written: the instrument and the period, whose unknown values refuse the window with the list index
// error, and the placement and saved zoom, read by the window's host and zoom.
TEST_F(ChartWindow, EveryWholeNumberOfItsElementAtTheLimits)
{
    TGrafForm *chart = openChart();
    ASSERT_TRUE(load(chart, 10));
    chart->View()->PushHistory(chart->View()->HistoryList()->PrevList());
    XmlDocument saved;
    chart->ToXML(saved, saved.createDocumentElement(QStringLiteral("Page")), 0);
    const QStringList kept{"Nev", "Period", "Lefi", "Leff", "Rigi", "Rigf", "Topi", "Topf", "Boti", "Botf"};
    for (const char *limit : {"-2147483648", "2147483647", "-1", "0"}) {
        SCOPED_TRACE(limit);
        XmlDocument doc;
        // Parsed again from the saved bytes for each limit, so that the numbers set in one round
        // do not carry over into the next.
        ASSERT_TRUE(doc.loadFromBytes(saved.toBytes()));
        const XmlNode form = doc.documentElement().firstChild(QStringLiteral("Form0"));
        SetWholeNumbersBelow(form, QLatin1String(limit), kept);
        TGrafForm *read = openChart();
        read->FromXML(form, 0);
        EXPECT_EQ(read->View()->Reszveny().InstData.Id, 10);
        EXPECT_EQ(read->View()->HistoryList()->PrevList()->Count(), 1);
        // Grabbing the window paints it with all its parts, which is where extreme numbers would
        // go into coordinates and counts.
        EXPECT_FALSE(read->HostWindow()->grab().isNull());
    }
}

TEST_F(ChartWindow, WindowClosedDuringADownloadIsLeftAlone)
{
    enum Closing
    {
        Window,
        Sheet,
        Program
    };
    // The program comes last because the main window is closed by it, and no further chart could
    // be opened afterwards.
    for (const Closing closing : {Window, Sheet, Program}) {
        // Turns null by itself when the window is destroyed, which is how the test sees that the
        // closing went through.
        QPointer<TGrafForm> chart = openChart();
        ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=getdata.php&delay=1500&count=1"));
        DialogDriver driver({QStringLiteral("Nem")});
        // The reply is held back for 1500 ms and this fires after 300, inside the event loop that
        // LoadInstrument runs while it waits. The window is thus destroyed during a call on its
        // own view, and that call must return false without touching it again.
        QTimer::singleShot(300, [&] {
            if (closing == Window)
                chart->Free();
            else if (closing == Sheet)
                MainDoc->DeleteSheet();
            else
                main.close();
        });
        chart->View()->Reszveny().InstData = main.Instruments.GetItem(10);
        EXPECT_FALSE(chart->View()->LoadInstrument());
        EXPECT_TRUE(chart.isNull()) << closing;
        // The sheet went with its chart, and the next round needs one to open on.
        if (closing == Sheet)
            main.NewSheetClick();
    }
}

// The close box pressed while the last workbook opens, its charts waiting for their downloads: the windows
// and the file that the opening walks are not freed under it. The program closes once the workbook is in.
TEST_F(ChartWindow, ClosingTheProgramWhileTheWorkbookOpensWaitsForIt)
{
    ASSERT_TRUE(load(openChart(), 10));
    ASSERT_TRUE(load(openChart(), 26));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ket-grafikon.mwf"));
    {
        // The driver answers the question for a file name with this path.
        DialogDriver driver({path});
        ASSERT_TRUE(main.SaveWorkBookClick());
    }
    // Closed first, so that the workbook found later can only come from OpenLastWorkBook.
    main.CloseWorkBookClick();
    ASSERT_EQ(main.WorkBookFile(), nullptr);

    // Both charts are held back, each by 800 ms, so the close after 300 ms falls into the wait for
    // the first one, with the second still to be made.
    ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=getdata.php&delay=800&count=2"));
    main.CommandLineFile = path;
    DialogDriver driver({QStringLiteral("Igen")});
    // The main window is the timer's context object: if it were gone before the time is up, the
    // call would be dropped.
    QTimer::singleShot(300, &main, [this] { main.close(); });
    main.OpenLastWorkBook();
    ASSERT_NE(main.WorkBookFile(), nullptr) << "the close waits for the workbook";
    TQvOfficeMDITabSet *tabs = MainDoc->WorkBook()->GetPage(MainDoc->GetActiveSheetIndex())->TabSet();
    ASSERT_EQ(tabs->GetTabCount(), 2);
    // Both charts must have their bars, so the opening ran to its end and did not stop at the
    // chart that was waiting.
    for (int i = 0; i < 2; ++i) {
        auto *chart = qobject_cast<TGrafForm *>(TQvOfficeMDITabSet::TabForm(tabs->GetTab(i)));
        ASSERT_NE(chart, nullptr);
        EXPECT_GT(prices(chart)->count(), 0) << i;
    }

    // The postponed close needs the event loop, which runs during this wait.
    ASSERT_TRUE(waitFor([this] { return main.WorkBookFile() == nullptr; })) << "then the program closes";
    EXPECT_EQ(MainDoc->WorkBook()->GetPageCount(), 0);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The workbook is read back from the disk: a close that saved it half opened would have left
    // out the second chart.
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.contains("<Form0 ") && text.contains("<Form1 ")) << "both charts stay in the file";
}

// Every modal dialog of the chart window closes by Esc, Enter and its close box, and the window lives on.
TEST_F(ChartWindow, ModalDialogsCloseEveryWayAndLeaveTheWindowWhole)
{
    main.show();
    QPointer<TGrafForm> chart = openChart();
    ASSERT_FALSE(chart.isNull());
    QCoreApplication::processEvents();
    // Each entry opens one dialog and returns only when that dialog is closed. The name is there
    // for the failure messages.
    const std::vector<std::pair<const char *, std::function<void()>>> dialogs = {
        {"history", [&] { chart->HistListSort->trigger(); }},
        {"delete drawings", [&] { chart->Mindettrli1Click(); }},
        {"no instrument", [&] { chart->MenuItem1Click(); }},
        {"refresh without instrument", [&] { chart->RefreshButtonClick(); }},
        {"axis offset",
         [&] {
             TQvChart *panel = chart->View()->MainChart();
             // Starts at the lower edge of the plot and goes down pixel by pixel until the bottom
             // axis answers, so the test needs no knowledge of the margins. The panel's height
             // ends the search if it never does.
             QPoint onAxis(panel->plotRect().center().x(), panel->plotRect().bottom());
             while (onAxis.y() < panel->height() && panel->axisAt(onAxis) != panel->bottomAxis())
                 onAxis.ry() += 1;
             QTest::mouseClick(panel, Qt::RightButton, {}, onAxis);
         }},
    };
    for (const auto &[name, open] : dialogs) {
        // 0 is not a key here but stands for the close box.
        for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Return), 0}) {
            bool closed = false;
            // Has to run before the dialog opens, since open blocks until it is closed. The
            // dialog's own event loop then fires the timer, and the timer closes the dialog from
            // inside.
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QWidget *dialog = QApplication::activeModalWidget();
                if (!dialog)
                    return;
                // Stopped first, so that the timer cannot fire again for the same dialog while it
                // is closing.
                poll.stop();
                closed = true;
                if (key == 0)
                    dialog->close();
                else
                    QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key(key));
            });
            poll.start(5);
            open();
            // Deletions put off with deleteLater are carried out now. If the dialog took the chart
            // window with it, the pointer is null at the next check and not at some later time.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(closed) << name << " " << key;
            ASSERT_FALSE(chart.isNull()) << name;
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << name << " " << key;
        }
    }
}

TEST_F(ChartWindow, DetachedWindowStaysShownAndWholeAndAttachesBack)
{
    QPointer<TGrafForm> chart = openChart();
    ASSERT_TRUE(load(chart, 10));
    main.show();
    const int bars = prices(chart)->count();
    EXPECT_TRUE(chart->Levlaszt1->isEnabled());
    EXPECT_FALSE(chart->Csatlakoztat1->isEnabled()) << "nothing to attach while docked";

    chart->Levlaszt1->trigger();
    // The former host may be deleted with a delay. Carrying that out before the checks shows that
    // the chart does not go with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_FALSE(chart.isNull());
    EXPECT_EQ(chart->Host(), FormHost::Floating);
    EXPECT_TRUE(chart->isWindow());
    EXPECT_TRUE(chart->isVisible());
    // A detached window is kept in the list of floating forms; attaching has to take it out again,
    // as the count of 0 below checks.
    EXPECT_EQ(FloatForms->IndexOf(chart), 0);
    EXPECT_EQ(prices(chart)->count(), bars);
    EXPECT_FALSE(chart->Levlaszt1->isEnabled());
    EXPECT_TRUE(chart->Csatlakoztat1->isEnabled());

    // The attach command is given with the detached window active, as it is when a user picks it
    // from that window.
    QApplication::setActiveWindow(chart);
    chart->Csatlakoztat1->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_FALSE(chart.isNull());
    EXPECT_EQ(chart->Host(), FormHost::Mdi);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(FloatForms->Count(), 0);
    EXPECT_EQ(prices(chart)->count(), bars);
    EXPECT_TRUE(chart->Levlaszt1->isEnabled());
    EXPECT_FALSE(chart->Csatlakoztat1->isEnabled());
}

// The free space right of the newest bar is 15 % of the width the chart is shown at, whether the window was
// maximised before its bars came or after, from the first paint on and after "Frissít".
TEST_F(ChartWindow, FreeSpaceRightOfTheNewestBarFollowsTheShownWidth)
{
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.resize(1500, 900);
    // Handles waiting resizes and paints once, so that the axis is laid out for the present width.
    // The result is the distance in pixels from the newest bar to the right end of the axis.
    const auto freeSpace = [](TGrafForm *chart) {
        QCoreApplication::processEvents();
        chart->View()->MainChart()->grab();
        const ChartAxis *axis = chart->View()->MainChart()->bottomAxis();
        const ChartSeries *bars = prices(chart);
        return axis->iEndPos() - axis->calcPosValue(bars->xValue(bars->count() - 1));
    };
    // For a container 1000 pixels wide this is 150. The comparisons allow one pixel for rounding.
    const auto expected = [](TGrafForm *chart) {
        return int(std::lround(chart->View()->ChartContainer()->width() * 0.15));
    };
    // Tells that maximising has really taken place: the host is then as wide as the area it lies
    // in.
    const auto filled = [](TGrafForm *chart) {
        const QWidget *host = chart->HostWindow();
        return host->width() == host->parentWidget()->width();
    };

    // Maximised after its bars are in.
    TGrafForm *first = openChart();
    ASSERT_TRUE(load(first, 26));
    first->ShowMaximizedState();
    ASSERT_TRUE(waitFor([&] { return filled(first); }));
    EXPECT_NEAR(freeSpace(first), expected(first), 1) << "width " << first->View()->ChartContainer()->width();
    first->RefreshButton->click();
    EXPECT_NEAR(freeSpace(first), expected(first), 1);

    // Opened into the maximised sheet, as a double-click in the instrument tree does.
    TGrafForm *second = qobject_cast<TGrafForm *>(MainDoc->OpenForm(ftGraf));
    ASSERT_NE(second, nullptr);
    second->ShowMaximizedState();
    ASSERT_TRUE(load(second, 10));
    ASSERT_TRUE(filled(second));
    EXPECT_NEAR(freeSpace(second), expected(second), 1)
        << "width " << second->View()->ChartContainer()->width();
    second->RefreshButton->click();
    EXPECT_NEAR(freeSpace(second), expected(second), 1);
}

// The live chart against a fresh download of the same range after the same trades: equal bars.
class LiveRefresh : public ChartWindow, public testing::WithParamInterface<int>
{
};

TEST_P(LiveRefresh, MergesNewTradesLikeAFreshDownload)
{
    const int period = GetParam();
    ASSERT_TRUE(service.control(QStringLiteral("heartbeat"), "intra=0,5&best5=0,5&bettable=0,5"));
    // The live trades must be coming in before the chart is loaded, so that the merging starts on
    // a running feed.
    conn.StartIntra();
    ASSERT_TRUE(waitFor([this] { return hasTrades(); }));

    TGrafForm *chart = openChart();
    ASSERT_TRUE(load(chart, 10, period));
    // A copy of the number, since the data it comes from grows during the steps.
    const qint32 bars = chart->View()->Reszveny().LoadedCount;
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(service.control(QStringLiteral("clock"), "advance=1500"));
        const int before = chart->View()->Reszveny().TradePos;
        // Waits until the chart itself has moved on in the list of trades. That the connection has
        // received them would not be enough, for the bars are compared below.
        ASSERT_TRUE(waitFor([&] { return chart->View()->Reszveny().TradePos > before; }));
    }
    const TReszveny &live = chart->View()->Reszveny();
    // New trades change today's bar on a daily chart, so its number of bars need not grow. On the
    // one-minute and 60-minute charts the steps must have added bars.
    if (period != 7) {
        EXPECT_GT(live.LoadedCount, bars);
    }
    EXPECT_EQ(prices(chart)->count(), live.SeriesCount);

    // Loaded after the last step, for the same instrument and period, so this download already
    // holds the trades that the live chart merged one by one.
    TGrafForm *fresh = openChart();
    ASSERT_TRUE(load(fresh, 10, period));
    const TReszveny &truth = fresh->View()->Reszveny();
    ASSERT_EQ(live.Count, truth.Count);
    // The newest three bars, each counted back from its own end: this is where merging changes
    // existing bars and adds new ones.
    for (int back = 1; back <= 3; ++back) {
        const TReszvenyData &a = live.DataList.item(live.LoadedCount - back);
        const TReszvenyData &b = truth.DataList.item(truth.LoadedCount - back);
        // Compared in whole milliseconds because a date is a fraction of a day in a double, and
        // two ways of computing it may differ in the last bits.
        EXPECT_EQ(DayNumber::toMsecs(a.Date), DayNumber::toMsecs(b.Date)) << back;
        EXPECT_EQ(a.Open, b.Open) << back;
        EXPECT_EQ(a.High, b.High) << back;
        EXPECT_EQ(a.Low, b.Low) << back;
        EXPECT_EQ(a.Close, b.Close) << back;
        EXPECT_EQ(a.Volume, b.Volume) << back;
    }
    // The refreshed price series shows the same candles as the fresh one.
    auto *shown = qobject_cast<CandleSeries *>(prices(chart));
    auto *built = qobject_cast<CandleSeries *>(prices(fresh));
    ASSERT_TRUE(shown && built);
    // Equal counts come first, since the loop uses one index for both series and starts four
    // before the end.
    ASSERT_EQ(shown->count(), built->count());
    for (int i = shown->count() - 4; i < shown->count(); ++i) {
        EXPECT_EQ(shown->xValue(i), built->xValue(i)) << i;
        EXPECT_EQ(shown->openValue(i), built->openValue(i)) << i;
        EXPECT_EQ(shown->highValue(i), built->highValue(i)) << i;
        EXPECT_EQ(shown->lowValue(i), built->lowValue(i)) << i;
        EXPECT_EQ(shown->closeValue(i), built->closeValue(i)) << i;
        EXPECT_EQ(shown->label(i), built->label(i)) << i;
    }
}

// Two periods within the day, one-minute and 60-minute, and the daily one, where trades go into a
// single bar.
INSTANTIATE_TEST_SUITE_P(Periods, LiveRefresh, testing::Values(1, 6, 7));

TEST_F(ChartWindow, LiveRefreshSurvivesADayRollover)
{
    ASSERT_TRUE(service.control(QStringLiteral("heartbeat"), "intra=0,5&best5=0,5&bettable=0,5"));
    conn.StartIntra();
    ASSERT_TRUE(waitFor([this] { return hasTrades(); }));
    TGrafForm *chart = openChart();
    ASSERT_TRUE(load(chart, 10, 1));
    // A reference, so the waits below see the data as the refresh changes it.
    const TReszveny &r = chart->View()->Reszveny();
    const double lastDay = DayNumber::dayOf(r.DataList.GetDate(r.LoadedCount - 1));

    ASSERT_TRUE(service.control(QStringLiteral("rollover")));
    // The old day's trades have to be gone from the connection before the clock moves on; only
    // then do the trades that follow belong to the new day.
    ASSERT_TRUE(waitFor([this] { return conn.NoIntraData(); }));
    ASSERT_TRUE(service.control(QStringLiteral("clock"), "advance=1800"));
    ASSERT_TRUE(waitFor([&] { return DayNumber::dayOf(r.DataList.GetDate(r.LoadedCount - 1)) > lastDay; }));
    // The refresh keeps a position in the list of trades, which is valid only for one generation
    // of that list. Equal generations show that it started anew after the rollover, and the
    // position above 0 that it has read trades since.
    EXPECT_EQ(chart->View()->RefreshWorker().TradeGeneration(), conn.TradeGeneration());
    EXPECT_GT(r.TradePos, 0);
    EXPECT_EQ(prices(chart)->count(), r.SeriesCount);
}

} // namespace
