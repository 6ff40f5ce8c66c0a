#pragma once

#include "chartengine/AxisTicks.h"
#include "chartengine/PaintScratch.h"

#include <QFont>
#include <QPen>
#include <QRect>
#include <vector>

class Chart;
class ChartAxis;
class ChartSeries;
class QFontMetricsF;
class QPainter;
class QPaintDevice;

// Lays out and paints one Chart onto a painter. Keeps its buffers between frames, so a frame
// costs time in proportion to the pixels and the visible points, and allocates nothing per point.
class ChartRenderer
{
public:
    explicit ChartRenderer(Chart &chart);

    // Axis ranges, plot rectangle and axis pixel extents for a target rectangle.
    void layout(const QRect &target, double fontScale, const QPaintDevice *device);
    void paint(QPainter &painter, const QRect &target, double fontScale);

    QFont scaledFont(const QFont &font) const;

    // From the chart's after-draw hook: an axis (as in this frame, without grid) or the title again.
    void paintAxisAgain(QPainter &painter, const ChartAxis *axis);
    void paintTitleAgain(QPainter &painter);

private:
    // Per-axis state of one frame.
    struct AxisFrame
    {
        ChartAxis *axis = nullptr;
        TickSet ticks;
        const ChartSeries *textSeries = nullptr;
        std::vector<int> textIndices;
        bool inUse = false;
        // The grid as drawn in this frame; empty when the axis drew none.
        QPen gridPen;
        QList<QLineF> gridLines;
    };

    bool axisInUse(const ChartAxis &axis) const;
    int labelExtent(const ChartAxis &axis, const QFontMetricsF &fm) const;
    int verticalAreaWidth(const ChartAxis &axis) const;
    int horizontalAreaHeight(const ChartAxis &axis) const;
    void placeAxes();
    void computeTicks(AxisFrame &frame);
    void chooseTextLabels(AxisFrame &frame, const ChartSeries &series);
    const ChartSeries *textSeriesOf(const ChartAxis &axis) const;

    void paintBackground(QPainter &p, const QRect &target);
    void paintGrid(QPainter &p, AxisFrame &frame, size_t index);
    bool gridDrawnBefore(const AxisFrame &frame, size_t index) const;
    void paintSeries(QPainter &p);
    void paintAxis(QPainter &p, const AxisFrame &frame);
    void paintAxisTitle(QPainter &p, const ChartAxis &axis);
    void paintTitle(QPainter &p);
    void paintRubberBand(QPainter &p);
    QString labelText(const AxisFrame &frame, int tick) const;
    double tickPixel(const AxisFrame &frame, int tick) const;
    int tickCount(const AxisFrame &frame) const;

    Chart &m_chart;
    double m_scale = 1.0;
    const QPaintDevice *m_device = nullptr;
    std::vector<AxisFrame> m_frames;
    PaintScratch m_scratch;
};
