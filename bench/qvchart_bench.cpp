// The main price chart with 100,000 candles, its last-price line and both info panels: building it and
// painting it once into a 1600x900 image, and a repaint alone.

#include "QtBenchmarkMain.h"
#include "chartengine/CandleSeries.h"
#include "charts/QvChart.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

constexpr int Bars = 100'000;

// The bars as the view holds them before it builds the price series.
struct Bar
{
    double open, high, low, close;
    QString label;
};

const std::vector<Bar> &sampleBars()
{
    static const std::vector<Bar> bars = [] {
        std::mt19937 rng(11);
        std::normal_distribution<double> step(0.0, 1.0);
        std::vector<Bar> out;
        out.reserve(Bars);
        const QDate first(1990, 1, 1);
        double close = 500;
        for (int i = 0; i < Bars; ++i) {
            const double open = close;
            close = std::max(1.0, close + step(rng));
            out.push_back({open, std::max(open, close) + 0.5, std::min(open, close) - 0.5, close,
                           first.addDays(i).toString(QStringLiteral("yyyy.MM.dd"))});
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
        candles->addOHLC(x++, b.open, b.high, b.low, b.close, b.label);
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

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
