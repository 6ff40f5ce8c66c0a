#include "drawing/DrawStyle.h"

#include "chartengine/ChartColor.h"
#include "platform/Rounding.h"

#include <algorithm>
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
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    laidOut.prepare(QTransform(), font);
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
    const int style = font.Style & 3;
    for (const Entry &e : cache) {
        if (e.pixelSize == wanted.pixelSize() && e.style == style && e.name == font.Name)
            return *e.face;
    }
    if (cache.size() >= Cap)
        cache.clear();
    cache.push_back({font.Name, wanted.pixelSize(), style,
                     std::make_unique<LabelFace>(LabelFace{wanted, QFontMetricsF(wanted)})});
    return *cache.back().face;
}

} // namespace DrawStyle
