// Building a chart container over 100,000 daily bars with two sub-charts and painting it once into a
// 1600x900 image.

#include "chartengine/CandleSeries.h"
#include "chartengine/VolumeSeries.h"
#include "charts/IndChart.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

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
        r.DataList.AddData(day, open, std::min(open, close) - 2, std::max(open, close) + 2, close, 1000 + i % 500);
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
        TQvChartContainer::RegisterSubChartKind(kind, [](TQvChartContainer *c, TIndDataList *) { return new TIndChart(c); });
}

void BM_BuildAndPaintContainer(benchmark::State &state)
{
    registerKinds();
    QImage image(1600, 900, QImage::Format_RGB32);
    for (auto _ : state) {
        TQvChartContainer container;
        container.resize(1600, 900);
        fill(container);
        container.render(&image);
    }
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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
