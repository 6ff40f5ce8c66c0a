/*
 * Turns stored pens and fonts into Qt ones and draws straight lines quickly. PenPathFor builds
 * either a plain hairline or a smoothed wider pen, and FillRectilinear has a route for each, so
 * cap, cosmetic flag and width must stay in step between the two. Label fonts and laid-out texts
 * come from caches that start over when full.
 */
#include "drawing/DrawStyle.h"

#include "chartengine/ChartColor.h"
#include "platform/Rounding.h"

#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace DrawStyle {

int ClampPenWidth(int width)
{
    return std::clamp(width, 1, 10);
}

int ClampPenStyle(int style)
{
    return std::clamp(style, 0, 4);
}

int ClampFontSize(int size)
{
    return std::clamp(size, 1, 30);
}

QColor ColorOf(int bgr)
{
    QColor c = ChartColor::fromBgr(quint32(bgr) & 0xFFFFFF);
    c.setAlpha(255);
    return c;
}

PenPath PenPathFor(const DrawPen &pen, int styleCode)
{
    const Qt::PenStyle style = ChartColor::penStyleFromCode(styleCode >= 0 ? styleCode : pen.Style);
    PenPath path;
    path.smooth = pen.Width >= 2;
    path.pen =
        QPen(ColorOf(pen.Color), path.smooth ? double(pen.Width) : double(std::max(pen.Width, 1)), style);
    path.pen.setCapStyle(path.smooth ? Qt::FlatCap : Qt::SquareCap);
    path.pen.setCosmetic(!path.smooth);
    return path;
}

namespace {

bool whole(double v)
{
    // NaN fails the equality and infinity the bound, which also keeps the later conversion to int
    // in range.
    return v == std::floor(v) && std::abs(v) < 1e9;
}

} // namespace

namespace {

// A solid one-pixel hairline without smoothing covers every pixel from end to end.
bool fillHairline(QPainter &painter, const QLineF &line, const QPen &pen)
{
    if (pen.style() != Qt::SolidLine || pen.capStyle() != Qt::SquareCap || pen.widthF() > 1 ||
        painter.testRenderHint(QPainter::Antialiasing))
        return false;
    // A QRect built from two points includes both, so x 3 to 7 gives five pixels, the end pixel
    // covered as with a square cap.
    const QRect pixels(QPoint(int(std::min(line.x1(), line.x2())), int(std::min(line.y1(), line.y2()))),
                       QPoint(int(std::max(line.x1(), line.x2())), int(std::max(line.y1(), line.y2()))));
    painter.fillRect(pixels, pen.color());
    return true;
}

} // namespace

bool FillRectilinear(QPainter &painter, const QLineF &line, const QPen &pen)
{
    const double width = pen.widthF();
    const bool across = line.y1() == line.y2();
    const QTransform &t = painter.transform();
    if ((!across && line.x1() != line.x2()) || pen.brush().style() != Qt::SolidPattern ||
        t.type() > QTransform::TxTranslate || !whole(line.x1()) || !whole(line.y1()) || !whole(line.x2()) ||
        !whole(line.y2()) || !whole(t.dx()) || !whole(t.dy()))
        return false;
    if (pen.isCosmetic())
        return fillHairline(painter, line, pen);
    // An even width splits evenly around the line: width 4 on row 10 fills rows 8 to 11. An odd
    // one would have to cover half pixels.
    if (pen.capStyle() != Qt::FlatCap || !whole(width) || int(width) % 2 != 0 || width < 2 ||
        pen.dashOffset() != 0)
        return false;
    const QList<qreal> pattern = pen.style() == Qt::SolidLine ? QList<qreal>{} : pen.dashPattern();
    for (qreal step : pattern) {
        if (!whole(step * width))
            return false;
    }
    const int w = int(width);
    const int from = int(across ? line.x1() : line.y1());
    const int to = int(across ? line.x2() : line.y2());
    const int length = std::abs(to - from);
    const int direction = to >= from ? 1 : -1;
    const int middle = int(across ? line.y1() : line.x1());
    QVarLengthArray<QRect, 64> rects;
    // A dash from a to b along the line, counted from its first point.
    const auto dash = [&](int a, int b) {
        if (b <= a)
            return;
        // The minimum makes lines running left or up work: from 20 to 0, the dash 0 to 8 starts at
        // 12 and is 8 long.
        const int s = std::min(from + direction * a, from + direction * b);
        const int n = b - a;
        rects.append(across ? QRect(s, middle - w / 2, n, w) : QRect(middle - w / 2, s, w, n));
    };
    if (pattern.isEmpty()) {
        dash(0, length);
    } else {
        // Qt gives dash lengths in pen widths, dash and gap in turn. Pattern 4, 2 at width 2 fills
        // 0 to 8 and 12 to 20; the last dash is cut at the line's end.
        int at = 0;
        for (qsizetype i = 0; at < length; ++i) {
            const int step = int(pattern[i % pattern.size()] * width);
            // A zero step could keep the loop from ending. Nothing has been painted yet, so the
            // caller can still stroke the line.
            if (step <= 0)
                return false;
            if (i % 2 == 0)
                dash(at, std::min(at + step, length));
            at += step;
        }
    }
    if (rects.isEmpty())
        return true;
    const QBrush brush = painter.brush();
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pen.color());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawRects(rects.constData(), int(rects.size()));
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    return true;
}

QFont LabelFont(const DrawFont &font, double scale)
{
    QFont f(font.Name);
    f.setPixelSize(std::max(1, int(roundHalfEven(font.Size * scale))));
    f.setBold(font.Style & 1);
    f.setItalic(font.Style & 2);
    return f;
}

const QStaticText &LabelFace::Text(const QString &text) const
{
    // Level values change with every zoom; the table is rebuilt when it has grown large.
    constexpr qsizetype Cap = 2048;
    auto found = texts.constFind(text);
    if (found != texts.constEnd())
        return *found;
    if (texts.size() >= Cap)
        texts.clear();
    QStaticText laidOut(text);
    // Without this Qt would guess the format and could read a text with angle brackets as markup.
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    laidOut.prepare(QTransform(), font);
    // The reference points into the hash and holds until the next call, which may insert or clear.
    return *texts.insert(text, laidOut);
}

const LabelFace &LabelFaceFor(const DrawFont &font, double scale)
{
    struct Entry
    {
        QString name;
        int pixelSize;
        int style;
        std::unique_ptr<LabelFace> face;
    };
    // A handful of fonts serve every drawing; the list only grows past its cap when the user keeps
    // choosing new ones, and then starts over.
    static std::vector<Entry> cache;
    constexpr size_t Cap = 32;
    const QFont wanted = LabelFont(font, scale);
    // Underline and strike-out are left out of the key because LabelFont ignores them. The key has
    // the final pixel size, so size 12 at scale 1 and size 6 at scale 2 share a face.
    const int style = font.Style & 3;
    for (const Entry &e : cache) {
        if (e.pixelSize == wanted.pixelSize() && e.style == style && e.name == font.Name)
            return *e.face;
    }
    if (cache.size() >= Cap)
        cache.clear();
    // The face sits behind a pointer, so growth of the vector leaves earlier references valid;
    // they die when a 33rd distinct font empties the list.
    cache.push_back({font.Name, wanted.pixelSize(), style,
                     std::make_unique<LabelFace>(LabelFace{wanted, QFontMetricsF(wanted)})});
    return *cache.back().face;
}

} // namespace DrawStyle
