// Renders a chart with the seven overlays and the RSI, Stochastic, MACD histogram, volume and ADX
// sub-charts into a PNG. Usage: indicators_demo out.png

#include "chartengine/CandleSeries.h"
#include "charts/IndData.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "platform/HunFormat.h"

#include <QApplication>
#include <QImage>
#include <cmath>

// Makes 160 bars by formula, puts them both in the main chart's instrument and in a candle series,
// then renders the container to an image without showing it. The bars and their counts are set
// before the indicators, which are added to a chart that already has its data. Each indicator
// begins as a record list that add appends; the caller then takes the last list and makes the
// overlay or sub-chart from it. The exit code is 0 if the image was saved, otherwise 1.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    RegisterIndicatorKinds();
    TQvChartContainer container;
    container.resize(1600, 1000);
    TQvChart *main = container.MainChart();
    TReszveny &r = main->Reszveny;
    r.InstData.Name = QStringLiteral("OTP Bank");
    const int bars = 160;
    auto *candles = new CandleSeries(main);
    candles->setVerticalAxis(VerticalAxis::Both);
    double close = 6000;
    for (int i = 0; i < bars; ++i) {
        // Each bar opens at the previous close, so the candles join without gaps. Bar 0 opens at
        // 6000, moves by 0 + (0 - 20) * 3 = -60 to close at 5940, and gets a high of 6020 and a
        // low of 5920.
        const double open = close;
        close = open + std::sin(i * 0.13) * 60 + ((i * 7919) % 41 - 20) * 3;
        const double high = std::max(open, close) + 20 + (i % 5) * 8;
        const double low = std::min(open, close) - 20 - (i % 3) * 8;
        const double day = 40546 + i;
        r.DataList.AddData({.Date = day,
                            .Low = low,
                            .High = high,
                            .Open = open,
                            .Close = close,
                            .Volume = double(800000 + (i * 7919) % 400000)});
        r.XValueList.AddValue(i);
        candles->addOHLC(i, open, high, low, close, HunFormat::dateToStr(day));
    }
    main->addSeries(candles);
    r.Count = r.SeriesCount = r.LoadedCount = bars;
    main->bottomAxis()->setMinMax(0, bars - 1);

    const auto add = [&](int seriesKind, int chartKind) {
        TIndDataList *list = container.IndDataLists().append(NewIndicatorList(seriesKind, chartKind));
        TIndData &record = *list->GetItem(container.Period());
        record.SetActive(true);
        // The settings take effect through the record, as from the panel.
        record.SetWidth(seriesKind == isSar ? 2 : 1);
    };
    for (int kind = isMVA; kind <= LastIndSeriesType; ++kind) {
        add(kind, 0);
        container.AddIndSeries(container.IndDataLists().at(container.IndDataLists().count() - 1));
    }
    for (int kind : {icForg, icRSI, icStoh, icMAHI, icADX}) {
        add(0, kind);
        TIndDataList *list = container.IndDataLists().at(container.IndDataLists().count() - 1);
        container.AddIndChart(list);
        list->GetItem(container.Period())->SetMVAVisible(true);
    }
    // Writes each width back unchanged: add set it before the overlay or sub-chart was made, and
    // this pass sends it through the record again now that they exist.
    for (int i = 0; i < container.IndDataLists().count(); ++i) {
        TIndData &record = *container.IndDataLists().at(i)->GetItem(container.Period());
        record.SetWidth(record.Width());
    }
    container.Layout();
    QImage image(container.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    container.render(&image);
    return image.save(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("indicators.png")) ? 0 : 1;
}
