/*
 * Collects lines, outlined rectangles and plain fills into batches keyed by colour, then paints
 * each kind batch by batch, so the painter changes pen or brush once a colour. A frame starts with
 * beginBatches, the add methods or fills() follow, and the draw methods come last. The first
 * m_used entries of m_batches are live; later ones are spares kept for their buffers.
 */
#include "chartengine/PaintScratch.h"

#include "chartengine/ImageFill.h"

#include <QPainter>
#include <cstdlib>

// Empties only the batches in use and leaves them in the vector, so the next frame refills buffers
// that have already grown.
void PaintScratch::beginBatches()
{
    for (size_t i = 0; i < m_used; ++i) {
        m_batches[i].lines.clear();
        m_batches[i].rects.clear();
        m_batches[i].fills.clear();
    }
    m_used = 0;
}

// A linear search, so it suits a handful of colours. A new colour can grow m_batches and move its
// batches, so a reference from here or from fills() holds only until the next new colour.
PaintScratch::Batch &PaintScratch::batch(QRgb color)
{
    for (size_t i = 0; i < m_used; ++i) {
        if (m_batches[i].color == color)
            return m_batches[i];
    }
    if (m_used == m_batches.size())
        m_batches.emplace_back();
    // A spare batch is reused under the new colour; beginBatches has emptied it.
    Batch &b = m_batches[m_used++];
    b.color = color;
    return b;
}

void PaintScratch::addLine(QRgb color, const QLineF &line)
{
    batch(color).lines.append(line);
}

void PaintScratch::addRect(QRgb color, const QRectF &rect)
{
    batch(color).rects.append(rect);
}

void PaintScratch::addFill(QRgb color, const QRect &rect)
{
    batch(color).fills.push_back(rect);
}

void PaintScratch::drawLines(QPainter &painter, qreal width, Qt::PenCapStyle cap) const
{
    for (size_t i = 0; i < m_used; ++i) {
        const Batch &b = m_batches[i];
        if (b.lines.isEmpty())
            continue;
        QPen pen(QColor::fromRgba(b.color), width);
        pen.setCapStyle(cap);
        painter.setPen(pen);
        painter.drawLines(b.lines.constData(), int(b.lines.size()));
    }
}

void PaintScratch::drawRects(QPainter &painter, const QPen &outline) const
{
    painter.setPen(outline);
    for (size_t i = 0; i < m_used; ++i) {
        const Batch &b = m_batches[i];
        if (b.rects.isEmpty())
            continue;
        painter.setBrush(QColor::fromRgba(b.color));
        painter.drawRects(b.rects.constData(), int(b.rects.size()));
    }
    painter.setBrush(Qt::NoBrush);
}

void PaintScratch::drawFills(QPainter &painter)
{
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    painter.setPen(Qt::NoPen);
    // Filling a pixel twice in an opaque colour leaves it as filling it once, unless edges are blended.
    const bool overlapsHide = painter.opacity() == 1.0 &&
                              painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                              !painter.testRenderHint(QPainter::Antialiasing);
    const std::optional<ImageFill> image = ImageFill::of(painter);
    for (size_t i = 0; i < m_used; ++i) {
        const Batch &b = m_batches[i];
        if (b.fills.empty())
            continue;
        // A translucent colour has to be blended with what lies beneath, so it goes through the
        // painter.
        if (image && qAlpha(b.color) == 255) {
            image->fill(b.color, b.fills.data(), qsizetype(b.fills.size()));
            continue;
        }
        painter.setBrush(QColor::fromRgba(b.color));
        // Heights are added as absolute values, since a rectangle may be given upside down.
        qint64 rows = 0;
        for (const QRect &r : b.fills)
            rows += std::abs(r.height());
        // Joining paints shared pixels once, which only looks the same where overlaps hide. 20
        // spans are joined from 160 rows in all; with 159 they are drawn as they are.
        if (overlapsHide && qAlpha(b.color) == 255 &&
            SpanUnion::worthJoining(qsizetype(b.fills.size()), rows)) {
            const std::vector<QRect> &joined = m_union.of(b.fills.data(), qsizetype(b.fills.size()));
            painter.drawRects(joined.data(), int(joined.size()));
        } else {
            painter.drawRects(b.fills.data(), int(b.fills.size()));
        }
    }
    painter.setPen(pen);
    painter.setBrush(brush);
}

void PaintScratch::drainFills(QPainter &painter)
{
    drawFills(painter);
    // Only the fills go: m_used and the colours stay, as do the lines and rectangles still to be
    // drawn.
    for (size_t i = 0; i < m_used; ++i)
        m_batches[i].fills.clear();
}
