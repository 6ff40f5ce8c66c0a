// The main price chart with 100,000 candles, its last-price line and both info panels: building it and
// painting it once into a 1600x900 image, and a repaint alone (ms each). Then a chart window's whole chart
// built from a million parsed daily bars, as after a download: price series, two moving averages and a
// volume sub-chart, painted once (ms per build, and the heap bytes per bar the finished chart holds).

#include "QtBenchmarkMain.h"
#include "chartengine/CandleSeries.h"
#include "charts/IndData.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "core/QvIniFile.h"
#include "core/Reszveny.h"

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
    return mallinfo2().uordblks;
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

void BM_BuildChartOfParsedBars(benchmark::State &state)
{
    RegisterIndicatorKinds();
    const QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QDir().mkpath(QFileInfo(TQvIniFile::defaultFileName()).path());
    TQvIniFile ini;
    GlobalIni = &ini;
    QImage image(1600, 900, QImage::Format_RGB32);
    double bytesPerBar = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = heapInUse();
        {
            TQuorvelView view(nullptr, 0, 0, false);
            TQvChartContainer *container = view.ChartContainer();
            container->resize(1600, 900);
            container->SetPeriod(7);
            // The parsed reply: the bar list and its x positions.
            TReszveny &r = view.Reszveny();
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
            addIndicator(*container, isMVA, icNone, 20);
            addIndicator(*container, isMVA, icNone, 50);
            addIndicator(*container, isNone, icForg, 0);
            state.ResumeTiming();
            view.RebuildIndicators();
            view.GrafRajz();
            container->render(&image);
            state.PauseTiming();
            bytesPerBar = double(heapInUse() - before) / ParsedBars;
        }
        state.ResumeTiming();
    }
    state.counters["heap bytes/bar"] = bytesPerBar;
    GlobalIni = nullptr;
}
BENCHMARK(BM_BuildChartOfParsedBars)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
