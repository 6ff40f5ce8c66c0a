// The user's drawings on a 1600x900 chart of 100,000 candles: a repaint with no drawings and with 100
// drawings of mixed kinds (the difference is what the drawings add), and one hover hit test over them.

#include "QtBenchmarkMain.h"
#include "RandomWalkBars.h"
#include "chartengine/CandleSeries.h"
#include "charts/IndChart.h"
#include "drawing/DrawCodes.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/DrawTool.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

constexpr int Bars = 100'000;
constexpr int Drawings = 100;

std::unique_ptr<TIndChart> candleChart()
{
    // The chart is held by a unique_ptr, so each benchmark owns its own copy and starts from the
    // same seeded walk.
    auto chart = std::make_unique<TIndChart>(nullptr);
    chart->resize(1600, 900);
    auto *candles = new CandleSeries;
    candles->reserve(Bars);
    RandomWalkBars walk(9, 500);
    const QDate first(1990, 1, 1);
    for (int i = 0; i < Bars; ++i) {
        const WalkBar bar = walk.next();
        candles->addOHLC(i, bar.open, bar.high, bar.low, bar.close,
                         first.addDays(i).toString(QStringLiteral("yyyy.MM.dd")));
    }
    candles->setVerticalAxis(VerticalAxis::Both);
    chart->addSeries(candles);
    // Makes a drawing tool active now, because addDrawings and the hover benchmark fetch it
    // through ActiveDrawTool.
    chart->SetActiveDrawTool(chart->DrawTools().GetTool(7));
    // The picture is thrown away. Drawing once here gets the layout and the axes worked out before
    // addDrawings reads the left axis's range, and keeps that first pass out of the timed loops.
    chart->toImage(chart->size());
    return chart;
}

// Every kind in turn, each spanning a few thousand bars somewhere on the chart.
void addDrawings(TIndChart &chart, int only = -1)
{
    // There are fifteen kinds, so with 100 drawings the first ten are used seven times and the
    // last five six times.
    const quint8 kinds[] = {DrawCodes::Line,          DrawCodes::VertLine,     DrawCodes::HorizLine,
                            DrawCodes::HorizParallel, DrawCodes::VertParallel, DrawCodes::Fibo,
                            DrawCodes::VertFibo,      DrawCodes::FiboFan,      DrawCodes::FiboArcs,
                            DrawCodes::FiboTime,      DrawCodes::Rectangle,    DrawCodes::Ellipse,
                            DrawCodes::TextBox,       DrawCodes::Triangle,     DrawCodes::FiboExt};
    TDrawTool *tool = chart.ActiveDrawTool();
    const double low = chart.leftAxis()->minimum(), high = chart.leftAxis()->maximum();
    std::mt19937 rng(3);
    // The margin of 5000 keeps all points on the bars: a starts below 95,000, b lies 3000 further
    // and the third point of a TFiboExt another 2000, which stays below 100,000.
    std::uniform_real_distribution<double> x(0, Bars - 5000), y(low, high);
    for (int i = 0; i < Drawings; ++i) {
        const QPointF a(x(rng), y(rng)), b(a.x() + 3000, y(rng));
        // With only left at -1 the kinds take turns; otherwise all 100 drawings get that one code.
        TDrawComponent *object =
            DrawTypeFactory(tool->Objects(), only >= 0 ? quint8(only) : kinds[i % std::size(kinds)], a);
        // The factory sets just the first point, and the second goes through the class that has a
        // DragTo. A cast also matches derived classes, so the first fitting branch wins. A kind
        // that fits none keeps its single point.
        if (auto *line = dynamic_cast<TLine *>(object))
            line->DragTo(b);
        else if (auto *h = dynamic_cast<THorizParallel *>(object))
            h->DragTo(b);
        else if (auto *v = dynamic_cast<TVertParallel *>(object))
            v->DragTo(b);
        else if (auto *r = dynamic_cast<TRectangle *>(object))
            r->DragTo(b);
        else if (auto *t = dynamic_cast<TTriangle *>(object))
            t->DragTo(b);
        else if (auto *e = dynamic_cast<TFiboExt *>(object)) {
            e->DragTo(b);
            e->DragThird({b.x() + 2000, y(rng)});
        }
        // Since fifteen is a multiple of three, it is the same five kinds that get the wide pen in
        // a mixed run, starting with Line. In a run of one kind, 34 of the 100 drawings get it.
        object->Pen.Width = i % 3 == 0 ? 2 : 1;
    }
    tool->SetDrawType(DrawCodes::Idle);
}

void repaint(benchmark::State &state, bool withDrawings)
{
    std::unique_ptr<TIndChart> chart = candleChart();
    if (withDrawings)
        addDrawings(*chart);
    QImage image(1600, 900, QImage::Format_RGB32);
    for (auto _ : state) {
        // A fresh painter per pass is part of the measured time. It is there with and without
        // drawings, so it drops out of the difference between the two.
        QPainter painter(&image);
        chart->draw(painter, image.rect());
    }
}

void BM_RepaintWithoutDrawings(benchmark::State &state)
{
    repaint(state, false);
}
BENCHMARK(BM_RepaintWithoutDrawings)->Unit(benchmark::kMillisecond);

void BM_RepaintWith100Drawings(benchmark::State &state)
{
    repaint(state, true);
}
BENCHMARK(BM_RepaintWith100Drawings)->Unit(benchmark::kMillisecond);

// The same for one kind at a time (the draw-type code), to see where the time goes.
void BM_RepaintWith100OfOneKind(benchmark::State &state)
{
    std::unique_ptr<TIndChart> chart = candleChart();
    // The benchmark's argument is passed on as the draw-type code.
    addDrawings(*chart, int(state.range(0)));
    QImage image(1600, 900, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        chart->draw(painter, image.rect());
    }
}
// DenseRange includes both ends, so codes 1 to 14 and then 18 make fifteen runs, as many as
// addDrawings has kinds.
BENCHMARK(BM_RepaintWith100OfOneKind)->DenseRange(1, 14)->Arg(18)->Unit(benchmark::kMillisecond);

// The mouse over an empty spot: every drawing is tested.
void BM_HoverHitTest(benchmark::State &state)
{
    std::unique_ptr<TIndChart> chart = candleChart();
    addDrawings(*chart);
    // Renders again with the drawings in place, before the plot rectangle is read and the first
    // timed move.
    chart->toImage(chart->size());
    TDrawTool *tool = chart->ActiveDrawTool();
    // Three pixels inside the plot's top left corner. The same spot is used in each pass, with no
    // button held, so the move counts as a hover.
    const QPoint spot = chart->plotRect().topLeft() + QPoint(3, 3);
    for (auto _ : state)
        tool->MouseMove(Qt::NoButton, {}, spot.x(), spot.y());
    // Reading the result after the loop keeps the hit test's outcome in use for the optimiser.
    benchmark::DoNotOptimize(tool->HitObject());
}
BENCHMARK(BM_HoverHitTest)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
