// Repaint cost of the chart engine into a 1600x900 image (one core), and value <-> pixel cost.

#include "QtBenchmarkMain.h"
#include "SampleChart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <array>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Full repaint of a chart whose every bar is visible: candles, two averages, volume pane.
void BM_RepaintVisibleBars(benchmark::State &state)
{
    Chart chart;
    chart.resize(1600, 900);
    SampleChart sample;
    sample.build(chart, int(state.range(0)));
    sample.fitWidths(chart);
    QImage image(1600, 900, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        chart.draw(painter, image.rect());
    }
    state.SetLabel(std::to_string(state.range(0)) + " bars");
}
BENCHMARK(BM_RepaintVisibleBars)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(5'000'000)
    ->Unit(benchmark::kMillisecond);

// The same chart of 1,000,000 bars painted whole as a window shows it, through the chart's own frame, at
// common window widths.
void BM_RepaintWindowOfWidth(benchmark::State &state)
{
    Chart chart;
    chart.resize(int(state.range(0)), 900);
    SampleChart sample;
    sample.build(chart, 1'000'000);
    sample.fitWidths(chart);
    QImage image(chart.size(), QImage::Format_RGB32);
    for (auto _ : state)
        chart.render(&image);
    state.SetLabel(std::to_string(state.range(0)) + " pixels wide");
}
BENCHMARK(BM_RepaintWindowOfWidth)
    ->Arg(1024)
    ->Arg(1280)
    ->Arg(1536)
    ->Arg(1600)
    ->Arg(1920)
    ->Unit(benchmark::kMillisecond);

// Live refresh: one bar appended to a 100,000-bar chart, then a repaint.
void BM_AppendBarAndRepaint(benchmark::State &state)
{
    Chart chart;
    chart.resize(1600, 900);
    SampleChart sample;
    sample.build(chart, 100'000);
    QImage image(1600, 900, QImage::Format_RGB32);
    int next = 100'000;
    for (auto _ : state) {
        sample.appendBar(next++);
        QPainter painter(&image);
        chart.draw(painter, image.rect());
    }
}
BENCHMARK(BM_AppendBarAndRepaint)->Unit(benchmark::kMillisecond);

// One conversion per iteration, as a hit test or a cursor converts a single value. The inputs come
// from a table, so an iteration does not wait for the result of the one before it.
void convertOne(benchmark::State &state, bool toPixel)
{
    Chart chart;
    ChartAxis &axis = *chart.leftAxis();
    axis.setMinMax(10, 2000);
    axis.setPixelExtent(30, 870);
    axis.setLogarithmic(state.range(0) != 0);
    std::array<double, 1024> in;
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = toPixel ? 11.0 + 0.37 * double(i) : 31.0 + 0.37 * double(i) / 2;
    size_t i = 0;
    for (auto _ : state) {
        const double out = toPixel ? axis.toPixel(in[i]) : axis.toValue(in[i]);
        benchmark::DoNotOptimize(out);
        i = (i + 1) % in.size();
    }
    state.SetLabel(state.range(0) ? "logarithmic" : "linear");
}

void BM_ValueToPixel(benchmark::State &state)
{
    convertOne(state, true);
}
BENCHMARK(BM_ValueToPixel)->Arg(0)->Arg(1);

void BM_PixelToValue(benchmark::State &state)
{
    convertOne(state, false);
}
BENCHMARK(BM_PixelToValue)->Arg(0)->Arg(1);

// The conversions over a block of 1024 values, as a renderer converts a run of points.
void convertBlock(benchmark::State &state, bool toPixel)
{
    Chart chart;
    ChartAxis &axis = *chart.leftAxis();
    axis.setMinMax(10, 2000);
    axis.setPixelExtent(30, 870);
    axis.setLogarithmic(state.range(0) != 0);
    std::vector<double> in(1024), out(1024);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = toPixel ? 11.0 + 0.37 * double(i) : 31.0 + 0.37 * double(i) / 2;
    for (auto _ : state) {
        if (toPixel) {
            for (size_t i = 0; i < in.size(); ++i)
                out[i] = axis.toPixel(in[i]);
        } else {
            for (size_t i = 0; i < in.size(); ++i)
                out[i] = axis.toValue(in[i]);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["per conversion"] =
        benchmark::Counter(double(state.iterations()) * double(in.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(state.range(0) ? "logarithmic" : "linear");
}

void BM_ValueToPixelBlock(benchmark::State &state)
{
    convertBlock(state, true);
}
BENCHMARK(BM_ValueToPixelBlock)->Arg(0)->Arg(1);

void BM_PixelToValueBlock(benchmark::State &state)
{
    convertBlock(state, false);
}
BENCHMARK(BM_PixelToValueBlock)->Arg(0)->Arg(1);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
