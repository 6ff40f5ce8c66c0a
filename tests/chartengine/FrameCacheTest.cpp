#include "chartengine/AnnotationTool.h"
#include "chartengine/CandleSeries.h"
#include "chartengine/Chart.h"
#include "chartengine/CursorTool.h"
#include "chartengine/LineSeries.h"
#include "chartengine/VolumeSeries.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// A chart that draws a line across the plot at the last close over its finished frame, as the program's
// last-price line does.
class OverlayChart : public Chart
{
protected:
    void drawOverlay(QPainter &painter) override
    {
        const ChartSeries *prices = series(0);
        if (!prices || prices->count() == 0)
            return;
        const int y = lastCloseRow();
        painter.setPen(QPen(Qt::magenta, 1, Qt::DashLine));
        painter.drawLine(plotRect().left(), y, plotRect().right(), y);
    }
    QRegion overlayArea() const override
    {
        const ChartSeries *prices = series(0);
        if (!prices || prices->count() == 0)
            return QRegion();
        return QRect(plotRect().left(), lastCloseRow() - 1, plotRect().width(), 3);
    }

private:
    int lastCloseRow() const
    {
        const ChartSeries *prices = series(0);
        return leftAxis()->calcPosValue(prices->yValue(prices->count() - 1));
    }
};

// Candles, a solid and a dashed average, volume bars on an axis of their own, a gradient wall, grid, a
// title, a text box and a cross cursor: 300 bars on an x axis with room for 20 more, so new bars keep the
// ranges.
struct SampleFrame
{
    SampleFrame()
    {
        chart.resize(640, 400);
        chart.title().text = QStringLiteral("OTP");
        chart.gradient().visible = true;
        chart.gradient().start = QColor(0xFF, 0xFF, 0xE8);
        chart.gradient().end = Qt::white;
        chart.rightAxis()->setVisible(true);
        chart.bottomAxis()->setMinMax(-1, 320);
        for (ChartAxis *a : {chart.leftAxis(), chart.rightAxis()}) {
            a->setEndPosition(74);
            a->setMinMax(50, 150);
        }
        volumeAxis = chart.addCustomAxis();
        volumeAxis->setStartPosition(78);
        volumeAxis->setMinMax(0, 1000);
        candles = new CandleSeries;
        candles->setVerticalAxis(VerticalAxis::Both);
        candles->setCandleWidth(1);
        volume = new VolumeSeries;
        volume->setCustomAxis(volumeAxis);
        fast = new LineSeries;
        fast->setColor(Qt::blue);
        fast->setLineWidth(2);
        slow = new LineSeries;
        slow->setColor(Qt::darkMagenta);
        slow->setLineStyle(Qt::DashLine);
        for (ChartSeries *s : {static_cast<ChartSeries *>(candles), static_cast<ChartSeries *>(volume),
                               static_cast<ChartSeries *>(fast), static_cast<ChartSeries *>(slow)})
            chart.addSeries(s);
        box = new AnnotationTool(&chart);
        box->setText(QStringLiteral("Záró: 100"));
        box->setTransparency(75);
        box->setPosition(AnnotationPosition::Custom);
        box->setCustomPosition(60, 40);
        cursor = new CursorTool(&chart);
        cursor->setPen(QPen(Qt::darkGray));
        cursor->setXValue(200);
        cursor->setYValue(100);
        for (int i = 0; i < 300; ++i)
            addBar(i, 100 + 30 * std::sin(i / 17.0));
    }

    void addBar(int i, double close)
    {
        candles->addOHLC(i, close - 1, close + 3, close - 4, close);
        volume->addXY(i, 300 + (i * 37) % 600);
        fast->addXY(i, close + 5);
        slow->addXY(i, close - 5);
    }
    // The newest bar again with another close, as a live tick rewrites it.
    void rewriteLastBar(double close)
    {
        const int last = candles->count() - 1;
        for (ChartSeries *s : chart.seriesList())
            s->truncate(last);
        addBar(last, close);
    }
    QImage rendered()
    {
        QImage image(chart.size(), QImage::Format_RGB32);
        chart.render(&image);
        return image;
    }

