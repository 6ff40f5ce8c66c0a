/*
 * Keeps a cursor position in axis values and paints it as one or two lines over the finished
 * frame. Mouse moves inside the plot go to moveToPixel(), which converts the pixel, snaps if asked
 * and signals a real change; the setters for x and y repaint without a signal. paint() and
 * overlayArea() both take their pixels from linePixels(), so the reported area follows the painted
 * lines.
 */
#include "chartengine/CursorTool.h"

#include "chartengine/Chart.h"
#include "chartengine/ChartSeries.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

CursorTool::CursorTool(Chart *chart) : ChartTool(chart) {}

void CursorTool::setStyle(CursorStyle style)
{
    m_style = style;
    repaintChart();
}
void CursorTool::setPen(const QPen &pen)
{
    m_pen = pen;
    repaintChart();
}

void CursorTool::setSeries(ChartSeries *series)
{
    m_series = series;
    // The old index counted points of the previous series; the next moveToPixel() finds a new one.
    m_index = -1;
}

void CursorTool::setXValue(double value)
{
    m_x = value;
    repaintChart();
}

void CursorTool::setYValue(double value)
{
    m_y = value;
    repaintChart();
}

void CursorTool::moveToPixel(const QPointF &pixel)
{
    const Chart *c = chart();
    if (!c)
        return;
    const ChartAxis *xa = m_series ? c->horizontalAxisOf(m_series) : c->bottomAxis();
    const ChartAxis *ya = m_series ? c->verticalAxisOf(m_series) : c->leftAxis();
    double x = xa->toValue(pixel.x());
    double y = ya->toValue(pixel.y());
    int index = -1;
    if (m_snap && m_series && m_series->count() > 0) {
        index = m_series->nearestIndex(x);
        x = m_series->xValue(index);
        // An empty point still gives its x, while y stays at the mouse.
        if (!m_series->isNull(index))
            y = m_series->yValue(index);
    }
    // Moves that snap to the same point with a value change nothing, so they neither repaint nor
    // signal.
    const bool moved = x != m_x || y != m_y || index != m_index;
    m_x = x;
    m_y = y;
    m_index = index;
    if (moved) {
        repaintChart();
        Q_EMIT changed(m_x, m_y, m_index);
    }
}

bool CursorTool::mouseMove(QMouseEvent *event)
{
    if (m_follow && chart() && chart()->plotRect().contains(event->position().toPoint()))
        moveToPixel(event->position());
    // The move is not claimed even when the cursor followed it.
    return false;
}

std::pair<double, double> CursorTool::linePixels() const
{
    const Chart *c = chart();
    // The QPointer turns null when the series is destroyed, and the position is then read on the
    // chart's bottom and left axes.
    const ChartAxis *xa = m_series ? c->horizontalAxisOf(m_series) : c->bottomAxis();
    const ChartAxis *ya = m_series ? c->verticalAxisOf(m_series) : c->leftAxis();
    return {std::floor(xa->toPixel(m_x) + 0.5) + 0.5, std::floor(ya->toPixel(m_y) + 0.5) + 0.5};
}

void CursorTool::paint(QPainter &painter)
{
    const Chart *c = chart();
    if (!c)
        return;
    const QRect plot = c->plotRect();
    const auto [px, py] = linePixels();
    painter.setPen(m_pen);
    painter.setClipRect(plot.adjusted(0, 0, 1, 1), Qt::IntersectClip);
    if (m_style != CursorStyle::Horizontal)
        painter.drawLine(QLineF(px, plot.top(), px, plot.bottom() + 1));
    if (m_style != CursorStyle::Vertical)
        painter.drawLine(QLineF(plot.left(), py, plot.right() + 1, py));
}

QRegion CursorTool::overlayArea() const
{
    const Chart *c = chart();
    if (!c)
        return QRegion();
    const QRect plot = c->plotRect().adjusted(0, 0, 1, 1);
    const auto [px, py] = linePixels();
    // Wide or antialiased pens reach a little further than their width.
    const int reach = int(std::ceil(m_pen.widthF() / 2)) + 1;
    QRegion area;
    // The limit keeps the conversion to int in range and also drops NaN. With a 1 pixel pen reach
    // is 2, so a line at 10.5 covers columns 8 to 12.
    if (m_style != CursorStyle::Horizontal && std::fabs(px) < 1e6)
        area +=
            QRect(QPoint(int(std::floor(px)) - reach, plot.top()), QPoint(int(px) + reach, plot.bottom()));
    if (m_style != CursorStyle::Vertical && std::fabs(py) < 1e6)
        area +=
            QRect(QPoint(plot.left(), int(std::floor(py)) - reach), QPoint(plot.right(), int(py) + reach));
    return area & plot;
}
