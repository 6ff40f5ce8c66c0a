// Renders a chart container (price series, last-price line, info panel, two bare sub-chart panels with a
// volume and a line series) to a PNG file for looking. With a service root the bars are the daily history of
// instrument 10 as the data service gives it (logged in as demo), built by a chart view; otherwise random.
// Usage: container_demo [output.png] [bars] [line|candle|bar] [http://127.0.0.1:<port>/v4.0/]

#include "chartengine/CandleSeries.h"
#include "chartengine/LineSeries.h"
#include "chartengine/VolumeSeries.h"
#include "charts/IndChart.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "core/StartupEnvironment.h"
#include "dataservice/HttpConn.h"
#include "platform/DayNumber.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <cstdio>
#include <memory>
#include <random>

namespace {

// A random walk of daily bars from 3 January 2011 as the price series.
void randomBars(TQvChart &main, int bars, const QString &kind, std::vector<double> &volumes,
                std::vector<double> &closes)
{
    TReszveny &r = main.Reszveny;
    r.InstData.Name = QStringLiteral("OTP Bank Nyrt.");
    r.InstData.Code = QStringLiteral("OTP");
    // A fixed seed, so a given build draws the same walk on each run.
    std::mt19937 rng(7);
    std::normal_distribution<double> step(0.0, 1.0);
    double close = 100;
    ChartSeries *prices = nullptr;
    // Exactly one of candles and line is non-null, depending on kind. The loop and the choice of
    // prices below rely on that, since they test candles alone.
    CandleSeries *candles = kind == u"line" ? nullptr : new CandleSeries;
    LineSeries *line = kind == u"line" ? new LineSeries : nullptr;
    if (candles && kind == u"bar")
        candles->setStyle(CandleStyle::OpenClose);
    for (int i = 0; i < bars; ++i) {
        const QDate day = QDate(2011, 1, 3).addDays(i);
        const QString label = day.toString(QStringLiteral("yyyy.MM.dd"));
        // Each bar opens at the close before it, and the wick reaches 0.6 beyond the body at both
        // ends: an open of 100 and a close of 101 give a high of 101.6 and a low of 99.4.
        const double open = close;
        close += step(rng);
        const double high = std::max(open, close) + 0.6, low = std::min(open, close) - 0.6;
        // Day number 40546 belongs to 3 January 2011, the day the label starts from, so both
        // advance by one per bar. Changing one start date means changing the other.
        r.DataList.AddData({.Date = 40546.0 + i,
                            .Low = low,
                            .High = high,
                            .Open = open,
                            .Close = close,
                            .Volume = 1000 + 50 * std::abs(step(rng))});
        if (candles)
            candles->addOHLC(i, open, high, low, close, label);
        else
            line->addXY(i, close, label);
        volumes.push_back(r.DataList.GetVolume(i));
        closes.push_back(close);
    }
    // The two pointers have different types, so one is cast to the common base to let the
    // conditional expression compile.
    prices = candles ? static_cast<ChartSeries *>(candles) : line;
    prices->setVerticalAxis(VerticalAxis::Both);
    main.addSeries(prices);
    // The three counts are set by hand to the number of bars added. Count is what main later uses
    // to place the sub-chart points under the price bars.
    r.Count = r.SeriesCount = r.LoadedCount = bars;
}

} // namespace

