// A period change made in the indicator panel on a 100,000-bar chart with the CCI shown: the panel pushes
// every setter into the chart's record and the sub-chart recalculates after each.

#include "QtBenchmarkMain.h"
#include "chartengine/CandleSeries.h"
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
    TReszveny &r = main->Reszveny;
    auto *candles = new CandleSeries(main);
    candles->reserve(bars);
    double close = 1000;
    for (int i = 0; i < bars; ++i) {
        const double open = close;
        close = std::max(10.0, close + ((i * 7919) % 41 - 20) * 0.5);
        const double high = std::max(open, close) + (i % 5);
        const double low = std::min(open, close) - (i % 3);
        r.DataList.AddData({.Date = double(25000 + i),
                            .Low = low,
                            .High = high,
                            .Open = open,
                            .Close = close,
                            .Volume = double(1000 + (i * 31) % 997)});
        candles->addOHLC(i, open, high, low, close);
    }
    main->addSeries(candles);
    r.Count = r.SeriesCount = r.LoadedCount = bars;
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
