// The indicators' Calculate over long histories, every bar shown, repeated on the same chart so the
// points' storage is reused (ns per bar), and the seven overlays after one live refresh (the newest bar
// changed, one bar appended) beside a full calculation of the same seven.

#include "QtBenchmarkMain.h"
#include "SampleContainer.h"
#include "charts/CustomIndSeries.h"
#include "charts/IndChartKinds.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"

#include <chrono>
#include <memory>

namespace {

// A random-walk history of bars bars, shown whole, with a price series of its candles.
std::unique_ptr<TQvChartContainer> chartOf(int bars)
{
    auto container = std::make_unique<TQvChartContainer>();
    TQvChart *main = container->MainChart();
    // Room for the bars the live refreshes append.
    main->Reszveny.DataList.reserve(bars + 100'000);
    FillWalkCandles(*main, bars, 1);
    return container;
}

constexpr int Bars = 1'000'000;

void perBar(benchmark::State &state, int bars)
{
    state.counters["per bar"] = benchmark::Counter(
        double(bars), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Overlay(benchmark::State &state, int kind, int period1, double period2)
{
    const auto container = chartOf(Bars);
    TQvChart &main = *container->MainChart();
    const std::unique_ptr<TCustomIndSeries> series(CreateIndSeries(kind, &main));
    series->Period1 = period1;
    series->Period2 = period2;
    // The series and its computed line trade storage at every calculation: the first two find the
    // storage the later ones reuse.
    series->Calculate(main);
    series->Calculate(main);
    for (auto _ : state)
        series->Calculate(main);
    perBar(state, Bars);
}

void BM_SubChart(benchmark::State &state, int kind, int period1, int period2, int period3)
{
    const auto container = chartOf(Bars);
    TQvChart &main = *container->MainChart();
    const std::unique_ptr<TCustomIndChart> chart(CreateIndChart(kind, container.get()));
    chart->Period1 = period1;
    chart->Period2 = period2;
    chart->Period3 = period3;
    chart->Calculate(main);
    chart->Calculate(main);
    for (auto _ : state)
        chart->Calculate(main);
    perBar(state, Bars);
}

BENCHMARK_CAPTURE(BM_Overlay, MVA_20, int(isMVA), 20, 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Overlay, EMA_20, int(isEMA), 20, 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Overlay, WMA_20, int(isWMA), 20, 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Overlay, Bollinger_20_2, int(isBoll), 20, 2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Overlay, SAR_2_2, int(isSar), 2, 2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Overlay, HH_20, int(isHH), 20, 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Overlay, LL_20, int(isLL), 20, 0.0)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_SubChart, Volume_5, int(icForg), 5, 0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, RSI_14, int(icRSI), 14, 5, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, Stochastic_14_3_3, int(icStoh), 14, 3, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, MACD_12_26_9, int(icMACD), 12, 26, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, MACDHist_12_26_9, int(icMAHI), 12, 26, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, TRIX_15, int(icTRIX), 15, 9, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, PPO_10_30_9, int(icPPO), 10, 30, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, Momentum_12, int(icMom), 12, 0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, OBV, int(icOBV), 12, 0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, AccDist, int(icAcc), 12, 0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, CMF_21, int(icCMF), 21, 0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, PVO_12_26, int(icPVO), 12, 26, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, ATR_14, int(icATR), 14, 0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, CCI_20, int(icCCI), 20, 0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, ADX_14, int(icADX), 14, 0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, ATRPercent_14, int(icATRPC), 14, 0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, MACDexp_12_26_9, int(icMACDExp), 12, 26, 9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, MACDWeight_12_26_9, int(icMACDWeight), 12, 26, 9)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, CandleHistogram, int(icCandleHist), 0, 0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubChart, TrendCandle_5, int(icTrendCandle), 5, 0, 0)->Unit(benchmark::kMillisecond);

struct SevenOverlays
{
    std::unique_ptr<TQvChartContainer> container;
    std::vector<std::unique_ptr<TCustomIndSeries>> series;

    explicit SevenOverlays(int bars) : container(chartOf(bars))
    {
        TQvChart &main = *container->MainChart();
        for (int kind = isMVA; kind <= LastIndSeriesType; ++kind) {
            series.emplace_back(CreateIndSeries(kind, &main));
            series.back()->Calculate(main);
        }
    }
};

// One live refresh: a trade moves the newest bar, then a new bar starts; the overlays go on from there.
// Only the overlays are timed, by hand: pausing the benchmark's timer costs about two microseconds of
// clock calls here, more than the work measured.
void BM_SevenOverlaysLiveRefresh(benchmark::State &state)
{
    SevenOverlays chart(int(state.range(0)));
    TQvChart &main = *chart.container->MainChart();
    TReszveny &r = main.Reszveny;
    RandomWalkBars walk(2, r.DataList.GetClose(int(r.DataList.count()) - 1));
    for (auto _ : state) {
        const int changed = int(r.DataList.count()) - 1;
        const WalkBar bar = walk.next();
        r.DataList.SetClose(changed, bar.open);
        r.DataList.AddData({.Date = r.DataList.GetDate(changed) + 1,
                            .Low = bar.low,
                            .High = bar.high,
                            .Open = bar.open,
                            .Close = bar.close,
                            .Volume = bar.volume});
        ++r.Count;
        ++r.LoadedCount;
        ++r.SeriesCount;
        const auto start = std::chrono::steady_clock::now();
        for (const auto &s : chart.series)
            s->Recalculate(main, changed);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_SevenOverlaysLiveRefresh)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_SevenOverlaysFullCalculation(benchmark::State &state)
{
    SevenOverlays chart(int(state.range(0)));
    TQvChart &main = *chart.container->MainChart();
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        for (const auto &s : chart.series)
            s->Calculate(main);
    }
    for (auto _ : state) {
        for (const auto &s : chart.series)
            s->Calculate(main);
    }
}
BENCHMARK(BM_SevenOverlaysFullCalculation)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
