/*
 * Draws a line at one axis value and lets the user drag it. A press on the line starts the drag,
 * moves turn the mouse position back into an axis value, and the release ends it; m_dragging
 * carries that state between the three handlers. hit() and paint() share linePixel(), so the line
 * is grabbed where it is drawn.
 */
#include "chartengine/ColorLineTool.h"

#include "chartengine/Chart.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

ColorLineTool::ColorLineTool(Chart *chart) : ChartTool(chart), m_axis(chart ? chart->leftAxis() : nullptr) {}

void ColorLineTool::setAxis(ChartAxis *axis)
{
    m_axis = axis;
    repaintChart();
}
void ColorLineTool::setValue(double value)
{
    // Sub-charts set their band lines again after every calculation; the same value repaints nothing.
    if (value == m_value)
        return;
    m_value = value;
    repaintChart();
}
void ColorLineTool::setPen(const QPen &pen)
{
    m_pen = pen;
    repaintChart();
}

double ColorLineTool::linePixel() const
{
    return m_axis ? m_axis->toPixel(m_value) : 0.0;
}

bool ColorLineTool::hit(const QPointF &pixel) const
{
    if (!m_axis || !chart() || !chart()->plotRect().contains(pixel.toPoint()))
        return false;
    const double along = m_axis->isHorizontal() ? pixel.x() : pixel.y();
    // Half the pen is added so that a thick line can be grabbed at its edge: a 4 pixel pen is hit
    // up to 5 pixels from its centre.
    return std::fabs(along - linePixel()) <= 3.0 + m_pen.widthF() / 2;
}

void ColorLineTool::paint(QPainter &painter)
{
    if (!m_axis || !chart())
        return;
    const QRect plot = chart()->plotRect();
    const double p = linePixel();
    if (!std::isfinite(p))
        return;
    QPen pen = m_pen;
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setClipRect(plot.adjusted(0, 0, 1, 1), Qt::IntersectClip);
    // Odd widths are centred on a pixel, even ones on a pixel border: 10.3 becomes 10.5 for width
    // 1 and 10 for width 2.
    const double v = m_pen.width() % 2 ? std::floor(p + 0.5) + 0.5 : std::round(p);
    if (m_axis->isHorizontal())
        painter.drawLine(QLineF(v, plot.top(), v, plot.bottom() + 1));
    else
        painter.drawLine(QLineF(plot.left(), v, plot.right() + 1, v));
}

bool ColorLineTool::mousePress(QMouseEvent *event)
{
    if (!m_allowDrag || event->button() != Qt::LeftButton || !hit(event->position()))
        return false;
    m_dragging = true;
    return true;
}

bool ColorLineTool::mouseMove(QMouseEvent *event)
{
    if (!m_dragging) {
        const bool over = m_allowDrag && chart() && hit(event->position());
        // The mouse cursor is touched just when the pointer enters or leaves the line, not on each
        // move.
        if (over != m_hover && chart()) {
            if (over)
                chart()->setCursor(m_axis->isHorizontal() ? Qt::SizeHorCursor : Qt::SizeVerCursor);
            else
                chart()->unsetCursor();
        }
        m_hover = over;
        return false;
    }
    m_value = m_axis->toValue(m_axis->isHorizontal() ? event->position().x() : event->position().y());
    if (m_dragRepaint)
        repaintChart();
    Q_EMIT dragging(m_value);
    return true;
}

bool ColorLineTool::mouseRelease(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return false;
    m_dragging = false;
    // Without drag repaints this is what shows the line at its final value.
    repaintChart();
    Q_EMIT endDragLine(m_value);
    return true;
}
