// Renders a chart container with one drawing of every kind on the main chart, two of them selected with
// their grips, and a vertical line drawn on the main chart that shows on both sub-charts, to a PNG file
// for looking. The drawings are made with the drawing tool's mouse handling, as a user would.
// Usage: drawing_demo [output.png]

#include "chartengine/CandleSeries.h"
#include "chartengine/LineSeries.h"
#include "charts/IndChart.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "core/StartupEnvironment.h"
#include "drawing/DrawCodes.h"
#include "drawing/DrawTool.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <cstdio>
#include <random>

namespace {

void randomBars(TQvChart &main, int bars)
{
    // Only the counts and the names are filled in here. The bars themselves go into the candle
    // series and not into DataList.
    TReszveny &r = main.Reszveny;
    r.InstData.Name = QStringLiteral("OTP Bank Nyrt.");
    r.InstData.Code = QStringLiteral("OTP");
    std::mt19937 rng(7);
    std::normal_distribution<double> step(0.0, 1.0);
    double close = 100;
    auto *candles = new CandleSeries;
    for (int i = 0; i < bars; ++i) {
        const QString label = QDate(2011, 1, 3).addDays(i).toString(QStringLiteral("yyyy.MM.dd"));
        const double open = close;
        close += step(rng);
        // Each bar opens at the previous close, and its wick reaches 0.6 past the body on both
        // sides.
        candles->addOHLC(i, open, std::max(open, close) + 0.6, std::min(open, close) - 0.6, close, label);
    }
    candles->setVerticalAxis(VerticalAxis::Both);
    main.addSeries(candles);
    r.Count = r.SeriesCount = r.LoadedCount = bars;
}

// Draws one object of the code from a to b (fractions of the plot), as a press, drag and release.
void draw(TIndChart &chart, quint8 code, QPointF a, QPointF b, std::optional<QPointF> third = {})
{
    // The rectangle is read anew for each drawing, so the chart must have been laid out before the
    // first call; main renders the container once for that.
    const QRect plot = chart.plotRect();
    // Fractions count from the plot's top left corner and y grows downwards, so {0.03, 0.8} is
    // near the left edge and low on the chart. The product is cut to whole pixels.
    const auto at = [&plot](QPointF f) {
        return QPoint(plot.left() + int(f.x() * plot.width()), plot.top() + int(f.y() * plot.height()));
    };
    TDrawTool *tool = chart.ActiveDrawTool();
    // The code has to be set before the press, since the mouse calls themselves carry no kind.
    tool->SetDrawType(code);
    const QPoint from = at(a), to = at(b);
    // When a and b are equal, as for the vertical and horizontal lines, the press, move and
    // release fall on one pixel and amount to a click.
    tool->MouseDown(Qt::LeftButton, Qt::LeftButton, {}, from.x(), from.y());
    tool->MouseMove(Qt::LeftButton, {}, to.x(), to.y());
    tool->MouseUp(Qt::LeftButton, {}, to.x(), to.y());
    // A third point takes a second gesture: the mouse moves there with no button held, then
    // clicks.
    if (third) {
        const QPoint c = at(*third);
        tool->MouseMove(Qt::NoButton, {}, c.x(), c.y());
        tool->MouseDown(Qt::LeftButton, Qt::LeftButton, {}, c.x(), c.y());
        tool->MouseUp(Qt::LeftButton, {}, c.x(), c.y());
    }
    // Going back to idle ends this kind before the next call picks its own, and the discarded
    // rendering brings the chart up to date for the next drawing.
    tool->SetDrawType(DrawCodes::Idle);
    chart.toImage(chart.size());
}

} // namespace

// Prepares a container with 300 bars and two sub-charts, renders it once for its geometry, plays
// the mouse gestures, selects two drawings and renders again for the file.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("drawing_demo.png");
    // Both kinds get a plain TIndChart, so the panels show just the line series added below.
    for (int k : {icForg, icRSI})
        TQvChartContainer::RegisterSubChartKind(
            k, [](TQvChartContainer *c, TIndDataList *) { return new TIndChart(c); });
    const StartupEnvironment environment;
    TQvChartContainer container;
    randomBars(*container.MainChart(), 300);
    container.resize(1400, 900);
    for (TIndChartType k : {icForg, icRSI}) {
        TIndDataList *list = container.IndDataLists().append(std::make_unique<TIndDataList>());
        list->IndChartType = k;
        TIndChart *sub = container.AddIndChart(list);
        auto *series = new LineSeries;
        for (int i = 0; i < 300; ++i)
            series->addXY(i, 50 + 30 * std::sin(i / (k == icForg ? 9.0 : 17.0)));
        series->setVerticalAxis(VerticalAxis::Both);
        sub->addSeries(series);
    }
    container.SetDataCount(0);
    QImage image(container.size(), QImage::Format_RGB32);
    // This first rendering lays out the charts, which draw needs for turning fractions into
    // pixels. The same image is painted over by the final rendering.
    container.render(&image);

    TQvChart &main = *container.MainChart();
    using namespace DrawCodes;
    // The positions are spread over the plot so that the kinds can be told apart. Adding a drawing
    // ahead of the others can shift the indexes used for the selection below.
    draw(main, Line, {0.03, 0.8}, {0.2, 0.3});
    draw(main, VertLine, {0.55, 0.5}, {0.55, 0.5});
    draw(main, HorizLine, {0.5, 0.12}, {0.5, 0.12});
    draw(main, HorizParallel, {0.22, 0.15}, {0.32, 0.3});
    draw(main, VertParallel, {0.35, 0.05}, {0.42, 0.25});
    draw(main, Fibo, {0.05, 0.55}, {0.25, 0.95});
    draw(main, VertFibo, {0.62, 0.7}, {0.7, 0.95});
    draw(main, FiboFan, {0.3, 0.9}, {0.4, 0.6});
    draw(main, FiboArcs, {0.75, 0.3}, {0.8, 0.55});
    draw(main, FiboTime, {0.45, 0.5}, {0.45, 0.5});
    draw(main, Rectangle, {0.85, 0.1}, {0.95, 0.25});
    draw(main, Ellipse, {0.85, 0.3}, {0.95, 0.45});
    draw(main, TextBox, {0.45, 0.05}, {0.45, 0.05});
    draw(main, Triangle, {0.85, 0.6}, {0.95, 0.75});
    // The only kind here that is given a third point, so it goes through the extra click in draw.
    draw(main, FiboExt, {0.5, 0.65}, {0.55, 0.8}, QPointF(0.58, 0.7));
    TDrawTool *tool = main.ActiveDrawTool();
    tool->Selection().Select(tool->GetObject(0), false);
    // The true adds this object to the selection, where false in the line before starts a new one,
    // so both show their grips.
    tool->Selection().Select(tool->GetObject(3), true);
    main.title().text = container.BuildTitle(nullptr, 0, 0, false);

    container.render(&image);
    if (!image.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
