#pragma once

#include "charts/IndicatorInput.h"

#include <vector>

// Small bar lists for the indicator tests. Each bar: open, high, low, close, volume.
struct TestBar
{
    double open, high, low, close, volume = 0;
};

class IndicatorBars
{
public:
    explicit IndicatorBars(const std::vector<TestBar> &bars)
    {
        for (const TestBar &b : bars)
            m_bars.AddData(
                {.Low = b.low, .High = b.high, .Open = b.open, .Close = b.close, .Volume = b.volume});
    }
    // Bars whose open, high, low and close are all the close.
    static IndicatorBars closes(const std::vector<double> &values, double volume = 0)
    {
        std::vector<TestBar> bars;
        for (double c : values)
            bars.push_back({c, c, c, c, volume});
        return IndicatorBars(bars);
    }
    // All bars shown, x = bar index + shift.
    IndicatorInput input(int shown = -1, int shift = 100) const
    {
        const int n = int(m_bars.count());
        return IndicatorInput::of(m_bars, n + shift, shown < 0 ? n : shown);
    }

private:
    TDataList m_bars;
};
