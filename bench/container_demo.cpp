// Renders a chart container (price series, last-price line, info panel, two bare sub-chart panels with a
// volume and a line series) to a PNG file for looking.
// Usage: container_demo [output.png] [bars] [line|candle|bar]

#include "chartengine/CandleSeries.h"
#include "chartengine/LineSeries.h"
#include "chartengine/VolumeSeries.h"
#include "charts/IndChart.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <cstdio>
#include <random>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("container_demo.png");
    const int bars = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 150;
    const QString kind = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("candle");
    for (int k : {icForg, icRSI})
        TQvChartContainer::RegisterSubChartKind(k, [](TQvChartContainer *c, TIndDataList *) { return new TIndChart(c); });

    TQvChartContainer container;
    container.resize(1200, 800);
    TQvChart *main = container.MainChart();
    TReszveny &r = main->Reszveny;
    r.InstData.Name = QStringLiteral("OTP Bank Nyrt.");
    r.InstData.Code = QStringLiteral("OTP");
    r.SeriesType = kind == u"line" ? 0 : kind == u"bar" ? 3 : 1;
    r.CandleDiagUpColor = 0xFFFFFF;
    r.LineDiagColor = 0x800000;
    r.LineDiagWidth = 2;
    r.BarDiagUpColor = 0x008000;
    r.BarDiagDownColor = 0x0000FF;

    std::mt19937 rng(7);
    std::normal_distribution<double> step(0.0, 1.0);
    double close = 100;
    ChartSeries *prices = nullptr;
    CandleSeries *candles = kind == u"line" ? nullptr : new CandleSeries;
    LineSeries *line = kind == u"line" ? new LineSeries : nullptr;
    if (candles && kind == u"bar")
        candles->setStyle(CandleStyle::OpenClose);
    std::vector<double> volumes, closes;
    for (int i = 0; i < bars; ++i) {
        const QDate day = QDate(2011, 1, 3).addDays(i);
        const QString label = day.toString(QStringLiteral("yyyy.MM.dd"));
        const double open = close;
        close += step(rng);
        const double high = std::max(open, close) + 0.6, low = std::min(open, close) - 0.6;
        r.DataList.AddData(40546 + i, open, low, high, close, 1000 + 50 * std::abs(step(rng)));
        if (candles)
            candles->addOHLC(i, open, high, low, close, label);
        else
            line->addXY(i, close, label);
        volumes.push_back(r.DataList.GetVolume(i));
        closes.push_back(close);
    }
    prices = candles ? static_cast<ChartSeries *>(candles) : line;
    prices->setVerticalAxis(VerticalAxis::Both);
    main->addSeries(prices);
    r.Count = r.SeriesCount = r.LoadedCount = bars;

    for (TIndChartType k : {icForg, icRSI}) {
        TIndDataList *list = container.IndDataLists().append(std::make_unique<TIndDataList>());
        list->IndChartType = k;
        TIndChart *sub = container.AddIndChart(list);
        ChartSeries *series = k == icForg ? static_cast<ChartSeries *>(new VolumeSeries) : new LineSeries;
        for (int i = 0; i < bars; ++i)
            series->addXY(i, k == icForg ? volumes[size_t(i)] : closes[size_t(i)] - 90);
        series->setVerticalAxis(VerticalAxis::Both);
        sub->addSeries(series);
    }
    container.SetDataCount(0);
    main->ShowInfoText(bars - 1);
    main->title().text = container.BuildTitle(nullptr, 0, 0, false);

    QImage image(container.size(), QImage::Format_RGB32);
    container.render(&image);
    if (!image.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
