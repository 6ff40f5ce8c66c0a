/*
 * Paints the logo and the window icons from shapes, with every measure a fraction of the picture's
 * shorter side so that it scales. DrawBadge draws the disc and reports its rectangle and side; the
 * callers place the candles relative to these, after the disc so that they lie on top. Picture
 * adds the name below the candles, while Icon leaves it out and repeats the drawing for each size.
 */
#include "core/QuorvelLogo.h"

#include <QPainter>
#include <algorithm>

namespace {

const QColor Navy(8, 56, 114);
const QColor Rise(38, 140, 76);
const QColor Fall(196, 48, 48);

struct Candle
{
    double low, open, close, high; // fractions of the candle area's height, 0 = bottom
};

void DrawCandles(QPainter &painter, const QRectF &area)
{
    static const Candle candles[] = {
        {0.05, 0.25, 0.60, 0.72}, {0.30, 0.55, 0.38, 0.66}, {0.28, 0.40, 0.88, 1.0}};
    const double pitch = area.width() / 3;
    // Turns a fraction counted from the bottom into a y coordinate that grows downwards: 0 gives
    // the area's bottom, 1 its top.
    auto yOf = [&](double v) { return area.bottom() - v * area.height(); };
    for (int i = 0; i < 3; ++i) {
        const Candle &c = candles[i];
        const double x = area.left() + pitch * (i + 0.5);
        const QColor colour = c.close >= c.open ? Rise : Fall;
        // The outline is at least one unit wide: at a 16 pixel icon the area is 8 wide, and 8 *
        // 0.035 = 0.28 would be too faint.
        painter.setPen(QPen(colour.darker(140), std::max(1.0, area.width() * 0.035)));
        painter.drawLine(QPointF(x, yOf(c.low)), QPointF(x, yOf(c.high)));
        // The higher of open and close is the body's top, so a falling candle also gets a
        // rectangle of positive height.
        const double top = yOf(std::max(c.open, c.close));
        const QRectF body(x - pitch * 0.3, top, pitch * 0.6, yOf(std::min(c.open, c.close)) - top);
        painter.setBrush(colour);
        painter.drawRect(body);
    }
}

// The round badge with its candlesticks; returns the badge's rectangle and its side.
QRectF DrawBadge(QPainter &painter, QSize size, double &side)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    side = std::min(size.width(), size.height());
    // The 3% margin leaves room for the outer half of the outline: at side 88 it is 2.64, and half
    // of the 3.96 wide pen is 1.98.
    const QRectF badge((size.width() - side) / 2 + side * 0.03, (size.height() - side) / 2 + side * 0.03,
                       side * 0.94, side * 0.94);
    QRadialGradient face(badge.center() - QPointF(side * 0.15, side * 0.2), side * 0.7);
    face.setColorAt(0.0, QColor(255, 255, 255));
    face.setColorAt(1.0, QColor(200, 216, 238));
    painter.setBrush(face);
    painter.setPen(QPen(Navy, side * 0.045));
    painter.drawEllipse(badge);
    return badge;
}

} // namespace

QPixmap QuorvelLogo::Picture(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    double side = 0;
    const QRectF badge = DrawBadge(painter, size, side);

    // The candles end at 0.56 of the side below the badge's top and the name's box starts at 0.6,
    // so they do not overlap.
    DrawCandles(painter,
                QRectF(badge.left() + side * 0.27, badge.top() + side * 0.16, side * 0.4, side * 0.4));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(6, int(side * 0.17)));
    painter.setFont(font);
    painter.setPen(Navy);
    const QRectF textBox(badge.left(), badge.top() + side * 0.6, badge.width(), side * 0.2);
    painter.drawText(textBox, Qt::AlignCenter, QStringLiteral("Quorvel"));
    return picture;
}

QIcon QuorvelLogo::Icon()
{
    // The name would be unreadable at title-bar sizes: the icon is the badge with larger candles.
    QIcon icon;
    for (const int edge : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap picture(edge, edge);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        double side = 0;
        const QRectF badge = DrawBadge(painter, picture.size(), side);
        DrawCandles(painter,
                    QRectF(badge.left() + side * 0.22, badge.top() + side * 0.2, side * 0.5, side * 0.56));
        // Painting must be finished before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}