    OverlayChart chart;
    ChartAxis *volumeAxis = nullptr;
    CandleSeries *candles = nullptr;
    VolumeSeries *volume = nullptr;
    LineSeries *fast = nullptr;
    LineSeries *slow = nullptr;
    AnnotationTool *box = nullptr;
    CursorTool *cursor = nullptr;
};

class FrameCache : public ::testing::Test, public SampleFrame
{
};

TEST_F(FrameCache, PartialRepaintsEqualFullOnes)
{
    struct Step
    {
        const char *what;
        std::function<void()> change;
        bool partial;
    };
    const std::vector<Step> steps{
        {"newest bar rewritten", [this] { rewriteLastBar(140); }, true},
        // A series picks how it draws (pixel columns or lines) by the number of points it shows.
        {"bar appended in view", [this] { addBar(300, 60); }, false},
        {"bar rewritten lower", [this] { rewriteLastBar(55); }, true},
        {"newest bar taken away",
         [this] {
             for (ChartSeries *s : chart.seriesList())
                 s->truncate(s->count() - 1);
         },
         false},
        {"text box text", [this] { box->setText(QStringLiteral("Záró: 55\nVáltozás: -3")); }, true},
        {"text box moved", [this] { box->setCustomPosition(300, 60); }, true},
        // A thick frame reaches further out of the box than its antialiased edge.
        {"text box framed thick", [this] { box->setFramePen(QPen(Qt::darkBlue, 7)); }, true},
        {"thick-framed text box moved", [this] { box->setCustomPosition(310, 70); }, true},
        {"title text", [this] { chart.setTitleText(QStringLiteral("OTP  2024.03.12")); }, true},
        // A damage of several parts is painted part by part.
        {"bar, text box and title at once",
         [this] {
             rewriteLastBar(150);
             box->setText(QStringLiteral("Záró: 150"));
             chart.setTitleText(QStringLiteral("OTP  2024.03.13"));
         },
         true},
        // The cursor is drawn over the cached frame.
        {"cursor moved",
         [this] {
             cursor->setXValue(120);
             cursor->setYValue(70);
         },
         true},
        {"cursor hidden", [this] { cursor->setActive(false); }, true},
        {"series colour", [this] { fast->setColor(Qt::red); }, false},
        // Whoever calls update() after some change of state gets all of it painted.
        {"plain update", [this] { chart.update(); }, false},
        {"vertical range", [this] { chart.leftAxis()->setMinMax(40, 160); }, false},
    };
    const QImage first = rendered();
    EXPECT_TRUE(first == chart.toImage(chart.size()));
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const QImage partial = rendered();
        const QRegion painted = chart.lastRepaintedRegion();
        EXPECT_EQ(painted.boundingRect() != chart.rect(), step.partial);
        const QImage full = chart.toImage(chart.size());
        EXPECT_TRUE(partial == full);
    }
}

// A window far larger than its screens, as a damaged workbook can make it, leaves its chart no frame: the
// chart shows its background where the window is painted, without an exception, and its bars again once it
// is of a size that has room for one.
TEST_F(FrameCache, AChartWithoutRoomForAFrameShowsItsBackground)
{
    const QImage normal = rendered();
    QImage blank(chart.size(), QImage::Format_RGB32);
    blank.fill(chart.panelColor());
    for (const QSize huge : {QSize(100000, 100000), QSize(16777215, 16777215)}) {
        chart.resize(huge);
        QImage shown(normal.size(), QImage::Format_RGB32);
        shown.fill(Qt::black);
        EXPECT_NO_THROW(chart.render(&shown, QPoint(), QRegion(shown.rect())));
        EXPECT_TRUE(shown == blank) << huge.width();
    }
    chart.resize(normal.size());
    EXPECT_TRUE(rendered() == normal);
}

