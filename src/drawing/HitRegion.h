#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <vector>

// The pixels where a drawing answers the mouse: a union of bands along segments, rectangles, filled
// ellipses and ellipse rings. Built on demand for one hit test, in device pixels. Right and bottom
// edges are exclusive.
class HitRegion
{
public:
    // The rectangle 4 pixels wide centred on the segment from -> to, exactly as long as the rounded
    // segment; nothing when both ends are one pixel.
    void addBand(QPoint from, QPoint to);
    // The rectangle spanned by two corners, in any order.
    void addRect(QPoint corner, QPoint opposite);
    // The ellipse in box, without the ellipse in hole (when hole is not empty), within clip (when clip
    // is not empty).
    void addEllipse(const QRectF &box, const QRectF &hole = {}, const QRect &clip = {});

    bool isEmpty() const { return m_bands.empty() && m_rects.empty() && m_ellipses.empty(); }
    bool contains(QPoint pixel) const;

private:
    struct Band
    {
        QPoint origin;
        double cos = 1.0;
        double sin = 0.0;
        double length = 0.0;
    };
    struct Ellipse
    {
        QRectF box;
        QRectF hole;
        QRect clip;
    };

    std::vector<Band> m_bands;
    std::vector<QRect> m_rects;
    std::vector<Ellipse> m_ellipses;
};
