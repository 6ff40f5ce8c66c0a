#include "chartengine/CandleSeries.h"
#include "chartengine/Chart.h"
#include "chartengine/LineSeries.h"
#include "chartengine/VolumeSeries.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

bool near(QRgb a, QColor b, int tolerance = 24)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

// The number of 8-connected pieces of the pixels inside the plot (its frame left out) that ink accepts.
template <typename Ink> int pieces(const QImage &image, const QRect &plot, Ink &&ink)
{
    const QRect inside = plot.adjusted(1, 1, -1, -1);
    std::vector<char> seen(size_t(image.width()) * size_t(image.height()), 0);
    auto at = [&](int x, int y) -> char & { return seen[size_t(y) * size_t(image.width()) + size_t(x)]; };
    int count = 0;
    std::vector<QPoint> stack;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (at(x, y) || !ink(image.pixel(x, y)))
                continue;
            ++count;
            at(x, y) = 1;
            stack.push_back({x, y});
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q(p.x() + dx, p.y() + dy);
                        if (inside.contains(q) && !at(q.x(), q.y()) && ink(image.pixel(q))) {
                            at(q.x(), q.y()) = 1;
                            stack.push_back(q);
                        }
                    }
                }
            }
        }
    }
    return count;
}

// 10,000 values within 5..95: a triangle wave of ten teeth, or a seeded random walk.
std::vector<double> denseValues(bool walk)
{
    std::vector<double> v(10000);
    std::mt19937 rng(7);
    std::normal_distribution<double> step(0.0, 1.0);
    double y = 50;
    for (size_t i = 0; i < v.size(); ++i) {
        const double phase = double(i % 1000) / 500.0;
        y = walk ? std::clamp(y + step(rng), 5.0, 95.0) : 5 + 90 * (phase < 1 ? phase : 2 - phase);
        v[i] = y;
    }
    return v;
}

// A 400x300 chart on fixed axes 0..10 and 0..100 with a plain white back wall and no grid.
class RenderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chart.resize(400, 300);
        chart.setPanelColor(Qt::white);
        chart.setBackWallColor(Qt::white);
        chart.bottomAxis()->setMinMax(0, 10);
        chart.leftAxis()->setMinMax(0, 100);
        for (ChartAxis *a : chart.axes())
            a->look().grid.visible = false;
    }
    QRgb pixel(double x, double y) const
    {
        return image.pixel(chart.bottomAxis()->calcPosValue(x), chart.leftAxis()->calcPosValue(y));
    }

    Chart chart;
    QImage image;
};

TEST_F(RenderFixture, CandleBodyAndWickColours)
{
    auto *c = new CandleSeries;
    c->setCandleWidth(9);
    c->setUpCloseColor(Qt::green);
    c->setDownCloseColor(Qt::red);
    c->setHighLowPen(QPen(Qt::blue));
    chart.addSeries(c);
    c->addOHLC(3, 40, 80, 20, 60); // rising
    c->addOHLC(7, 60, 90, 10, 40); // falling
    image = chart.toImage(chart.size());
    EXPECT_TRUE(near(pixel(3, 50), Qt::green));
    EXPECT_TRUE(near(pixel(3, 70), Qt::blue));
    EXPECT_TRUE(near(pixel(3, 30), Qt::blue));
    EXPECT_TRUE(near(pixel(3, 90), Qt::white));
    EXPECT_TRUE(near(pixel(7, 50), Qt::red));
    EXPECT_TRUE(near(pixel(7, 85), Qt::blue));
    // Four pixels right of the centre is still body (width 9), six is not.
    const int x = chart.bottomAxis()->calcPosValue(3);
    const int y = chart.leftAxis()->calcPosValue(50);
    EXPECT_TRUE(near(image.pixel(x + 3, y), Qt::green));
    EXPECT_TRUE(near(image.pixel(x + 6, y), Qt::white));
}

// OHLC bars keep their rising and falling colours when thin and when merged into pixel columns.
TEST_F(RenderFixture, OhlcBarsTakeTheirRisingAndFallingColoursAtAnyWidth)
{
    auto *c = new CandleSeries;
    c->setStyle(CandleStyle::OpenClose);
    c->setCandleWidth(8);
    c->setUpCloseColor(Qt::green);
    c->setDownCloseColor(Qt::red);
    chart.addSeries(c);
    c->addOHLC(3, 40, 80, 20, 60);
    c->addOHLC(7, 60, 90, 10, 40);
    for (const int width : {8, 0}) {
        c->setCandleWidth(width);
        image = chart.toImage(chart.size());
        EXPECT_TRUE(near(pixel(3, 75), Qt::green)) << "width " << width;
        EXPECT_TRUE(near(pixel(7, 15), Qt::red)) << "width " << width;
    }
    c->clear();
    c->appendBars(2000, [](int i) { return CandleSeries::Bar{i / 200.0, 40, 80, 20, 60}; });
    image = chart.toImage(chart.size());
    EXPECT_TRUE(near(pixel(5, 50), Qt::green)) << "merged";
}

