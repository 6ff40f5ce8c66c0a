#pragma once

#include <QObject>
#include <QRectF>
#include <QRegion>

class Chart;
class QMouseEvent;
class QPainter;

// Base of the tools a chart draws over its series and lets handle the mouse first.
// The chart owns its tools; a tool is painted and asked only while it is active.
class ChartTool : public QObject
{
    Q_OBJECT
public:
    explicit ChartTool(Chart *chart);
    ~ChartTool() override;

    Chart *chart() const { return m_chart; }
    bool isActive() const { return m_active; }
    void setActive(bool on);

    // Painted after the series, in the chart's device pixels.
    virtual void paint(QPainter &painter) = 0;
    // Tools that know the box they paint in: a change of such a tool repaints only its old and new
    // box over the chart's cached frame. The others repaint the whole chart. An empty box: the chart
    // draws the tool over its finished frame (Chart::drawOverlay), so nothing below needs repainting.
    virtual bool hasPaintBounds() const { return false; }
    virtual QRectF paintBounds() const { return QRectF(); }
    // Tools painted over the finished frame, out of the frame cache, after the chart's own overlay
    // (Chart::drawOverlay), so they show above it: a change of such a tool repaints nothing below it.
    virtual bool inOverlay() const { return false; }
    // For a tool painted over the frame: the pixels it paints in the chart's last layout; the whole chart
    // unless the tool knows better.
    virtual QRegion overlayArea() const;
    // Mouse handling; true when the tool took the event.
    virtual bool mousePress(QMouseEvent *event);
    virtual bool mouseMove(QMouseEvent *event);
    virtual bool mouseRelease(QMouseEvent *event);

Q_SIGNALS:
    void activated();
    void deactivated();

protected:
    void repaintChart();

private:
    friend class Chart;
    friend class ChartRenderer;
    Chart *m_chart;
    bool m_active = true;
    // Changed since the chart last painted its cached frame.
    bool m_changed = false;
};
