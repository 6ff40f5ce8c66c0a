// Building a chart container over 100,000 daily bars with two sub-charts and painting it once into a
// 1600x900 image.

#include "QtBenchmarkMain.h"
#include "chartengine/CandleSeries.h"
#include "chartengine/VolumeSeries.h"
#include "charts/IndChart.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"

#include <QImage>
#include <QPainter>
#include <malloc.h>
#include <sys/resource.h>

namespace {

constexpr int Bars = 100'000;

void fill(TQvChartContainer &container)
{
    TQvChart *main = container.MainChart();
    TReszveny &r = main->Reszveny;
    r.DataList.reserve(Bars); // as the download reply does before adding its rows
    auto *candles = new CandleSeries(main);
    candles->reserve(Bars);
    double close = 1000;
    for (int i = 0; i < Bars; ++i) {
        const double open = close;
        close = std::max(10.0, close + ((i * 7919) % 41 - 20) * 0.5);
        const double day = 25000 + i;
        r.DataList.AddData({.Date = day,
                            .Low = std::min(open, close) - 2,
                            .High = std::max(open, close) + 2,
                            .Open = open,
                            .Close = close,
                            .Volume = double(1000 + i % 500)});
        candles->addOHLC(i, open, std::max(open, close) + 2, std::min(open, close) - 2, close);
    }
    main->addSeries(candles);
    r.Count = r.SeriesCount = r.LoadedCount = Bars;
    for (TIndChartType kind : {icForg, icRSI}) {
        TIndDataList *list = container.IndDataLists().append(std::make_unique<TIndDataList>());
        list->IndChartType = kind;
        TIndChart *sub = container.AddIndChart(list);
        auto *volume = new VolumeSeries(sub);
        volume->reserve(Bars);
        for (int i = 0; i < Bars; ++i)
            volume->addXY(i, 1000 + i % 500);
        sub->addSeries(volume);
    }
    container.SetDataCount(0);
}

void registerKinds()
{
    for (int kind : {icForg, icRSI})
        TQvChartContainer::RegisterSubChartKind(
            kind, [](TQvChartContainer *c, TIndDataList *) { return new TIndChart(c); });
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Fresh memory: before each build, the memory freed by the last one goes back to the system and large
// blocks are mapped anew, as on the first load in a new process. Otherwise the allocator hands the
// freed blocks, their pages already touched, to the next build.
void buildAndPaint(benchmark::State &state, bool freshMemory)
{
    registerKinds();
    QImage image(1600, 900, QImage::Format_RGB32);
    if (freshMemory)
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    long faults = 0;
    for (auto _ : state) {
        if (freshMemory) {
            state.PauseTiming();
            malloc_trim(0);
            state.ResumeTiming();
        }
        const long before = minorFaults();
        TQvChartContainer container;
        container.resize(1600, 900);
        fill(container);
        container.render(&image);
        faults += minorFaults() - before;
    }
    // Each is the first touch of a fresh page; what one costs depends much on the machine.
    state.counters["page faults"] = double(faults) / double(state.iterations());
}

void BM_BuildAndPaintContainer(benchmark::State &state)
{
    buildAndPaint(state, false);
}
BENCHMARK(BM_BuildAndPaintContainer)->Unit(benchmark::kMillisecond);

// Painting alone, as a scroll step or a live update repaints.
void BM_RepaintContainer(benchmark::State &state)
{
    registerKinds();
    QImage image(1600, 900, QImage::Format_RGB32);
    TQvChartContainer container;
    container.resize(1600, 900);
    fill(container);
    for (auto _ : state)
        container.render(&image);
}
BENCHMARK(BM_RepaintContainer)->Unit(benchmark::kMillisecond);

// Runs last: the allocator keeps the fresh-memory setting.
void BM_BuildAndPaintContainerFreshMemory(benchmark::State &state)
{
    buildAndPaint(state, true);
}
BENCHMARK(BM_BuildAndPaintContainerFreshMemory)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
