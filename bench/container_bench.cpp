// A chart container over daily bars with a volume and an RSI sub-chart, 1600x900: building it and painting it
// once (ms per build; page faults are the fresh pages the build touched), and a repaint alone (ms per paint).
// Arg: bars, every one shown.

#include "QtBenchmarkMain.h"
#include "RandomWalkBars.h"
#include "chartengine/CandleSeries.h"
#include "charts/IndChart.h"
#include "charts/IndData.h"
#include "charts/IndicatorCalc.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"

#include <QImage>
#include <QPainter>
#include <sys/resource.h>

namespace {

void fill(TQvChartContainer &container, int bars)
{
    TQvChart *main = container.MainChart();
    TReszveny &r = main->Reszveny;
    r.DataList.reserve(bars); // as the download reply does before adding its rows
    auto *candles = new CandleSeries(main);
    candles->reserve(bars);
    RandomWalkBars walk(7);
    for (int i = 0; i < bars; ++i) {
        const WalkBar bar = walk.next();
        r.DataList.AddData({.Date = 25000.0 + i,
                            .Low = bar.low,
                            .High = bar.high,
                            .Open = bar.open,
                            .Close = bar.close,
                            .Volume = bar.volume});
        candles->addOHLC(i, bar.open, bar.high, bar.low, bar.close);
    }
    main->addSeries(candles);
    r.Count = r.SeriesCount = r.LoadedCount = bars;
    for (TIndChartType kind : {icForg, icRSI}) {
        TIndDataList *list = container.IndDataLists().append(std::make_unique<TIndDataList>());
        list->IndChartType = kind;
        for (int p = 0; p < TIndDataList::PeriodCount; ++p)
            SetIndicatorDefaults(*list->GetItem(p), isNone, kind);
        list->GetItem(container.Period())->SetActive(true);
        TIndChart *sub = container.AddIndChart(list);
        if (auto *calc = dynamic_cast<IndicatorCalc *>(sub)) {
            calc->SetParams(*list->GetItem(container.Period()));
            calc->Calculate(*main);
        }
    }
    container.SetDataCount(0);
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void BM_BuildAndPaintContainer(benchmark::State &state)
{
    RegisterIndicatorKinds();
    const int bars = int(state.range(0));
    QImage image(1600, 900, QImage::Format_RGB32);
    long faults = 0;
    for (auto _ : state) {
        const long before = minorFaults();
        TQvChartContainer container;
        container.resize(1600, 900);
        fill(container, bars);
        container.render(&image);
        faults += minorFaults() - before;
    }
    // Each is the first touch of a fresh page; what one costs depends much on the machine.
    state.counters["page faults"] = double(faults) / double(state.iterations());
}
BENCHMARK(BM_BuildAndPaintContainer)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Painting alone, as a scroll step or a live update repaints.
void BM_RepaintContainer(benchmark::State &state)
{
    RegisterIndicatorKinds();
    QImage image(1600, 900, QImage::Format_RGB32);
    TQvChartContainer container;
    container.resize(1600, 900);
    fill(container, int(state.range(0)));
    for (auto _ : state)
        container.render(&image);
}
BENCHMARK(BM_RepaintContainer)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
