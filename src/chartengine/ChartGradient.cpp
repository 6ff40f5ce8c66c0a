/*
 * Builds Qt brushes for a gradient of two or three colours and fills rectangles with them. brush()
 * picks the geometry from the direction, and setStops() gives each shape the same colour stops.
 * Brushes are tied to the rectangle they were made for, so another rectangle needs a new one.
 */
#include "chartengine/ChartGradient.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

GradientDirection ChartGradient::directionFromCode(int code)
{
    // Checked before the cast, so an unknown code becomes TopBottom instead of an enum value
    // without a name.
    if (code < 0 || code >= GradientDirectionCount)
        return GradientDirection::TopBottom;
    return GradientDirection(code);
}

namespace {

void setStops(QGradient &g, const ChartGradient &grad)
{
    g.setColorAt(0.0, grad.start);
    // An invalid middle colour means a plain blend from start to end.
    if (grad.middle.isValid())
        g.setColorAt(0.5, grad.middle);
    g.setColorAt(1.0, grad.end);
}

QBrush linear(const ChartGradient &grad, QPointF from, QPointF to)
{
    QLinearGradient g(from, to);
    setStops(g, grad);
    return QBrush(g);
}

// Radial gradient starting at centre; radius reaches the farthest corner.
QBrush radial(const ChartGradient &grad, const QRectF &r, QPointF centre)
{
    double radius = 0.0;
    for (QPointF c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        radius = std::max(radius, std::hypot(c.x() - centre.x(), c.y() - centre.y()));
    // For a 30 by 40 rectangle the radius is 50 from a corner and 25 from the centre. The floor of
    // 1 keeps an empty rectangle from giving a zero radius.
    QRadialGradient g(centre, std::max(radius, 1.0));
    setStops(g, grad);
    return QBrush(g);
}

} // namespace

bool ChartGradient::isOpaque() const
{
    return start.alpha() == 255 && end.alpha() == 255 && (!middle.isValid() || middle.alpha() == 255);
}

QBrush ChartGradient::brush(const QRectF &r) const
{
    switch (direction) {
    case GradientDirection::TopBottom:
        return linear(*this, r.topLeft(), r.bottomLeft());
    case GradientDirection::BottomTop:
        return linear(*this, r.bottomLeft(), r.topLeft());
    case GradientDirection::LeftRight:
        return linear(*this, r.topLeft(), r.topRight());
    case GradientDirection::RightLeft:
        return linear(*this, r.topRight(), r.topLeft());
    case GradientDirection::FromCenter: {
        // Elliptic: the start colour at the centre reaches the end colour at the edges' middles.
        QRadialGradient g(QPointF(0, 0), 1.0);
        setStops(g, *this);
        QBrush b(g);
        QTransform t;
        // Qt applies the later call first: the unit circle is scaled, then moved to the centre. A
        // 200 by 100 rectangle gets half-axes of 100 and 50; the corners outside the ellipse take
        // the end colour. The floor of 1 keeps the transform invertible when a side is zero.
        t.translate(r.center().x(), r.center().y());
        t.scale(std::max(r.width() / 2, 1.0), std::max(r.height() / 2, 1.0));
        b.setTransform(t);
        return b;
    }
    case GradientDirection::FromTopLeft:
        return radial(*this, r, r.topLeft());
    case GradientDirection::FromBottomLeft:
        return radial(*this, r, r.bottomLeft());
    case GradientDirection::Radial:
        return radial(*this, r, r.center());
    case GradientDirection::DiagonalFromTop:
        return linear(*this, r.topLeft(), r.bottomRight());
    case GradientDirection::DiagonalFromBottom:
        return linear(*this, r.bottomLeft(), r.topRight());
    }
    // Reached only by a direction outside the enum's named values; it paints the start colour
    // flat.
    return QBrush(start);
}

void ChartGradient::fill(QPainter &painter, const QRectF &rect) const
{
    painter.fillRect(rect, brush(rect));
}
