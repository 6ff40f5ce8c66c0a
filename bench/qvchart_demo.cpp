// Renders the main price chart (candles, last-price line, info panel) to a PNG file for looking.
// Usage: qvchart_demo [output.png] [bars] [line|candle|bar]

#include "chartengine/CandleSeries.h"
#include "chartengine/LineSeries.h"
#include "charts/InfoShape.h"
#include "charts/QvChart.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <cstdio>
#include <random>

// Draws one chart without a display and writes it to an image file. The arguments choose the file,
// the number of bars and the kind of series; the chart's settings are filled first, then a random
// walk from 100 becomes either a line or an open-high-low-close series, which is added to the
// chart before the info text is asked for the last bar.
int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("qvchart_demo.png");
    const int bars = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 120;
    const QString kind = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("candle");

    TQvChart chart(nullptr);
    chart.resize(1200, 600);
    chart.Reszveny.InstData.Name = QStringLiteral("OTP Bank Nyrt.");
    // A kind other than "line" or "bar" gives 1, and the branch below then builds candles as well.
    chart.Reszveny.SeriesType = kind == u"line" ? 0 : kind == u"bar" ? 3 : 1;
    chart.Reszveny.CandleDiagUpColor = 0xFFFFFF;
    chart.Reszveny.CandleDiagBorderColor = 0;
    chart.Reszveny.LineDiagColor = 0x800000;
    chart.Reszveny.LineDiagWidth = 2;
    chart.Reszveny.BarDiagUpColor = 0x008000;
    chart.Reszveny.BarDiagDownColor = 0x0000FF;
    chart.title().text = QStringLiteral("OTP Bank Nyrt.( NAPI)  (OTP)");

    // The fixed seed repeats the same walk on every run, so two pictures can be compared.
    std::mt19937 rng(7);
    std::normal_distribution<double> step(0.0, 1.0);
    double close = 100;
    ChartSeries *prices;
    if (kind == u"line") {
        auto *line = new LineSeries;
        // The step is added inside the argument, so the first point is already one step away from
        // 100. Labels count calendar days, weekends included: i = 29 gives 2011.02.01.
        for (int i = 0; i < bars; ++i)
            line->addXY(i, close += step(rng),
                        QDate(2011, 1, 3).addDays(i).toString(QStringLiteral("yyyy.MM.dd")));
        prices = line;
    } else {
        auto *candles = new CandleSeries;
        if (kind == u"bar")
            candles->setStyle(CandleStyle::OpenClose);
        for (int i = 0; i < bars; ++i) {
            const double open = close;
            close += step(rng);
            // Each bar opens at the previous close, and its wicks reach 0.6 past the body: open
            // 100 and close 101.2 give high 101.8 and low 99.4.
            candles->addOHLC(i, open, std::max(open, close) + 0.6, std::min(open, close) - 0.6, close,
                             QDate(2011, 1, 3).addDays(i).toString(QStringLiteral("yyyy.MM.dd")));
        }
        prices = candles;
    }
    prices->setVerticalAxis(VerticalAxis::Both);
    chart.addSeries(prices);
    chart.ShowInfoText(bars - 1);

    const QImage image = chart.toImage(chart.size());
    if (!image.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
