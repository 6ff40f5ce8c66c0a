/*
 * Resolves TColor values into colours Qt can draw with, taking system colours from the application
 * palette.
 */
#include "controls/OfficeColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QPalette::ColorRole roleOfSystemColor(quint32 index)
{
    switch (index) {
    case 0x01:
        // The desktop colour, black on the usual desktops.
        return QPalette::Shadow;
    case 0x05:
        return QPalette::Base;
    case 0x06:
        return QPalette::Shadow;
    case 0x08:
        return QPalette::Text;
    case 0x0D:
        return QPalette::Highlight;
    case 0x0E:
        return QPalette::HighlightedText;
    case 0x10:
        return QPalette::Mid;
    case 0x12:
        return QPalette::ButtonText;
    case 0x14:
        return QPalette::Light;
    case 0x15:
        return QPalette::Dark;
    case 0x18:
        return QPalette::ToolTipBase;
    default:
        // Also serves clBtnFace, whose index 0x0F has no case of its own.
        return QPalette::Button;
    }
}

} // namespace

TColor ColorToRGB(TColor color)
{
    // clNone (0x1FFFFFFF) has this bit clear and passes through unchanged.
    if ((color & 0x80000000u) == 0)
        return color;
    const QColor c = QGuiApplication::palette().color(QPalette::Active, roleOfSystemColor(color & 0xFF));
    return RGBColor(c.red(), c.green(), c.blue());
}

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    // Bits above the third byte are dropped, so clNone would come out white and has to be tested
    // for before.
    return QColor(int(rgb & 0xFF), int(rgb >> 8 & 0xFF), int(rgb >> 16 & 0xFF));
}
