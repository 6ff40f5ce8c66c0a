// One live refresh of a 1-minute chart of 10,000 random-walk bars: 20 new trades of the chart's instrument
// among the day's trade lines are merged into the newest bar and the next ones (us per merge); then the same
// through a chart view carrying indicators as the demo workbook's records set them (a moving average, the
// Bollinger band and the parabolic SAR over the prices, a volume sub-chart below), with the price series and
// the indicators brought up to date and the chart repainted into an image, beside a full repaint of that
// chart (ms each), and a cross-cursor move. A tick whose trades all fall into the newest bar repaints only
// that bar's columns, the title line, the info panels and the last-price line over the cached frame; a tick
// that opens new bars moves every bar and repaints everything. The container is painted into an image, as
// an export or a grab paints it (every pixel of it), and on screen: shown in a window of its own, where a
// tick asks the window for the parts it changed only and the event loop paints them.
#include "QtBenchmarkMain.h"
#include "RandomWalkBars.h"
#include "charts/GrafFrissThread.h"
#include "charts/IndChart.h"
#include "charts/IndData.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "core/QvIniFile.h"
#include "core/Reszveny.h"
#include "core/XrChangeMgr.h"
#include "dataservice/IntradayTrades.h"
#include "platform/DayNumber.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Bars = 10'000;
constexpr int NewTrades = 20;
const QDate Day(2024, 3, 12);

class BenchChart : public GrafFrissChart
{
public:
    TReszveny instrument;
    int refreshPeriod() const override { return 1; }
    TReszveny &refreshInstrument() override { return instrument; }
    void UpdateSeries() override {}
};

// 1-minute random-walk bars ending at 10:00 of the day.
void loadBars(TReszveny &r)
{
    const double end = DayNumber::fromDate(Day) + 10.0 / 24;
    RandomWalkBars walk(3, 100, 0.001);
    for (int i = 0; i < Bars; ++i) {
        const WalkBar bar = walk.next();
        r.DataList.AddData({.Date = end - (Bars - 1 - i) / 1440.0,
                            .Low = bar.low,
                            .High = bar.high,
                            .Open = bar.open,
                            .Close = bar.close,
                            .Volume = bar.volume});
    }
    r.Count = r.LoadedCount = r.SeriesCount = Bars;
    r.XValueList.addRange(0, Bars);
    r.takeLastBar();
}

// Trades first .. first + count - 1 at prices that walk on from the newest bar's close, each of a few to a
// few dozen shares (a minute bar holds some hundred thousand): trade i at 9:59:30 + 7 i seconds, or, with
// sameSecond, all at that second of the day.
class TradeFeed
{
public:
    explicit TradeFeed(double close) : m_walk(4, close, 0.0003) {}

    QString lines(int first, int count, int sameSecond = -1)
    {
        QString text;
        for (int i = first; i < first + count; ++i) {
            const int second = sameSecond >= 0 ? sameSecond : 10 * 3600 - 30 + i * 7;
            const WalkBar trade = m_walk.next();
            text += QStringLiteral("%1;2024.03.12 %2:%3:%4;7;%5;%6\n")
                        .arg(i + 1)
                        .arg(second / 3600)
                        .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                        .arg(second % 60, 2, 10, QLatin1Char('0'))
                        .arg(QString::number(trade.close, 'f', 2).replace(u'.', u','))
                        .arg(qint64(trade.volume) / 50'000 + 1);
        }
        return text;
    }

private:
    RandomWalkBars m_walk;
};

void BM_LiveRefreshMerge(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        IntradayTrades feed;
        BenchChart chart;
        loadBars(chart.instrument);
        TradeFeed trades(chart.instrument.DataList.GetClose(Bars - 1));
        TGrafFrissThread worker(chart);
        worker.Instrument.Id = 7;
        const int day = int(DayNumber::fromDate(Day));
        worker.setDaySources([day] { return day; }, [day] { return day; });
        worker.SetEndDay(day);
        worker.setTradeSource([&feed](QStringList &lines, int from, quint32 *generation) {
            feed.KoteslistGet2(lines, from, generation);
        });
        feed.HandleReply(trades.lines(0, 500));
        worker.Refresh();
        feed.HandleReply(trades.lines(500, NewTrades));
        state.ResumeTiming();
        worker.Refresh();
        benchmark::DoNotOptimize(chart.instrument.Count);
    }
}
BENCHMARK(BM_LiveRefreshMerge)->Unit(benchmark::kMicrosecond);