// In the default colours a rising candle's body is white on the white wall. A candle too thin for a body
// inside its outline, or merged with its neighbours into pixel columns, is all outline; a wide one still
// shows its body inside the outline.
TEST_F(RenderFixture, ThinAndMergedCandlesShowInTheirOutlineColour)
{
    enum class Width
    {
        Thin,
        Merged,
        Wide
    };
    const char *widths[] = {"thin", "merged", "wide"};
    const QColor border(0, 0x88, 0); // the advanced style's border of a rising bar
    for (const bool advanced : {false, true}) {
        for (const Width width : {Width::Thin, Width::Merged, Width::Wide}) {
            auto *c = new CandleSeries;
            c->setUpCloseColor(Qt::white);
            c->setCandleWidth(width == Width::Wide ? 9 : 0);
            if (advanced)
                c->setOutlineColorFunction([&](int) { return border; });
            const QRgb body = advanced ? QColor(Qt::white).rgba() : 0;
            // Rising bars from 30 to 70 with wicks to 20 and 80: one at 5, or 200 a unit to merge.
            const bool merged = width == Width::Merged;
            c->appendBars(merged ? 2000 : 1, [&](int i) {
                return CandleSeries::Bar{merged ? i / 200.0 : 5.0, 30, 80, 20, 70, body};
            });
            chart.addSeries(c);
            image = chart.toImage(chart.size());
            const QColor outline = advanced ? border : QColor(Qt::black);
            const char *name = advanced ? "advanced candle" : "candle";
            const int x = chart.bottomAxis()->calcPosValue(5);
            const int y = chart.leftAxis()->calcPosValue(50);
            if (width == Width::Wide) {
                EXPECT_TRUE(near(image.pixel(x, y), Qt::white, 0)) << name;
                int edges = 0;
                for (int dx = -6; dx <= 6; ++dx)
                    edges += near(image.pixel(x + dx, y), outline, 0) ? 1 : 0;
                EXPECT_EQ(edges, 2) << name;
            } else {
                const int from = merged ? chart.bottomAxis()->calcPosValue(1) : x;
                const int to = merged ? chart.bottomAxis()->calcPosValue(9) : x;
                int shown = 0;
                for (int col = from; col <= to; ++col) {
                    for (const double v : {25.0, 40.0, 50.0, 60.0, 75.0})
                        shown +=
                            near(image.pixel(col, chart.leftAxis()->calcPosValue(v)), outline, 0) ? 1 : 0;
                }
                EXPECT_EQ(shown, 5 * (to - from + 1)) << name << ", " << widths[int(width)];
            }
            delete c;
        }
    }
}

TEST_F(RenderFixture, ManyBarsPerPixelColumnStillShowTheirExtremes)
{
    auto *c = new CandleSeries;
    c->setCandlePen(QPen(Qt::blue));
    chart.addSeries(c);
    // 10,000 bars on ~350 px: the 5,000th reaches 95, all others stay within 40..60.
    for (int i = 0; i < 10000; ++i)
        c->addOHLC(i / 1000.0, 50, i == 5000 ? 95 : 60, 40, 50);
    image = chart.toImage(chart.size());
    EXPECT_TRUE(near(pixel(5.0, 90), Qt::blue));
    EXPECT_TRUE(near(pixel(2.0, 90), Qt::white));
}

