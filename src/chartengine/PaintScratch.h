#pragma once

#include "chartengine/SpanUnion.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPen>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <vector>

class QPainter;

// Buffers a renderer reuses from frame to frame, so painting allocates nothing per point.
class PaintScratch
{
public:
    QPolygonF polygon;
    QList<QLineF> lines;

    // Lines and rectangles grouped by colour, drawn with one pen or brush per colour.
    void beginBatches();
    void addLine(QRgb color, const QLineF &line);
    void addRect(QRgb color, const QRectF &rect);
    // A filled rectangle without outline. The batches change the painting order, so rectangles of
    // different colours must not overlap.
    void addFill(QRgb color, const QRect &rect);
    // Draws every batch's lines with a pen of the batch colour.
    void drawLines(QPainter &painter, qreal width, Qt::PenCapStyle cap) const;
    // Fills every batch's rectangles with its colour, framed by outline (none when NoPen).
    void drawRects(QPainter &painter, const QPen &outline) const;
    // Fills every batch's fill rectangles with one call per colour; the painter's pen and brush stay. An
    // opaque colour is written straight into the pixels of a plain image (ImageFill); elsewhere its tall
    // spans are filled as their union. Both set the same pixels.
    void drawFills(QPainter &painter);
    // drawFills, then empties the fill batches; references from fills() stay good. A long history's
    // thousands of dashes are drawn a few at a time, while they are still in the cache.
    void drainFills(QPainter &painter);
    // The fill batch of a colour, for adding many rectangles at once.
    std::vector<QRect> &fills(QRgb color) { return batch(color).fills; }

private:
    struct Batch
    {
        QRgb color = 0;
        QList<QLineF> lines;
        QList<QRectF> rects;
        // A plain vector: a long history appends tens of thousands of dashes a frame.
        std::vector<QRect> fills;
    };
    Batch &batch(QRgb color);

    std::vector<Batch> m_batches;
    size_t m_used = 0;
    SpanUnion m_union;
};
