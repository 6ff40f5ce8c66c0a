#pragma once

#include <QString>
#include <optional>

// The HTML texts of the main chart's info panels. Names and labels are escaped here, so outside
// text never reaches the panel as markup. Colours are 0x00BBGGRR values, numbers plain float text.
namespace InfoText {

struct Bar
{
    QString name;  // the instrument's name
    QString label; // the bar's date text
    double open = 0, high = 0, low = 0, close = 0;
    double previousClose = 0;
};

// The change from the previous close in percent, "+1,23%" style; "---" when the previous close is 0.
QString changeText(double close, double previousClose);

// The first panel of a line chart, in the series colour.
QString lineText(const Bar &bar, int seriesColor);
// The first panel of a candle or bar chart.
QString candleText(const Bar &bar);

// One indicator's piece of the second panel, ending with a carriage return; a value of none shows
// "---". A banded indicator (Bollinger) adds its upper and lower band, "---" each before its start.
struct Bands
{
    double upper = 0, lower = 0;
};
QString indicatorPiece(int color, const QString &name, std::optional<double> value, bool banded,
                       std::optional<Bands> bands);

} // namespace InfoText
