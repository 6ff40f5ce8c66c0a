#pragma once

#include <QColor>
#include <Qt>

// Colours as the program stores them: 0x00BBGGRR integers, red in the lowest byte.
namespace ChartColor {

// The stored "no colour" value; it maps to an invalid QColor and back.
inline constexpr quint32 None = 0x1FFFFFFF;

QColor fromBgr(quint32 bgr);
quint32 toBgr(const QColor &color);

// Pen style codes of the stored settings: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none.
Qt::PenStyle penStyleFromCode(int code);
int penStyleToCode(Qt::PenStyle style);

} // namespace ChartColor
