#pragma once

#include <QColor>
#include <QtGlobal>

// Colours of the office controls are stored the way the saved settings and scheme tables give them:
// 0x00BBGGRR (red in the lowest byte). A value with the top bit set names a system colour, resolved
// through the application palette when it is drawn.
using TColor = quint32;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clBackground = 0xFF000001;
constexpr TColor clHighlight = 0xFF00000D;
constexpr TColor clHighlightText = 0xFF00000E;
constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clGray = 0x00808080;
constexpr TColor clSilver = 0x00C0C0C0;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clBlue = 0x00FF0000;
constexpr TColor clYellow = 0x0000FFFF;
constexpr TColor clFuchsia = 0x00FF00FF;

// The RGB value of a colour; system colours are resolved, every other value comes back unchanged.
TColor ColorToRGB(TColor color);

QColor ToQColor(TColor color);

constexpr TColor RGBColor(int red, int green, int blue)
{
    return TColor(red & 0xFF) | TColor(green & 0xFF) << 8 | TColor(blue & 0xFF) << 16;
}