// An indicator as the demo workbook's records set it: the kind's own defaults, switched on for the chart's
// period.
void addIndicator(TQvChartContainer &container, TIndSeriesType series, TIndChartType chart)
{
    TIndDataList *list = container.IndDataLists().append(NewIndicatorList(series, chart));
    list->GetItem(container.Period())->SetActive(true);
}

// A chart view of the 1-minute bars, 1600x900, with its look from a settings file of its own, its
// indicators and a feed of 500 trades already merged.
struct LiveChart
{
    QTemporaryDir home;
    TQvIniFile *ini = nullptr;
    std::unique_ptr<TQuorvelView> view;
    IntradayTrades feed;
    std::unique_ptr<TradeFeed> trades;
    int next = 500;

    LiveChart()
    {
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        QDir().mkpath(QFileInfo(TQvIniFile::defaultFileName()).path());
        ini = new TQvIniFile;
        GlobalIni = ini;
        const int day = int(DayNumber::fromDate(Day));
        view = std::make_unique<TQuorvelView>(nullptr, day - 30, day, false);
        TQvChartContainer *container = view->ChartContainer();
        container->resize(1600, 900);
        container->SetPeriod(1);
        TReszveny &r = view->Reszveny();
        r.InstData.Id = 7;
        r.InstData.Code = QStringLiteral("BENCH");
        r.InstData.Name = QStringLiteral("Bench");
        loadBars(r);
        trades = std::make_unique<TradeFeed>(r.DataList.GetClose(Bars - 1));
        RegisterIndicatorKinds();
        for (const auto &[series, chart] :
             {std::pair{isMVA, icNone}, {isBoll, icNone}, {isSar, icNone}, {isNone, icForg}})
            addIndicator(*container, series, chart);
        view->RebuildIndicators();
        TGrafFrissThread &worker = view->RefreshWorker();
        worker.setDaySources([day] { return day; }, [day] { return day; });
        worker.setTradeSource([this](QStringList &lines, int from, quint32 *generation) {
            feed.KoteslistGet2(lines, from, generation);
        });
        feed.HandleReply(trades->lines(0, next));
        view->GrafRajz();
        worker.SetStopped(false);
        view->DataChanged(ckIntra);
    }
    // Every chart's cached frame dropped, so the next paint draws it whole.
    void invalidate()
    {
        TQvChartContainer *container = view->ChartContainer();
        for (int i = 0; i < container->SubChartCount(); ++i)
            container->GetIndChart(i)->invalidate();
        view->MainChart()->invalidate();
    }
    // The container painted into an image, as a child widget is: without a window background below it.
    void render(QImage &image) const
    {
        view->ChartContainer()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    // The container shown in a window of its own, painted.
    void show()
    {
        view->ChartContainer()->show();
        settle();
    }
    // The event loop's passes after a change: one works out what changed where, the next paints it.
    static void settle()
    {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }
    ~LiveChart()
    {
        view.reset();
        GlobalIni = nullptr;
        delete ini;
    }
    void addTrades()
    {
        feed.HandleReply(trades->lines(next, NewTrades));
        next += NewTrades;
    }
    // Trades within the newest bar: 20 seconds after the last one so far.
    void addTradesInNewestBar()
    {
        feed.HandleReply(trades->lines(next, NewTrades, 10 * 3600 - 30 + 499 * 7 + 20));
        next += NewTrades;
    }
};

// 20 new trades that open two or three new bars merged, the price series brought up to date and the chart
// container painted (ms per tick).
void BM_LiveRefreshAndRepaint(benchmark::State &state)
{
    LiveChart chart;
    TQvChartContainer *container = chart.view->ChartContainer();
    QImage image(container->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        chart.addTrades();
        state.ResumeTiming();
        chart.view->DataChanged(ckIntra);
        chart.render(image);
    }
    state.counters["bars"] = double(chart.view->Reszveny().LoadedCount);
}
BENCHMARK(BM_LiveRefreshAndRepaint)->Unit(benchmark::kMillisecond)->Iterations(200);

// 20 new trades within the newest bar merged, the series brought up to date and the container painted (ms
// per tick); "repainted" is the share of the main chart's pixels painted again below the overlay.
void BM_LiveTickInNewestBarAndRepaint(benchmark::State &state)
{
    LiveChart chart;
    TQvChartContainer *container = chart.view->ChartContainer();
    QImage image(container->size(), QImage::Format_RGB32);
    chart.addTradesInNewestBar();
    chart.view->DataChanged(ckIntra);
    chart.render(image);
    double repainted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chart.addTradesInNewestBar();
        state.ResumeTiming();
        chart.view->DataChanged(ckIntra);
        chart.render(image);
        state.PauseTiming();
        const TQvChart *main = chart.view->MainChart();
        double pixels = 0;
        for (const QRect &r : main->lastRepaintedRegion())
            pixels += double(r.width()) * r.height();
        repainted += pixels / (double(main->width()) * main->height());
        state.ResumeTiming();
    }
    state.counters["repainted"] = repainted / double(state.iterations());
}
BENCHMARK(BM_LiveTickInNewestBarAndRepaint)->Unit(benchmark::kMillisecond)->Iterations(200);

