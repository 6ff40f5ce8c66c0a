// The main price chart with 100,000 candles, its last-price line and both info panels: building it and
// painting it once into a 1600x900 image, and a repaint alone.

#include "chartengine/CandleSeries.h"
#include "charts/QvChart.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int Bars = 100'000;

void addCandles(TQvChart &chart)
{
    std::mt19937 rng(11);
    std::normal_distribution<double> step(0.0, 1.0);
    auto *candles = new CandleSeries;
    candles->reserve(Bars);
    const QDate first(1990, 1, 1);
    double close = 500;
    for (int i = 0; i < Bars; ++i) {
        const double open = close;
        close = std::max(1.0, close + step(rng));
        candles->addOHLC(i, open, std::max(open, close) + 0.5, std::min(open, close) - 0.5, close,
                         first.addDays(i).toString(QStringLiteral("yyyy.MM.dd")));
    }
    candles->setVerticalAxis(VerticalAxis::Both);
    chart.addSeries(candles);
    chart.Reszveny.InstData.Name = QStringLiteral("OTP");
    chart.ShowInfoText(Bars - 1);
}

void BM_BuildAndPaintMainChart(benchmark::State &state)
{
    QImage image(1600, 900, QImage::Format_RGB32);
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
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
