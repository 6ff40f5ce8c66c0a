#pragma once

#include <QString>

// What an overlay indicator series of the main chart tells the chart's second info panel. The
// overlay series kinds implement it beside their engine series class; point indexes are the
// series' own.
class IndSeriesInfo
{
public:
    // The indicator's display name.
    virtual QString InfoName() const = 0;
    // Whether the series has an upper and a lower band (Bollinger).
    virtual bool HasBands() const = 0;
    virtual double UpperBand(int index) const = 0;
    virtual double LowerBand(int index) const = 0;

protected:
    ~IndSeriesInfo() = default;
};
