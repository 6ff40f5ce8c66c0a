#pragma once

#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <optional>

class DrawingSurface;

// The direction of q - p in radians, 0 <= angle < 2*pi, in pixel space (y down); -111 when p and q
// are the same pixel.
double VectorAngle(QPoint p, QPoint q);
// Euclidean distance of two pixels; 0 when it cannot be computed.
double PointDistance(QPoint p, QPoint q);
double RadiansToDegrees(double radians);

// A value pair (x: bar position, y: left-axis value) to the surface's pixel, and back.
QPoint ChartToPixel(QPointF value, const DrawingSurface &chart);
QPointF PixelToChart(QPoint pixel, const DrawingSurface &chart);
// The value pair moved by dx, dy pixels (each rounded to a whole pixel).
QPointF OffsetChartPoint(QPointF value, const DrawingSurface &chart, double dx, double dy);

// The part of a line inside a rectangle; none when it misses it. Drawings reach far past the plot (fan
// rays, extension lines), which the painter is spared.
std::optional<QLineF> ClipLine(const QLineF &line, const QRectF &rect);
