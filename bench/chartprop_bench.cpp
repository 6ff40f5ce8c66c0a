// Opening the chart properties dialog over a 1600x900 chart container with 100,000 daily bars and two
// sub-charts: making the dialog, filling its pickers from the charts, showing and painting it, and closing it
// (ms per opening).

#include "QtBenchmarkMain.h"
#include "SampleContainer.h"
#include "charts/ChartPropForm.h"

#include <QCoreApplication>

namespace {

void BM_OpenChartProperties(benchmark::State &state)
{
    TQvChartContainer container;
    container.resize(1600, 900);
    FillSampleContainer(container, int(state.range(0)));
    container.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        TChartPropForm form;
        form.SetContainer(&container);
        form.show();
        QCoreApplication::processEvents();
        form.close();
    }
}
BENCHMARK(BM_OpenChartProperties)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
