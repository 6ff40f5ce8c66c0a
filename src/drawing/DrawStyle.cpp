#include "drawing/DrawStyle.h"

#include "chartengine/ChartColor.h"
#include "platform/Rounding.h"

#include <algorithm>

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
    path.pen.setCapStyle(path.smooth ? Qt::RoundCap : Qt::SquareCap);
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

} // namespace DrawStyle
