/*
 * Builds a chart from a seeded random walk and keeps pointers to its series, so that it can be
 * extended and refitted afterwards. build() sets up the axes, feeds the bars through appendBar()
 * and computes the averages from the finished candles. It must run first, since appendBar() and
 * fitWidths() use pointers that are null until then. A later appendBar() carries the same walk on
 * but adds no points to the averages.
 */
#pragma once

// A price chart like the program's: candles, two moving averages and a volume pane on an
// extra axis below the prices. Shared by the chart engine's demo and benchmarks.

#include "RandomWalkBars.h"
#include "chartengine/CandleSeries.h"
#include "chartengine/Chart.h"
#include "chartengine/LineSeries.h"
#include "chartengine/PointLabels.h"
#include "chartengine/VolumeSeries.h"

#include <QDate>
#include <cmath>
#include <memory>

// The date of bar x, one day a bar from 2000.01.03, made when an axis or a readout asks: every series of
// the chart shares it, as the program's series share their bars' dates.
class SampleDayLabels : public PointLabels
{
public:
    QString labelAt(double x) const override
    {
        // Rounds to the nearest bar, so 1.6 gives 2000.01.05; a NaN or infinite x has no nearest
        // bar and gets an empty text.
        return std::isfinite(x) ? QDate(2000, 1, 3).addDays(qint64(std::lround(x))).toString(u"yyyy.MM.dd")
                                : QString();
    }
};

struct SampleChart
{
    CandleSeries *candles = nullptr;
    LineSeries *fast = nullptr;
    LineSeries *slow = nullptr;
    VolumeSeries *volume = nullptr;
    ChartAxis *volumeAxis = nullptr;
    std::shared_ptr<const PointLabels> labels = std::make_shared<SampleDayLabels>();
    RandomWalkBars walk{12345, 100};

    void appendBar(int i)
    {
        // Each call uses up one bar of the walk, so the bars depend on the order of calls, not on
        // i. An unchanged close counts as rising and is coloured green.
        const WalkBar bar = walk.next();
        candles->addOHLC(i, bar.open, bar.high, bar.low, bar.close);
        volume->addXY(i, bar.volume, QString(),
                      bar.close >= bar.open ? QColor(0, 128, 0) : QColor(255, 0, 0));
    }

    static void addAverage(LineSeries *line, const CandleSeries *c, int period)
    {
        // A running sum keeps the cost of a bar the same for any period. With period 20 the first
        // point is at bar 19; at bar 20 close 20 goes in and close 0 comes out. Fewer bars than
        // the period give no points.
        double sum = 0;
        for (int i = 0; i < c->count(); ++i) {
            sum += c->closeValue(i);
            if (i >= period)
                sum -= c->closeValue(i - period);
            if (i >= period - 1)
                line->addXY(c->xValue(i), sum / period);
        }
    }

    void build(Chart &chart, int bars)
    {
        chart.setAutoRepaint(false);
        chart.setPanelColor(Qt::white);
        chart.title().text = QStringLiteral("OTP  (NAPI)  (OTP)");
        chart.title().font.setBold(true);
        chart.title().customPosition = true;
        chart.title().position = QPoint(10, 2);
        chart.title().color = Qt::blue;
        chart.margins() = ChartMargins{5, 30, 5, 10};
        chart.gradient().visible = true;
        chart.gradient().start = QColor(0xFF, 0xFF, 0xE8);
        chart.gradient().end = Qt::white;
        chart.rightAxis()->setVisible(true);
        for (ChartAxis *a : {chart.leftAxis(), chart.rightAxis()}) {
            // Prices end at 74 and the volume axis starts at 78, which leaves a gap between the
            // panes.
            a->setEndPosition(74);
            a->setMinimumOffset(15);
            a->setMaximumOffset(15);
            a->setValuesFormat(QStringLiteral("0.0"));
            a->look().minorTicks.visible = true;
        }
        chart.bottomAxis()->setMaximumOffset(60);
        volumeAxis = chart.addCustomAxis();
        volumeAxis->setStartPosition(78);
        volumeAxis->setEndPosition(100);
        volumeAxis->setMaximumOffset(5);
        volumeAxis->setValuesFormat(QStringLiteral("#,##0"));
        volumeAxis->setAutomaticMinimum(false);
        volumeAxis->setMinimum(0);

        candles = new CandleSeries(&chart);
        candles->setVerticalAxis(VerticalAxis::Both);
        candles->setUpCloseColor(QColor(0x20, 0xB0, 0x40));
        candles->setDownCloseColor(QColor(0xE0, 0x30, 0x30));
        candles->setHighLowPen(QPen(QColor(0x40, 0x40, 0x40)));
        candles->setCandlePen(QPen(QColor(0x40, 0x40, 0x40)));
        volume = new VolumeSeries(&chart);
        volume->setCustomAxis(volumeAxis);
        candles->setSharedLabels(labels);
        volume->setSharedLabels(labels);
        candles->reserve(bars);
        volume->reserve(bars);
        chart.addSeries(candles);
        chart.addSeries(volume);
        for (int i = 0; i < bars; ++i)
            appendBar(i);
        fast = new LineSeries(&chart);
        fast->setColor(QColor(0, 0, 255));
        fast->setLineWidth(2);
        slow = new LineSeries(&chart);
        slow->setColor(QColor(128, 0, 128));
        slow->setLineStyle(Qt::DashLine);
        fast->setSharedLabels(labels);
        slow->setSharedLabels(labels);
        fast->setVerticalAxis(VerticalAxis::Both);
        slow->setVerticalAxis(VerticalAxis::Both);
        // The averages read the candles' closes, so they come after the loop that appends the
        // bars.
        addAverage(fast, candles, 20);
        addAverage(slow, candles, 50);
        chart.addSeries(fast);
        chart.addSeries(slow);
        chart.setAutoRepaint(true);
    }

    // Bar widths from the shown range, as the program's charts set them.
    void fitWidths(Chart &chart)
    {
        chart.layoutFor(chart.rect());
        const ChartAxis *x = chart.bottomAxis();
        // The floor of 1 avoids dividing by zero when the range is a single point. At 1600 pixels
        // and a span of 110, a bar has 1540 / 110 = 14 pixels; 0.7 of that rounds to 10, so
        // candles and volume bars are 9 wide.
        const double span = std::max(1.0, x->maximum() - x->minimum());
        const int w = int(std::lround((chart.width() - 60) / span * 0.7));
        candles->setCandleWidth(w - 1);
        volume->setPenWidth(std::max(1, w - 1));
    }
};
