/*
 * Formats price changes and picks bar colours; both functions depend on their arguments alone and
 * keep no state.
 */
#include "core/PriceDisplay.h"

#include "platform/HunFormat.h"

QString FormatChange(double value)
{
    return HunFormat::formatFloat(value > 0 ? u"+0.00" : u"0.00", value);
}

QColor UpDownColor(const QColor &steady, const QColor &falling, double open, double close,
                   double previousClose)
{
    if (close >= open)
        return QColor(0xFF, 0xFF, 0xFF);
    return close >= previousClose ? steady : falling;
}
