/*
 * Maps each drawing cursor to a QCursor. Two pictures are painted by hand on a transparent 32 by
 * 32 pixmap and the rest come from Qt's stock shapes. DrawCursorShape is the entry point: it picks
 * the case and calls a painter function the first time its picture is asked for.
 */
#include "drawing/DrawCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int Size = 32;

QPixmap blank()
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A pen slanting up to the right, its nib at the bottom-left corner, which is the hot spot.
QCursor penCursor()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.moveTo(1, 30);
    body.lineTo(4, 21);
    body.lineTo(21, 4);
    body.lineTo(27, 10);
    body.lineTo(10, 27);
    body.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(body);
    p.setBrush(Qt::black);
    QPainterPath nib;
    nib.moveTo(1, 30);
    nib.lineTo(3, 24);
    nib.lineTo(7, 28);
    nib.closeSubpath();
    p.drawPath(nib);
    p.drawLine(QPointF(18, 7), QPointF(24, 13));
    // The painter must let go of the pixmap before the cursor is made from it.
    p.end();
    return QCursor(pixmap, 1, 30);
}

// A double arrow up and down with a bar between: a drag here zooms the axis.
QCursor axisZoomCursor()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(16, 2);
    arrow.lineTo(23, 10);
    arrow.lineTo(18, 10);
    arrow.lineTo(18, 22);
    arrow.lineTo(23, 22);
    arrow.lineTo(16, 30);
    arrow.lineTo(9, 22);
    arrow.lineTo(14, 22);
    arrow.lineTo(14, 10);
    arrow.lineTo(9, 10);
    arrow.closeSubpath();
    // The white pen leaves a light rim round the black arrow, so it shows on dark ground too.
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(8, 16), QPointF(24, 16));
    p.end();
    return QCursor(pixmap, 16, 16);
}

} // namespace

QCursor DrawCursorShape(DrawCursor cursor)
{
    switch (cursor) {
    case DrawCursor::Pen: {
        // Built on the first request and not at program start, because a QPixmap needs a running
        // QGuiApplication. Later calls return a copy of the same cursor.
        static const QCursor pen = penCursor();
        return pen;
    }
    case DrawCursor::AxisZoom: {
        static const QCursor axis = axisZoomCursor();
        return axis;
    }
    case DrawCursor::Cross:
        return QCursor(Qt::CrossCursor);
    case DrawCursor::HandPoint:
        return QCursor(Qt::PointingHandCursor);
    case DrawCursor::Default:
        break;
    }
    // Reached by Default and by a value outside the enumeration.
    return QCursor(Qt::ArrowCursor);
}
