#pragma once

#include <QRect>
#include <QRgb>
#include <optional>

class QPainter;

// Opaque rectangles written straight into the pixels of the image a painter draws on, where that sets exactly
// the pixels the painter would: a 32-bit image, a painter that only shifts, clips to one rectangle at most
// and lays opaque colours over. A long history fills tens of thousands of small rectangles a frame, and the
// painter spends many times more on each rectangle and each row than writing their pixels takes.
class ImageFill
{
public:
    // None when the painter draws anywhere else or in any other way.
    static std::optional<ImageFill> of(QPainter &painter);

    // The same pixels as the painter filling rects in the opaque colour with no pen.
    void fill(QRgb opaque, const QRect *rects, qsizetype count) const;

private:
    ImageFill(uchar *bits, qsizetype stride, const QPoint &offset, const QRect &bounds)
        : m_bits(bits), m_stride(stride), m_offset(offset), m_bounds(bounds)
    {}

    uchar *m_bits;
    qsizetype m_stride;
    QPoint m_offset; // from the painter's coordinates to the image's
    QRect m_bounds;  // in the image: its own rectangle and the clip
};