// Thousands of points on a few hundred pixel columns are drawn column by column; rising or falling, what
// they draw stays one connected run.
TEST_F(RenderFixture, MergedColumnsDrawOneConnectedRun)
{
    chart.bottomAxis()->setMinMax(0, 9999);
    chart.setFramePen(Qt::NoPen);
    const QColor ink(Qt::blue);
    auto isInk = [&](QRgb c) { return near(c, ink, 0); };
    auto notWhite = [](QRgb c) { return !near(c, Qt::white, 0); };
    for (const bool walk : {false, true}) {
        const std::vector<double> v = denseValues(walk);
        const char *data = walk ? "random walk" : "triangle wave";
        for (const int width : {1, 2}) {
            auto *line = new LineSeries;
            line->setColor(ink);
            line->setLineWidth(width);
            line->appendPoints(int(v.size()), [&](int i) {
                return ChartSeries::Point{double(i), v[size_t(i)]};
            });
            chart.addSeries(line);
            image = chart.toImage(chart.size());
            EXPECT_EQ(pieces(image, chart.plotRect(), isInk), 1) << data << ", line width " << width;
            delete line;
        }
        auto *volume = new VolumeSeries;
        volume->setColor(ink);
        volume->appendPoints(int(v.size()), [&](int i) {
            return ChartSeries::Point{double(i), v[size_t(i)]};
        });
        chart.addSeries(volume);
        image = chart.toImage(chart.size());
        EXPECT_EQ(pieces(image, chart.plotRect(), isInk), 1) << data << ", volume";
        delete volume;
        // Bars open at the close before them; coloured bodies, so every pixel a bar covers is ink.
        auto *candles = new CandleSeries;
        candles->setUpCloseColor(Qt::green);
        candles->appendBars(int(v.size()), [&](int i) {
            const double open = i > 0 ? v[size_t(i - 1)] : v[0], close = v[size_t(i)];
            return CandleSeries::Bar{double(i), open, std::max(open, close) + 1, std::min(open, close) - 1,
                                     close};
        });
        for (const CandleStyle style : {CandleStyle::CandleStick, CandleStyle::OpenClose}) {
            candles->setStyle(style);
            chart.addSeries(candles);
            image = chart.toImage(chart.size());
            EXPECT_EQ(pieces(image, chart.plotRect(), notWhite), 1)
                << data << (style == CandleStyle::OpenClose ? ", OHLC bars" : ", candles");
        }
        delete candles;
    }
}

// Dashed and dotted lines keep their gaps where thousands of points share a few hundred pixel columns.
TEST_F(RenderFixture, MergedDashedLinesKeepTheirGaps)
{
    chart.bottomAxis()->setMinMax(0, 9999);
    chart.setFramePen(Qt::NoPen);
    const QColor ink(Qt::blue);
    auto isInk = [&](QRgb c) { return near(c, ink, 0); };
    for (const bool walk : {false, true}) {
        const std::vector<double> v = denseValues(walk);
        for (const Qt::PenStyle style : {Qt::DashLine, Qt::DotLine, Qt::DashDotLine}) {
            auto *line = new LineSeries;
            line->setColor(ink);
            line->setLineStyle(style);
            line->appendPoints(int(v.size()), [&](int i) {
                return ChartSeries::Point{double(i), v[size_t(i)]};
            });
            chart.addSeries(line);
            image = chart.toImage(chart.size());
            EXPECT_GT(pieces(image, chart.plotRect(), isInk), 20)
                << (walk ? "random walk" : "triangle wave") << ", pen style " << int(style);
            delete line;
        }
    }
}

