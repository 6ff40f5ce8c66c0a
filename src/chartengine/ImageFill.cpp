/*
 * Fills opaque rectangles by writing rows of pixels directly into a raster image. of() accepts a
 * painter only in a state where plain writes give the painter's result, and otherwise returns
 * nothing so that the caller can paint normally. The returned object borrows the image's memory
 * and holds the offset and clip as they were at that call, so it must not outlive the image or a
 * change of the painter's transform, clip or mode.
 */
#include "chartengine/ImageFill.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Formats that hold an opaque colour as its 0xAARRGGBB value.
bool holdsArgb(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

bool whole(qreal value)
{
    // The size limit keeps the later casts to int in range.
    return value == std::round(value) && std::fabs(value) < 1e6;
}

} // namespace

std::optional<ImageFill> ImageFill::of(QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.device()->devType() != QInternal::Image)
        return std::nullopt;
    auto &image = *static_cast<QImage *>(painter.device());
    // A shared image would be copied by writing to it, away from the pixels the painter writes.
    if (!holdsArgb(image.format()) || !image.isDetached())
        return std::nullopt;
    // At full opacity an opaque colour replaces the pixel below in both accepted modes, so a plain
    // store is enough.
    if (painter.opacity() != 1.0 || painter.testRenderHint(QPainter::Antialiasing) ||
        (painter.compositionMode() != QPainter::CompositionMode_SourceOver &&
         painter.compositionMode() != QPainter::CompositionMode_Source))
        return std::nullopt;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate || !whole(t.dx()) || !whole(t.dy()))
        return std::nullopt;
    const QPoint offset(int(t.dx()), int(t.dy()));
    QRect bounds = image.rect();
    if (painter.hasClipping()) {
        const QRegion clip = painter.clipRegion();
        if (clip.rectCount() > 1)
            return std::nullopt;
        // The clip region is in the painter's coordinates and the bounds are in the image's. An
        // empty clip leaves empty bounds, and fill() then writes nothing.
        bounds &= clip.boundingRect().translated(offset);
    }
    return ImageFill(image.bits(), image.bytesPerLine(), offset, bounds);
}

void ImageFill::fill(QRgb opaque, const QRect *rects, qsizetype count) const
{
    // QRect::right() and bottom() are the last pixels inside, so one is added to get excluded
    // ends.
    const int left = m_bounds.left(), right = m_bounds.right() + 1;
    const int top = m_bounds.top(), bottom = m_bounds.bottom() + 1;
    for (qsizetype i = 0; i < count; ++i) {
        // Edges as a painter takes them: the far edge is excluded, a negative size counts backwards.
        const QRect &r = rects[i];
        const int x1 = r.x() + m_offset.x(), x2 = x1 + r.width();
        const int y1 = r.y() + m_offset.y(), y2 = y1 + r.height();
        // Sorting the two edges handles negative sizes: x 5 with width -3 fills columns 2 to 4,
        // before the bounds cut it.
        const int x = std::max(std::min(x1, x2), left), xEnd = std::min(std::max(x1, x2), right);
        const int y = std::max(std::min(y1, y2), top), yEnd = std::min(std::max(y1, y2), bottom);
        if (x >= xEnd || y >= yEnd)
            continue;
        uchar *row = m_bits + qsizetype(y) * m_stride;
        for (int k = y; k < yEnd; ++k, row += m_stride)
            std::fill_n(reinterpret_cast<QRgb *>(row) + x, xEnd - x, opaque);
    }
}
