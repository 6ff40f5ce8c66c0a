// The main price chart with 100,000 candles, its last-price line and both info panels: building it and
// painting it once into a 1600x900 image, and a repaint alone (ms each). Then a chart window's whole chart
// built from a million parsed random-walk daily bars, as after a download: from the filled bar list to the
// price series, two moving averages, a volume sub-chart and every chart's axis ranges, ready to paint, and
// the same with its first paint (ms per build; the page faults are the fresh memory pages the build touched;
// the heap bytes per bar are those of the bar list and the whole chart after its first paint).

#include "QtBenchmarkMain.h"
#include "RandomWalkBars.h"
#include "chartengine/CandleSeries.h"
#include "charts/IndData.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "core/QvIniFile.h"
#include "core/Reszveny.h"
#include "platform/MemoryHint.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int Bars = 100'000;

struct Bar
{
    double open, high, low, close;
};

const std::vector<Bar> &sampleBars()
{
    static const std::vector<Bar> bars = [] {
        RandomWalkBars walk(11, 500);
        std::vector<Bar> out;
        out.reserve(Bars);
        for (int i = 0; i < Bars; ++i) {
            const WalkBar b = walk.next();
            out.push_back({b.open, b.high, b.low, b.close});
        }
        return out;
    }();
    return bars;
}

void addCandles(TQvChart &chart)
{
    auto *candles = new CandleSeries;
    candles->reserve(Bars);
    int x = 0;
    for (const Bar &b : sampleBars())
        candles->addOHLC(x++, b.open, b.high, b.low, b.close);
    candles->setVerticalAxis(VerticalAxis::Both);
    chart.addSeries(candles);
    chart.Reszveny.InstData.Name = QStringLiteral("OTP");
    chart.ShowInfoText(Bars - 1);
}

void BM_BuildAndPaintMainChart(benchmark::State &state)
{
    QImage image(1600, 900, QImage::Format_RGB32);
    sampleBars();
    for (auto _ : state) {
        TQvChart chart(nullptr);
        chart.resize(1600, 900);
        addCandles(chart);
        QPainter painter(&image);
        chart.draw(painter, image.rect());
    }
}
BENCHMARK(BM_BuildAndPaintMainChart)->Unit(benchmark::kMillisecond);

void BM_RepaintMainChart(benchmark::State &state)
{
    TQvChart chart(nullptr);
    chart.resize(1600, 900);
    addCandles(chart);
    QImage image(1600, 900, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        chart.draw(painter, image.rect());
    }
}
BENCHMARK(BM_RepaintMainChart)->Unit(benchmark::kMillisecond);

constexpr int ParsedBars = 1'000'000;

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // hblkhd: the heap's large blocks, mapped on their own; the series' long arrays are mapped by us.
    return info.uordblks + info.hblkhd + MemoryHint::largeBytesInUse();
}

void addIndicator(TQvChartContainer &container, TIndSeriesType series, TIndChartType chart, int period)
{
    TIndDataList *list = container.IndDataLists().append(NewIndicatorList(series, chart));
    TIndData &record = *list->GetItem(container.Period());
    if (period > 0)
        record.SetPeriod1(period);
    record.SetActive(true);
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void fillParsedBars(TReszveny &r)
{
    r.InstData.Name = QStringLiteral("OTP");
    r.DataList.reserve(ParsedBars);
    RandomWalkBars walk(12);
    for (int i = 0; i < ParsedBars; ++i) {
        const WalkBar bar = walk.next();
        r.DataList.AddData({.Date = double(10'000 + i),
                            .Low = bar.low,
                            .High = bar.high,
                            .Open = bar.open,
                            .Close = bar.close,
                            .Volume = bar.volume});
    }
    r.Count = r.LoadedCount = r.SeriesCount = ParsedBars;
    r.SettleToBars();
}

// Arg 0: timed up to a chart ready to paint. Arg 1: with its first paint, which builds the per-block
// summaries of every long series, as the window's first showing does.
void BM_BuildChartOfParsedBars(benchmark::State &state)
{
    RegisterIndicatorKinds();
    const bool withFirstPaint = state.range(0) != 0;
    const QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QDir().mkpath(QFileInfo(TQvIniFile::defaultFileName()).path());
    TQvIniFile ini;
    GlobalIni = &ini;
    QImage image(1600, 900, QImage::Format_RGB32);
    double bytesPerBar = 0;
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = heapInUse();
        {
            // The window with its indicators, then the download's parsed reply, as a chart window gets them.
            TQuorvelView view(nullptr, 0, 0, false);
            TQvChartContainer *container = view.ChartContainer();
            container->resize(1600, 900);
            container->SetPeriod(7);
            addIndicator(*container, isMVA, icNone, 20);
            addIndicator(*container, isMVA, icNone, 50);
            addIndicator(*container, isNone, icForg, 0);
            view.RebuildIndicators();
            fillParsedBars(view.Reszveny());
            const long faultsBefore = minorFaults();
            state.ResumeTiming();
            view.GrafRajz();
            container->MainChart()->layoutFor(container->MainChart()->rect());
            for (int i = 0; i < container->SubChartCount(); ++i)
                container->GetIndChart(i)->layoutFor(container->GetIndChart(i)->rect());
            if (withFirstPaint)
                container->render(&image);
            state.PauseTiming();
            faults += minorFaults() - faultsBefore;
            if (!withFirstPaint)
                container->render(&image);
            bytesPerBar = double(heapInUse() - before) / ParsedBars;
        }
        state.ResumeTiming();
    }
    state.SetLabel(withFirstPaint ? "with the first paint" : "ready to paint");
    state.counters["heap bytes/bar"] = bytesPerBar;
    state.counters["page faults"] = double(faults) / double(state.iterations());
    GlobalIni = nullptr;
}
BENCHMARK(BM_BuildChartOfParsedBars)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