// A bar under one pixel high, flat or not, shows as a dash in its outline colour whatever its width: in the
// default colours a bar that does not fall has a white body on the white wall. Merged into pixel columns,
// quiet bars that drift a row at a time do too.
TEST_F(RenderFixture, QuietBarsShowAsADashInTheirOutlineColour)
{
    enum class Style
    {
        Candle,
        Advanced,
        Ohlc
    };
    enum class Width
    {
        Thin,
        Wide,
        Merged
    };
    enum class Bars
    {
        Flat,
        UnderAPixel,
        Drifting
    };
    const QColor border(0, 0x88, 0); // the advanced style's border of a rising bar
    const char *styles[] = {"candle", "advanced candle", "OHLC bar"};
    const char *widths[] = {"thin", "wide", "merged"};
    const char *kinds[] = {"flat", "under a pixel", "drifting"};
    for (const Style style : {Style::Candle, Style::Advanced, Style::Ohlc}) {
        for (const Width width : {Width::Thin, Width::Wide, Width::Merged}) {
            for (const Bars bars : {Bars::Flat, Bars::UnderAPixel, Bars::Drifting}) {
                auto *c = new CandleSeries;
                c->setStyle(style == Style::Ohlc ? CandleStyle::OpenClose : CandleStyle::CandleStick);
                c->setCandleWidth(width == Width::Wide ? 9 : 0);
                if (style == Style::Advanced)
                    c->setOutlineColorFunction([&](int) { return border; });
                const QRgb body = style == Style::Advanced ? QColor(Qt::white).rgba() : 0;
                // One bar that moves, then quiet ones: one a unit, or 200 a unit to merge. Drifting ones
                // climb most of a pixel from one to the next and fall back now and then.
                const double step = width == Width::Merged ? 1 / 200.0 : 1.0;
                const double height = bars == Bars::Flat ? 0.0 : 0.1;
                c->appendBars(int(10 / step), [&](int i) {
                    if (i == 0)
                        return CandleSeries::Bar{0, 20, 90, 10, 80, body};
                    const double level = bars == Bars::Drifting ? 20 + 0.3 * (i % 200) : 50;
                    return CandleSeries::Bar{i * step, level + height / 5,     level + height,
                                             level,    level + height * 4 / 5, body};
                });
                chart.addSeries(c);
                image = chart.toImage(chart.size());
                const QColor dash = style == Style::Advanced ? border : QColor(Qt::black);
                const QRect plot = chart.plotRect();
                auto dashIn = [&](int x) {
                    for (int y = plot.top() + 1; y < plot.bottom(); ++y) {
                        if (near(image.pixel(x, y), dash, 0))
                            return true;
                    }
                    return false;
                };
                const int from = chart.bottomAxis()->calcPosValue(width == Width::Merged ? 1 : 5);
                const int to = chart.bottomAxis()->calcPosValue(width == Width::Merged ? 9 : 5);
                const int reach = width == Width::Wide ? 3 : 0;
                int missing = 0;
                for (int x = from - reach; x <= to + reach; ++x)
                    missing += dashIn(x) ? 0 : 1;
                EXPECT_EQ(missing, 0)
                    << styles[int(style)] << ", " << widths[int(width)] << ", " << kinds[int(bars)];
                delete c;
            }
        }
    }
}

TEST_F(RenderFixture, GridLineAndVolumeBar)
{
    chart.leftAxis()->look().grid = AxisLine{Qt::red, 1, Qt::SolidLine, true};
    auto *v = new VolumeSeries;
    v->setPenWidth(5);
    chart.addSeries(v);
    v->addXY(5, 30, QString(), Qt::darkGreen);
    v->addNullXY(6);
    image = chart.toImage(chart.size());
    const QRect plot = chart.plotRect();
    // 0..100 on this height gives labels every 10.
    EXPECT_TRUE(near(image.pixel(plot.left() + 20, chart.leftAxis()->calcPosValue(40)), Qt::red));
    EXPECT_TRUE(near(image.pixel(plot.left() + 20, chart.leftAxis()->calcPosValue(45)), Qt::white));
    EXPECT_TRUE(near(pixel(5, 15), Qt::darkGreen));
    EXPECT_TRUE(near(pixel(5, 35), Qt::white));
    EXPECT_TRUE(near(pixel(6, 5), Qt::white));
}

TEST_F(RenderFixture, GradientEndsFollowTheDirection)
{
    ChartGradient &g = chart.gradient();
    g.visible = true;
    g.start = Qt::red;
    g.end = Qt::blue;
    g.direction = GradientDirection::TopBottom;
    image = chart.toImage(chart.size());
    const QRect plot = chart.plotRect();
    const int cx = plot.center().x();
    EXPECT_TRUE(near(image.pixel(cx, plot.top() + 1), Qt::red));
    EXPECT_TRUE(near(image.pixel(cx, plot.bottom() - 1), Qt::blue));

    chart.gradient().direction = ChartGradient::directionFromCode(3); // right to left
    image = chart.toImage(chart.size());
    EXPECT_TRUE(near(image.pixel(plot.right() - 1, plot.center().y()), Qt::red));
    EXPECT_TRUE(near(image.pixel(plot.left() + 1, plot.center().y()), Qt::blue));

    chart.gradient().middle = Qt::green;
    chart.gradient().direction = GradientDirection::Radial;
    image = chart.toImage(chart.size());
    EXPECT_TRUE(near(image.pixel(plot.center()), Qt::red));
    EXPECT_EQ(ChartGradient::directionFromCode(12), GradientDirection::TopBottom);
}

