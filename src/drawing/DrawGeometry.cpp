/*
 * Holds the arithmetic shared by the drawings: angles and distances between pixels, conversion
 * between chart values and pixels, and line clipping. The conversions rest on the DrawingSurface
 * passed in, so their results hold only for its current scale.
 */
#include "drawing/DrawGeometry.h"

#include "drawing/DrawingSurface.h"
#include "platform/Rounding.h"

#include <cmath>
#include <numbers>

double VectorAngle(QPoint p, QPoint q)
{
    const double dx = q.x() - p.x();
    const double dy = q.y() - p.y();
    constexpr double pi = std::numbers::pi;
    if (dx == 0 && dy == 0)
        return -111;
    if (dx == 0)
        return dy > 0 ? pi / 2 : 3 * pi / 2;
    if (dy == 0)
        return dx >= 0 ? 0 : pi;
    // The acute angle to the x axis, which the signs of dx and dy then place in a quadrant. For dx
    // = -1, dy = 1 it is pi/4, and the result is 3*pi/4.
    const double t = std::abs(std::atan(dy / dx));
    if (dx > 0 && dy > 0)
        return t;
    if (dx < 0 && dy > 0)
        return pi - t;
    if (dx < 0)
        return pi + t;
    return 2 * pi - t;
}

double PointDistance(QPoint p, QPoint q)
{
    const double d = std::hypot(double(q.x()) - p.x(), double(q.y()) - p.y());
    return std::isfinite(d) ? d : 0.0;
}

double RadiansToDegrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

QPoint ChartToPixel(QPointF value, const DrawingSurface &chart)
{
    return {chart.XToPixel(value.x()), chart.YToPixel(value.y())};
}

QPointF PixelToChart(QPoint pixel, const DrawingSurface &chart)
{
    return {chart.PixelToX(pixel.x()), chart.PixelToY(pixel.y())};
}

QPointF OffsetChartPoint(QPointF value, const DrawingSurface &chart, double dx, double dy)
{
    const QPoint pixel = ChartToPixel(value, chart);
    // The way through whole pixels means the result falls on a pixel's value, even when dx and dy
    // are 0.
    return PixelToChart(pixel + QPoint(int(roundHalfEven(dx)), int(roundHalfEven(dy))), chart);
}

std::optional<QLineF> ClipLine(const QLineF &line, const QRectF &rect)
{
    // Liang-Barsky.
    const double x0 = line.x1(), y0 = line.y1();
    const double dx = line.dx(), dy = line.dy();
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - rect.left(), rect.right() - x0, y0 - rect.top(), rect.bottom() - y0};
    // Each edge narrows the kept stretch t0..t1 of the line. From (0,5) to (20,5) in a rectangle
    // spanning x 5..15, y 0..10, the left edge gives t0 = 0.25 and the right t1 = 0.75, so (5,5)
    // to (15,5) remains.
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the line is either wholly outside it or not limited by it, and
        // dividing by 0 is avoided.
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return QLineF(x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy);
}
