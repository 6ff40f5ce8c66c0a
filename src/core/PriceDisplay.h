#pragma once

#include <QColor>
#include <QString>

// A price change with two decimals and the decimal comma, "+" in front of a rise: 1.234 -> "+1,23",
// 0 -> "0,00", -0.5 -> "-0,50".
QString FormatChange(double value);

// The colour of a bar: white when it closed at or above its open; otherwise `steady` when it closed at or
// above the previous close, else `falling`.
QColor UpDownColor(const QColor &steady, const QColor &falling, double open, double close,
                   double previousClose);
