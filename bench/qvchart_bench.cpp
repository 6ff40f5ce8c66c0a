// The main price chart with 100,000 candles, its last-price line and both info panels: building it and
// painting it once into a 1600x900 image, and a repaint alone (ms each). Then a chart window's whole chart
// built from a million parsed daily bars, as after a download: from the filled bar list to the price series,
// two moving averages, a volume sub-chart and every chart's axis ranges, ready to paint (ms per build; the
// page faults are the fresh memory pages the build touched; the heap bytes per bar are those of the bar list
// and the whole chart after its first paint).

#include "QtBenchmarkMain.h"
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
#include <random>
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
        std::mt19937 rng(11);
        std::normal_distribution<double> step(0.0, 1.0);
        std::vector<Bar> out;
        out.reserve(Bars);
        double close = 500;
        for (int i = 0; i < Bars; ++i) {
            const double open = close;
            close = std::max(1.0, close + step(rng));
            out.push_back({open, std::max(open, close) + 0.5, std::min(open, close) - 0.5, close});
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
    TIndDataList *list = container.IndDataLists().append(std::make_unique<TIndDataList>());
    list->IndSeriesType = series;
    list->IndChartType = chart;
    for (int p = 0; p < TIndDataList::PeriodCount; ++p)
        SetIndicatorDefaults(*list->GetItem(p), series, chart);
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
    double close = 1000;
    for (int i = 0; i < ParsedBars; ++i) {
        const double open = close;
        close = std::max(10.0, close + (int(qint64(i) * 7919 % 41) - 20) * 0.5);
        r.DataList.AddData({.Date = double(10'000 + i),
                            .Low = std::min(open, close) - 2,
                            .High = std::max(open, close) + 2,
                            .Open = open,
                            .Close = close,
                            .Volume = double(1'000'000 + qint64(i) * 104'729 % 9'000'000)});
    }
    r.Count = r.LoadedCount = r.SeriesCount = ParsedBars;
    r.SettleToBars();
}

void BM_BuildChartOfParsedBarsReadyToPaint(benchmark::State &state)
{
    RegisterIndicatorKinds();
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
            state.PauseTiming();
            faults += minorFaults() - faultsBefore;
            container->render(&image);
            bytesPerBar = double(heapInUse() - before) / ParsedBars;
        }
        state.ResumeTiming();
    }
    state.counters["heap bytes/bar"] = bytesPerBar;
    state.counters["page faults"] = double(faults) / double(state.iterations());
    GlobalIni = nullptr;
}
BENCHMARK(BM_BuildChartOfParsedBarsReadyToPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