// Takes the price data from one of two sources, then treats both alike: volumes and closes are
// filled either way, and the sub-charts are built from those two vectors. Returns 1 when the
// login, the download or the saving fails.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("container_demo.png");
    const int bars = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 150;
    const QString kind = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("candle");
    // The creators ignore the data list and return a plain TIndChart for either kind, which is why
    // the loop further down adds a series to each panel itself.
    for (int k : {icForg, icRSI})
        TQvChartContainer::RegisterSubChartKind(
            k, [](TQvChartContainer *c, TIndDataList *) { return new TIndChart(c); });

    const StartupEnvironment environment;
    // Maps the kind to a series type: line gives 0, bar gives 3, and any other word gives 1.
    // randomBars treats an unknown word the same way, as candles.
    const auto style = [&kind](TReszveny &r) {
        r.SeriesType = kind == u"line" ? 0 : kind == u"bar" ? 3 : 1;
        r.CandleDiagUpColor = 0xFFFFFF;
        r.LineDiagColor = 0x800000;
        r.LineDiagWidth = 2;
        r.BarDiagUpColor = 0x008000;
        r.BarDiagDownColor = 0x0000FF;
    };
    TQvChartContainer ownContainer;
    TQvChartContainer *container = nullptr;
    std::vector<double> volumes, closes;
    // The service root is the fourth argument, so the output name, the bar count and the kind have
    // to be given before it.
    const bool fromService = argc > 4;
    // Declared before the view, so that on return the view is destroyed first, while the
    // connection HttpConn points to still exists.
    std::unique_ptr<THttpConn> conn;
    std::unique_ptr<TQuorvelView> view;
    if (fromService) {
        conn = std::make_unique<THttpConn>();
        HttpConn = conn.get();
        WebRoot = QString::fromLocal8Bit(argv[4]);
        QStringList reply;
        if (!conn->PostForList(QStringLiteral("login.php"),
                               "user=demo&password=demo&verzio=4.1.0.1&prog=quorvel&partner=0", reply)) {
            std::fprintf(stderr, "cannot log in at %s\n", argv[4]);
            return 1;
        }
        // Turns a number of trading days into calendar days, five to a week of seven: 150 bars ask
        // for the last 210 days. Holidays can leave fewer bars than were asked for.
        const int today = DayNumber::dayOf(DayNumber::today());
        view = std::make_unique<TQuorvelView>(nullptr, today - bars * 7 / 5, today, true);
        container = view->ChartContainer();
        TReszveny &r = container->MainChart()->Reszveny;
        // The style and the instrument are set before LetoltesStart is called, and the data list
        // is read only after it has succeeded.
        style(r);
        r.InstData.Id = 10;
        r.InstData.Code = QStringLiteral("DUNABANK");
        r.InstData.Name = QStringLiteral("Dunamenti Bank");
        if (!view->LetoltesStart())
            return 1;
        volumes.assign(r.DataList.volumes().begin(), r.DataList.volumes().end());
        closes.assign(r.DataList.closes().begin(), r.DataList.closes().end());
    } else {
        container = &ownContainer;
        style(container->MainChart()->Reszveny);
        randomBars(*container->MainChart(), bars, kind, volumes, closes);
    }
    container->resize(1200, 800);
    TQvChart *main = container->MainChart();
    // Taken from the data rather than from the bars argument, because the service may return a
    // different number of bars.
    const int shown = int(closes.size());

    for (TIndChartType k : {icForg, icRSI}) {
        TIndDataList *list = container->IndDataLists().append(std::make_unique<TIndDataList>());
        list->IndChartType = k;
        TIndChart *sub = container->AddIndChart(list);
        ChartSeries *series = k == icForg ? static_cast<ChartSeries *>(new VolumeSeries) : new LineSeries;
        const ChartSeries *prices = main->series(0);
        // Places the points at the last shown positions of the history: with a Count of 500 and
        // 150 shown, x runs from 350 to 499. Random bars have equal counts, so x starts at 0. The
        // labels are likewise taken from the end of the price series. The second panel just shows
        // the close less 90, not a calculated indicator.
        for (int i = 0; i < shown; ++i)
            series->addXY(main->Reszveny.Count - shown + i,
                          k == icForg ? volumes[size_t(i)] : closes[size_t(i)] - 90,
                          prices->label(prices->count() - shown + i));
        series->setVerticalAxis(VerticalAxis::Both);
        sub->addSeries(series);
    }
    container->SetDataCount(0);
    main->ShowInfoText(shown - 1);
    main->title().text = container->BuildTitle(nullptr, 0, 0, false);

    // The image takes its size from the container, so this must come after the resize above.
    QImage image(container->size(), QImage::Format_RGB32);
    container->render(&image);
    if (!image.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
