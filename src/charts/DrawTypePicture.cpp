/*
 * Draws the icons of the drawing types with QPainter instead of loading image files.
 * DrawTypePicture checks the position, prepares a transparent pixmap and hands it to paint, whose
 * switch has one case per position. The case numbers must stay in the order the header lists,
 * because callers pass a bare position.
 */
#include "charts/DrawTypePicture.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

// Ink draws the figures, Level the helper lines of the Fibonacci pictures.
const QColor Ink(0, 60, 160);
const QColor Level(200, 110, 0);

void drawLevels(QPainter &p, bool vertical)
{
    // The same four offsets serve as heights for horizontal levels or as columns for vertical
    // ones; the caller's pen sets the colour.
    const qreal steps[] = {2.5, 6, 9, 13.5};
    for (const qreal at : steps) {
        if (vertical)
            p.drawLine(QPointF(at, 2), QPointF(at, 14));
        else
            p.drawLine(QPointF(2, at), QPointF(14, at));
    }
}

void paint(QPainter &p, int position)
{
    p.setPen(QPen(Ink, 1.2));
    switch (position) {
    case 0: // an arrow: drawing off, the mouse selects again
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(4, 13), QPointF(7, 10), QPointF(9.5, 14.5),
                                 QPointF(11, 13.5), QPointF(8.5, 9.5), QPointF(12, 9)}));
        break;
    case 1:
        p.drawLine(QPointF(2, 14), QPointF(14, 2));
        break;
    case 2:
        p.drawLine(QPointF(1, 5), QPointF(15, 5));
        p.drawLine(QPointF(1, 11), QPointF(15, 11));
        break;
    case 3:
        p.drawLine(QPointF(1, 8), QPointF(15, 8));
        break;
    case 4:
        p.drawLine(QPointF(8, 1), QPointF(8, 15));
        break;
    case 5:
        p.drawPolygon(QPolygonF({QPointF(2, 13), QPointF(8, 3), QPointF(14, 13)}));
        break;
    case 6:
        p.drawRect(QRectF(2, 4, 12, 8));
        break;
    case 7:
        p.drawEllipse(QRectF(1.5, 4, 13, 8));
        break;
    case 8:
        p.setPen(QPen(Level, 1));
        drawLevels(p, false);
        // The levels come first so that the sloping line lies over them, and the pen must be set
        // again or that line would take the level colour.
        p.setPen(QPen(Ink, 1.2));
        p.drawLine(QPointF(2, 14), QPointF(14, 2));
        break;
    case 9:
        p.setPen(QPen(Level, 1));
        // Qt counts arc angles in sixteenths of a degree from three o'clock, so 180 * 16 is the
        // upper half of the ellipse. The lower half of each rectangle would fall below y = 14 and
        // is not drawn.
        p.drawArc(QRectF(4, 6, 8, 16), 0, 180 * 16);
        p.drawArc(QRectF(1, 3, 14, 22), 0, 180 * 16);
        p.setPen(QPen(Ink, 1.2));
        p.drawLine(QPointF(8, 14), QPointF(14, 2));
        break;
    case 10:
        p.setPen(QPen(Level, 1));
        drawLevels(p, false);
        p.setPen(QPen(Ink, 1.2));
        p.drawPolyline(QPolygonF({QPointF(2, 14), QPointF(7, 4), QPointF(10, 10)}));
        break;
    case 11:
        p.setPen(QPen(Level, 1));
        p.drawLine(QPointF(2, 14), QPointF(14, 3));
        p.drawLine(QPointF(2, 14), QPointF(14, 7));
        p.drawLine(QPointF(2, 14), QPointF(14, 11));
        p.setPen(QPen(Ink, 1.2));
        p.drawLine(QPointF(2, 14), QPointF(10, 1));
        break;
    case 12: {
        p.setPen(QPen(Level, 1));
        // The gaps widen to the right: 1.5, 2, 3 and 5 pixels.
        const qreal zones[] = {2, 3.5, 5.5, 8.5, 13.5};
        for (const qreal x : zones)
            p.drawLine(QPointF(x, 2), QPointF(x, 14));
        break;
    }
    case 13:
        p.setPen(QPen(Level, 1));
        drawLevels(p, true);
        p.setPen(QPen(Ink, 1.2));
        p.drawLine(QPointF(2, 14), QPointF(14, 2));
        break;
    case 14: {
        QFont font(QStringLiteral("Arial"));
        // A size in pixels, not points, keeps the letter within the 16-pixel square at any screen
        // resolution.
        font.setPixelSize(14);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case 15: // a red cross over a line: every drawing goes
        p.drawLine(QPointF(2, 14), QPointF(14, 2));
        p.setPen(QPen(QColor(200, 30, 30), 2));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    default:
        break;
    }
}

} // namespace

QIcon DrawTypePicture(int position)
{
    if (position < 0 || position >= DrawTypePictureCount)
        return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, position);
    // Ends the painting before the icon takes the pixmap, so the drawing is complete by then.
    painter.end();
    return QIcon(pixmap);
}
