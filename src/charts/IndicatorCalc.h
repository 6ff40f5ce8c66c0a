#pragma once

class TIndData;
class TQvChart;

// What every indicator kind, an overlay series of the main chart or a sub-chart, does for the chart view:
// it takes one period's settings and recalculates itself from the main chart's price series. The kinds
// implement it beside their chart class; the view finds it by dynamic_cast.
class IndicatorCalc
{
public:
    virtual void SetParams(const TIndData &settings) = 0;
    virtual void Calculate(TQvChart &mainChart) = 0;

protected:
    ~IndicatorCalc() = default;
};