// The same chart painted whole with nothing changed (ms per paint): what a live tick is measured against.
void BM_LiveChartFullRepaint(benchmark::State &state)
{
    LiveChart chart;
    TQvChartContainer *container = chart.view->ChartContainer();
    QImage image(container->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        chart.invalidate();
        state.ResumeTiming();
        chart.render(image);
    }
}
BENCHMARK(BM_LiveChartFullRepaint)->Unit(benchmark::kMillisecond)->Iterations(200);

// The tick on screen: 20 new trades within the newest bar merged, the series brought up to date and the event
// loop run until the window shows them (ms per tick).
void BM_LiveTickInNewestBarOnScreen(benchmark::State &state)
{
    LiveChart chart;
    chart.show();
    chart.addTradesInNewestBar();
    chart.view->DataChanged(ckIntra);
    LiveChart::settle();
    for (auto _ : state) {
        state.PauseTiming();
        chart.addTradesInNewestBar();
        state.ResumeTiming();
        chart.view->DataChanged(ckIntra);
        LiveChart::settle();
    }
}
BENCHMARK(BM_LiveTickInNewestBarOnScreen)->Unit(benchmark::kMillisecond)->Iterations(200);

// The same chart on screen painted whole with nothing changed (ms per paint).
void BM_LiveChartFullRepaintOnScreen(benchmark::State &state)
{
    LiveChart chart;
    chart.show();
    for (auto _ : state) {
        state.PauseTiming();
        chart.invalidate();
        state.ResumeTiming();
        LiveChart::settle();
    }
}
BENCHMARK(BM_LiveChartFullRepaintOnScreen)->Unit(benchmark::kMillisecond)->Iterations(200);

// The mouse moved over the main chart with the cross cursor on, and the container painted (ms per move): the
// cursor lines, the readout in the title line and the info panels change over the cached frames.
void BM_CrossCursorMoveAndRepaint(benchmark::State &state)
{
    LiveChart chart;
    chart.view->SetCursorMode(2);
    TQvChart *main = chart.view->MainChart();
    TQvChartContainer *container = chart.view->ChartContainer();
    QImage image(container->size(), QImage::Format_RGB32);
    chart.render(image);
    const QRect plot = main->plotRect();
    int step = 0;
    for (auto _ : state) {
        const QPointF at(plot.left() + 50 + (step * 37) % (plot.width() - 100),
                         plot.top() + 20 + (step * 13) % (plot.height() - 40));
        ++step;
        QMouseEvent move(QEvent::MouseMove, at, main->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(main, &move);
        chart.render(image);
    }
}
BENCHMARK(BM_CrossCursorMoveAndRepaint)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
