#pragma once

#include "chartengine/ChartTool.h"

#include <QPen>

class ChartAxis;

// A line across the plot at one value of an axis: horizontal for a vertical axis, vertical
// for a horizontal one. It can be dragged with the left button.
class ColorLineTool : public ChartTool
{
    Q_OBJECT
public:
    explicit ColorLineTool(Chart *chart);

    ChartAxis *axis() const { return m_axis; }
    void setAxis(ChartAxis *axis);
    double value() const { return m_value; }
    void setValue(double value);
    QPen pen() const { return m_pen; }
    void setPen(const QPen &pen);
    bool allowDrag() const { return m_allowDrag; }
    void setAllowDrag(bool on) { m_allowDrag = on; }
    // Repaint while dragging (otherwise only when the drag ends).
    bool dragRepaint() const { return m_dragRepaint; }
    void setDragRepaint(bool on) { m_dragRepaint = on; }
    bool isDragging() const { return m_dragging; }

    // Whether a pixel lies on the line (within 3 pixels).
    bool hit(const QPointF &pixel) const;

    void paint(QPainter &painter) override;
    bool mousePress(QMouseEvent *event) override;
    bool mouseMove(QMouseEvent *event) override;
    bool mouseRelease(QMouseEvent *event) override;

Q_SIGNALS:
    void dragging(double value);
    void endDragLine(double value);

private:
    double linePixel() const;

    ChartAxis *m_axis = nullptr;
    double m_value = 0.0;
    QPen m_pen{Qt::black};
    bool m_allowDrag = true;
    bool m_dragRepaint = false;
    bool m_dragging = false;
    bool m_hover = false;
};
