#include "chartengine/CandleSeries.h"
#include "chartengine/Chart.h"
#include "chartengine/LineSeries.h"
#include "chartengine/VolumeSeries.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

namespace {

bool near(QRgb a, QColor b, int tolerance = 24)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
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

TEST_F(RenderFixture, OhlcBarsAndZeroWidthTakeTheBodyColour)
{
    auto *c = new CandleSeries;
    c->setStyle(CandleStyle::OpenClose);
    c->setCandleWidth(8);
    c->setUpCloseColor(Qt::green);
    c->setDownCloseColor(Qt::red);
    chart.addSeries(c);
    c->addOHLC(3, 40, 80, 20, 60);
    c->addOHLC(7, 60, 90, 10, 40);
    image = chart.toImage(chart.size());
    EXPECT_TRUE(near(pixel(3, 75), Qt::green));
    EXPECT_TRUE(near(pixel(7, 15), Qt::red));
    c->setStyle(CandleStyle::CandleStick);
    c->setCandleWidth(0);
    image = chart.toImage(chart.size());
    EXPECT_TRUE(near(pixel(3, 75), Qt::green));
    EXPECT_TRUE(near(pixel(7, 50), Qt::red));
}

TEST_F(RenderFixture, ManyBarsPerPixelColumnStillShowTheirExtremes)
{
    auto *c = new CandleSeries;
    c->setHighLowPen(QPen(Qt::blue));
    chart.addSeries(c);
    // 10,000 bars on ~350 px: the 5,000th reaches 95, all others stay within 40..60.
    for (int i = 0; i < 10000; ++i)
        c->addOHLC(i / 1000.0, 50, i == 5000 ? 95 : 60, 40, 50);
    image = chart.toImage(chart.size());
    EXPECT_TRUE(near(pixel(5.0, 90), Qt::blue));
    EXPECT_TRUE(near(pixel(2.0, 90), Qt::white));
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
