// A period change made in the indicator panel on a 100,000-bar chart with the CCI shown: the panel pushes
// every setter into the chart's record and the sub-chart recalculates after each.

#include "QtBenchmarkMain.h"
#include "SampleContainer.h"
#include "charts/IndPropForm.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "controls/DataCheckListBox.h"

#include <QListWidgetItem>
#include <QSpinBox>
#include <memory>

namespace {

constexpr int Bars = 100'000;
constexpr int CciPosition = 19;

std::unique_ptr<TQvChartContainer> chartOf(int bars)
{
    auto container = std::make_unique<TQvChartContainer>();
    container->resize(1200, 800);
    TQvChart *main = container->MainChart();
    FillWalkCandles(*main, bars, 8);
    return container;
}

void BM_PanelPeriodChangeWithCci(benchmark::State &state)
{
    RegisterIndicatorKinds();
    const auto container = chartOf(Bars);
    container->IndDataLists().clear();
    TIndPropForm panel(container.get(), nullptr);
    panel.Mozgtlag1Click(CciPosition);
    panel.IndListBox->item(0)->setCheckState(Qt::Checked);
    if (container->SubChartCount() != 1) {
        state.SkipWithError("the CCI is not shown");
        return;
    }
    int period = panel.PeriodSet1->value();
    for (auto _ : state) {
        period = period == 20 ? 21 : 20;
        panel.PeriodSet1->setValue(period);
    }
}
BENCHMARK(BM_PanelPeriodChangeWithCci)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