// On screen a change the cache follows asks the window for its parts and the overlay's only, and the window
// then shows what a whole repaint shows.
TEST_F(FrameCache, OnScreenOnlyTheChangedPartsAreRepainted)
{
    QRegion painted;
    struct Recorder : QObject
    {
        QRegion *region;
        explicit Recorder(QRegion *r) : region(r) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                *region += static_cast<QPaintEvent *>(event)->region();
            return false;
        }
    } recorder(&painted);
    chart.installEventFilter(&recorder);
    chart.show();
    const auto onScreen = [this] {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        return chart.screen()->grabWindow(chart.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    onScreen();
    const std::vector<std::pair<const char *, std::function<void()>>> changes{
        {"newest bar rewritten", [this] { rewriteLastBar(140); }},
        {"text box text", [this] { box->setText(QStringLiteral("Záró: 140")); }},
        {"cursor moved", [this] { cursor->setXValue(120); }},
        {"bar rewritten lower", [this] { rewriteLastBar(60); }},
    };
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        painted = QRegion();
        change();
        const QImage shown = onScreen();
        int pixels = 0;
        for (const QRect &r : painted)
            pixels += r.width() * r.height();
        EXPECT_GT(pixels, 0);
        EXPECT_LT(pixels, chart.width() * chart.height() / 4);
        EXPECT_TRUE(shown == chart.toImage(chart.size()));
    }
    // An expose that covers part of the overlay (the cursor's lines) is painted and then rests.
    chart.update(QRect(0, 0, chart.width(), chart.height() / 3));
    onScreen();
    painted = QRegion();
    onScreen();
    EXPECT_TRUE(painted.isEmpty());
}

// Only what changed is painted again: a text box or a title that stays as it was is not, wherever the change
// lies, nor when it is given the text and place it has.
TEST_F(FrameCache, WhatStaysAsItWasIsNotPaintedAgain)
{
    rendered();
    const QRect boxArea = box->bounds().toAlignedRect().adjusted(-2, -2, 2, 2);
    const QRect titleLine(0, 0, chart.width(), chart.plotRect().top());
    rewriteLastBar(140);
    box->setText(box->text());
    box->setCustomPosition(box->customLeft(), box->customTop());
    chart.setTitleText(std::as_const(chart).title().text);
    rendered();
    EXPECT_FALSE(chart.lastRepaintedRegion().intersects(boxArea));
    EXPECT_FALSE(chart.lastRepaintedRegion().intersects(titleLine));
    chart.setTitleText(QStringLiteral("OTP  2024.03.12"));
    rendered();
    EXPECT_FALSE(chart.lastRepaintedRegion().intersects(boxArea));
    EXPECT_TRUE(chart.lastRepaintedRegion().intersects(titleLine));
}

// Texts are measured once and remembered: after a change of font or text the chart looks as one that had
// those from the start.
TEST_F(FrameCache, TextsAreMeasuredAgainAfterAChangeOfFontOrText)
{
    const auto change = [](SampleFrame &f) {
        f.chart.title().font.setPointSize(16);
        f.chart.leftAxis()->look().labelFont.setPointSize(12);
        f.chart.bottomAxis()->look().labelFont.setPointSize(11);
        f.box->setText(QStringLiteral("Záró: 55 (módosítva)"));
    };
    rendered();
    change(*this);
    const QImage changed = rendered();
    SampleFrame fresh;
    change(fresh);
    EXPECT_TRUE(changed == fresh.rendered());
    chart.setTitleText(QStringLiteral("OTP  hosszabb cím"));
    fresh.chart.setTitleText(QStringLiteral("OTP  hosszabb cím"));
    EXPECT_TRUE(rendered() == fresh.rendered());
}

// A change the cache cannot follow (bars appended past the x range move every bar) paints everything.
TEST_F(FrameCache, RangeChangesPaintEverything)
{
    chart.bottomAxis()->setAutomatic(true);
    rendered();
    addBar(300, 120);
    const QImage partial = rendered();
    EXPECT_EQ(chart.lastRepaintedRegion().boundingRect(), chart.rect());
    EXPECT_TRUE(partial == chart.toImage(chart.size()));
}

} // namespace
