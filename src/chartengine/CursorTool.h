#pragma once

#include "chartengine/ChartSeries.h"
#include "chartengine/ChartTool.h"

#include <QPen>
#include <QPointer>
#include <utility>

enum class CursorStyle
{
    Vertical,
    Horizontal,
    Both
};

// A cursor line (or cross) over the plot. It follows the mouse, optionally snapping to the
// nearest point of its series; positions are axis values (bottom axis x, left axis y, or the
// series' own axes when it has one).
class CursorTool : public ChartTool
{
    Q_OBJECT
public:
    explicit CursorTool(Chart *chart);

    CursorStyle style() const { return m_style; }
    void setStyle(CursorStyle style);
    ChartSeries *series() const { return m_series; }
    void setSeries(ChartSeries *series);
    bool snap() const { return m_snap; }
    void setSnap(bool on) { m_snap = on; }
    bool followMouse() const { return m_follow; }
    void setFollowMouse(bool on) { m_follow = on; }
    QPen pen() const { return m_pen; }
    void setPen(const QPen &pen);

    double xValue() const { return m_x; }
    double yValue() const { return m_y; }
    // Index of the series point the cursor snapped to, -1 when none.
    int snappedIndex() const { return m_index; }
    // Programmatic moves: no change signal.
    void setXValue(double value);
    void setYValue(double value);

    // Moves the cursor to a pixel as the mouse does, with snapping and the change signal.
    void moveToPixel(const QPointF &pixel);

    void paint(QPainter &painter) override;
    // A cursor follows the mouse over a frame that stays as it was.
    bool inOverlay() const override { return true; }
    QRegion overlayArea() const override;
    bool mouseMove(QMouseEvent *event) override;

Q_SIGNALS:
    void changed(double x, double y, int snappedIndex);

private:
    // The pixel x of the vertical line and the pixel y of the horizontal one, through the pixels' centres.
    std::pair<double, double> linePixels() const;

    CursorStyle m_style = CursorStyle::Both;
    QPointer<ChartSeries> m_series;
    bool m_snap = false;
    bool m_follow = true;
    QPen m_pen{Qt::black};
    double m_x = 0.0, m_y = 0.0;
    int m_index = -1;
};
