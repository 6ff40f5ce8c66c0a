/*
 * Converts colours and pen styles between their stored integers and the Qt types, with a fallback
 * for values that have no counterpart.
 */
#include "chartengine/ChartColor.h"

namespace ChartColor {

QColor fromBgr(quint32 bgr)
{
    // Must come before the masking, which would turn None into white.
    if (bgr == None)
        return QColor();
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 toBgr(const QColor &color)
{
    if (!color.isValid())
        return None;
    // Alpha is dropped. The result stays within 24 bits, so no real colour can equal None.
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

Qt::PenStyle penStyleFromCode(int code)
{
    switch (code) {
    case 0:
        return Qt::SolidLine;
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::NoPen;
    }
}

int penStyleToCode(Qt::PenStyle style)
{
    switch (style) {
    case Qt::SolidLine:
        return 0;
    case Qt::DashLine:
        return 1;
    case Qt::DotLine:
        return 2;
    case Qt::DashDotLine:
        return 3;
    case Qt::DashDotDotLine:
        return 4;
    // Styles without a code, such as custom dashes, are stored as 5 and come back as no pen.
    default:
        return 5;
    }
}

} // namespace ChartColor
