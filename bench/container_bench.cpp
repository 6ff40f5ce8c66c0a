// A chart container over daily bars with a volume and an RSI sub-chart, 1600x900: building it and painting it
// once (ms per build; page faults are the fresh pages the build touched), and a repaint alone (ms per paint).
// Arg: bars, every one shown.

#include "QtBenchmarkMain.h"
#include "SampleContainer.h"

#include <QImage>
#include <QPainter>
#include <sys/resource.h>

namespace {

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
        FillSampleContainer(container, bars);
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
    FillSampleContainer(container, int(state.range(0)));
    for (auto _ : state)
        container.render(&image);
}
BENCHMARK(BM_RepaintContainer)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
