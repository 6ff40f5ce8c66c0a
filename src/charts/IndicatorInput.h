#pragma once

#include "IndicatorLine.h"
#include "core/DataList.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <span>
#include <vector>

// What an indicator computes from: the instrument's n bars, oldest first, as columns of their fields,
// the x after the newest bar (Count) and the number of newest bars the price series shows (SeriesCount);
// the older bars only warm the formulas up. Bar b sits at x = b + Count - n.
struct IndicatorInput
{
    std::span<const double> low, high, open, close, volume;
    int count = 0;
    int seriesCount = 0;

    static IndicatorInput of(const TDataList &bars, int count, int seriesCount)
    {
        return {bars.lows(), bars.highs(), bars.opens(), bars.closes(), bars.volumes(), count, seriesCount};
    }
    int n() const { return int(close.size()); }
    // The prices of a settings' source: 0 close, 1 open, 2 low, 3 high.
    const double *prices(int source) const;
    // The first shown bar.
    int firstShown() const { return std::clamp(n() - seriesCount, 0, n()); }
    int xOffset() const { return count - n(); }
    double x(int bar) const { return double(bar + xOffset()); }
};

inline const double *IndicatorInput::prices(int source) const
{
    switch (source) {
    case 1:
        return open.data();
    case 2:
        return low.data();
    case 3:
        return high.data();
    default:
        return close.data();
    }
}

// Two doubles that every operation takes lane by lane, each lane rounded as the same operation on one
// double: two bars' arithmetic in one instruction, with the results of two.
using DoublePair = double __attribute__((vector_size(2 * sizeof(double))));

inline DoublePair LoadPair(const double *values)
{
    DoublePair pair;
    std::memcpy(&pair, values, sizeof pair);
    return pair;
}

// Every value divided by divisor, two at a time: the same quotients as one by one, without each
// division waiting for the one before.
inline void DivideAll(double *values, size_t count, double divisor)
{
    size_t i = 0;
    const DoublePair by{divisor, divisor};
    for (; i + 2 <= count; i += 2) {
        const DoublePair quotients = LoadPair(values + i) / by;
        std::memcpy(values + i, &quotients, sizeof quotients);
    }
    for (; i < count; ++i)
        values[i] /= divisor;
}

// A period as the formulas take it: a hand-edited file may hold 0 or less, which counts as 1.
inline int ValidPeriod(int period)
{
    return std::max(period, 1);
}
