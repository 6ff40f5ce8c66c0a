/*
 * Collects simple shapes and answers whether a pixel lies in at least one of them. The add methods
 * drop shapes without extent, so isEmpty stays true when only such shapes were added. A hit test
 * runs through bands, rectangles and ellipses and stops at the first match.
 */
#include "drawing/HitRegion.h"

#include "drawing/DrawGeometry.h"
#include "platform/Rounding.h"

#include <cmath>

namespace {

constexpr double HalfWidth = 2.0;

bool inEllipse(const QRectF &box, QPoint p)
{
    // Guards the divisions below and makes an empty hole contain no pixel.
    if (box.width() <= 0 || box.height() <= 0)
        return false;
    const double rx = box.width() / 2, ry = box.height() / 2;
    const double u = (p.x() - (box.left() + rx)) / rx;
    const double v = (p.y() - (box.top() + ry)) / ry;
    return u * u + v * v <= 1.0;
}

} // namespace

void HitRegion::addBand(QPoint from, QPoint to)
{
    const double length = double(roundHalfEven(PointDistance(from, to)));
    if (length <= 0)
        return;
    const double angle = VectorAngle(from, to);
    m_bands.push_back({from, std::cos(angle), std::sin(angle), length});
}

void HitRegion::addRect(QPoint corner, QPoint opposite)
{
    // QRect's right and bottom are inclusive, so the minus 1 makes the larger corner exclusive: x
    // corners 10 and 14 cover 10 to 13. Equal corners give an invalid rectangle, which is dropped.
    const QRect r(QPoint(std::min(corner.x(), opposite.x()), std::min(corner.y(), opposite.y())),
                  QPoint(std::max(corner.x(), opposite.x()) - 1, std::max(corner.y(), opposite.y()) - 1));
    if (r.isValid())
        m_rects.push_back(r);
}

void HitRegion::addEllipse(const QRectF &box, const QRectF &hole, const QRect &clip)
{
    if (box.width() > 0 && box.height() > 0)
        m_ellipses.push_back({box, hole, clip});
}

bool HitRegion::contains(QPoint pixel) const
{
    for (const Band &b : m_bands) {
        const double dx = pixel.x() - b.origin.x();
        const double dy = pixel.y() - b.origin.y();
        // Rotates the offset into the band's own axes. With origin (10, 10), cos 1, sin 0 and
        // length 5, pixel (14, 8) gives along 4 and across -2, a hit; (14, 12) gives across 2, a
        // miss.
        const double along = dx * b.cos + dy * b.sin;
        const double across = -dx * b.sin + dy * b.cos;
        if (along >= 0 && along < b.length && across >= -HalfWidth && across < HalfWidth)
            return true;
    }
    for (const QRect &r : m_rects) {
        if (r.contains(pixel))
            return true;
    }
    for (const Ellipse &e : m_ellipses) {
        if (!e.clip.isEmpty() && !e.clip.contains(pixel))
            continue;
        if (inEllipse(e.box, pixel) && !inEllipse(e.hole, pixel))
            return true;
    }
    return false;
}