// The panel colour around the plot, and under a back wall that lets it through.
TEST_F(RenderFixture, PanelShowsAroundAndThroughTheBackWall)
{
    struct Case
    {
        const char *name;
        QColor wall;
        bool transparent;
        bool gradient;
        QColor inside;
    };
    const QColor halfBlue(0, 0, 255, 128);
    const Case cases[] = {
        {"opaque wall", Qt::yellow, false, false, Qt::yellow},
        {"transparent wall", Qt::yellow, true, false, Qt::red},
        {"half-transparent wall", halfBlue, false, false, QColor(127, 0, 128)},
        {"half-transparent gradient", halfBlue, false, true, QColor(127, 0, 128)},
    };
    chart.setPanelColor(Qt::red);
    for (const Case &c : cases) {
        chart.setBackWallColor(c.wall);
        chart.setBackWallTransparent(c.transparent);
        chart.gradient().visible = c.gradient;
        chart.gradient().start = chart.gradient().end = c.wall;
        image = chart.toImage(chart.size());
        const QRect plot = chart.plotRect();
        EXPECT_TRUE(near(image.pixel(plot.center()), c.inside, 2)) << c.name;
        EXPECT_TRUE(near(image.pixel(plot.center().x(), plot.top() - 1), Qt::red, 0)) << c.name;
        EXPECT_TRUE(near(image.pixel(0, 0), Qt::red, 0)) << c.name;
        EXPECT_TRUE(near(image.pixel(image.width() - 1, image.height() - 1), Qt::red, 0)) << c.name;
    }
}

TEST_F(RenderFixture, HooksShareThePainterAndRunInOrder)
{
    QStringList order;
    auto *line = new LineSeries;
    line->addXY(0, 0);
    line->addXY(10, 100);
    chart.addSeries(line);
    QObject::connect(&chart, &Chart::beforeDrawSeries,
                     [&](QPainter *) { order << QStringLiteral("before"); });
    QObject::connect(line, &ChartSeries::valuesDrawn, [&](QPainter *p) {
        order << QStringLiteral("values");
        p->fillRect(
            QRect(chart.bottomAxis()->calcPosValue(5) - 2, chart.leftAxis()->calcPosValue(20) - 2, 5, 5),
            Qt::magenta);
    });
    QObject::connect(&chart, &Chart::afterDraw, [&](QPainter *) { order << QStringLiteral("after"); });
    image = chart.toImage(chart.size());
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("before"), QStringLiteral("values"), QStringLiteral("after")}));
    EXPECT_TRUE(near(pixel(5, 20), Qt::magenta, 0));
}

// Widths read from a file can be anything: a line or marker wider than the widest is drawn that wide, and
// the paint margins they give stay in range.
TEST_F(RenderFixture, LinesAndMarkersAtTheLargestWidthDraw)
{
    auto *line = new LineSeries;
    line->addXY(0, 0);
    line->addXY(10, 100);
    line->setPointerVisible(true);
    chart.addSeries(line);
    for (const int width : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0}) {
        line->setLineWidth(width);
        line->setPointerSize(width);
        EXPECT_LE(line->lineWidth(), LineSeries::MaxPixels);
        EXPECT_LE(line->pointerSize(), LineSeries::MaxPixels);
        image = chart.toImage(chart.size());
        EXPECT_FALSE(image.isNull()) << width;
    }
}

TEST_F(RenderFixture, TextLabelsStayInsideThePanel)
{
    auto *line = new LineSeries;
    for (int i = 0; i <= 10; ++i)
        line->addXY(i, 50, QStringLiteral("2026.12.%1 9:01:00").arg(10 + i));
    chart.addSeries(line);
    chart.margins().left = 0;
    chart.margins().right = 0;
    image = chart.toImage(chart.size());
    const int top = chart.plotRect().bottom() + 4;
    for (int x : {0, 1, image.width() - 2, image.width() - 1}) {
        for (int y = top; y < image.height(); ++y)
            EXPECT_TRUE(near(image.pixel(x, y), Qt::white)) << x << "," << y;
    }
    // Labels further in are still drawn.
    bool ink = false;
    for (int x = 60; x < image.width() - 60 && !ink; ++x)
        for (int y = top; y < image.height() && !ink; ++y)
            ink = !near(image.pixel(x, y), Qt::white);
    EXPECT_TRUE(ink);
}

TEST_F(RenderFixture, FontScaleEnlargesTextButKeepsThePicture)
{
    chart.title().text = QStringLiteral("CHART");
    chart.bottomAxis()->setAutomatic(false);
    const QImage normal = chart.toImage(chart.size(), 1.0);
    const QRect plotNormal = chart.plotRect();
    const QImage large = chart.toImage(chart.size(), 2.0);
    EXPECT_LT(chart.plotRect().height(), plotNormal.height()); // larger labels and title take room
    EXPECT_EQ(normal.size(), large.size());
}

} // namespace
