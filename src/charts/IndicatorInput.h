#pragma once

#include "IndicatorLine.h"
#include "core/DataList.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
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

// Every value times factor, two at a time.
inline void MultiplyAll(double *values, size_t count, double factor)
{
    size_t i = 0;
    const DoublePair by{factor, factor};
    for (; i + 2 <= count; i += 2) {
        const DoublePair products = LoadPair(values + i) * by;
        std::memcpy(values + i, &products, sizeof products);
    }
    for (; i < count; ++i)
        values[i] *= factor;
}

// a when choose, else b, by a mask rather than a branch: for choices that follow the prices, which a
// branch predictor guesses wrong about half the time.
[[gnu::always_inline]] inline double Pick(bool choose, double a, double b)
{
    const std::uint64_t mask = std::uint64_t(0) - std::uint64_t(choose);
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(a) & mask) |
                                 (std::bit_cast<std::uint64_t>(b) & ~mask));
}

// A period as the formulas take it: a hand-edited file may hold 0 or less, which counts as 1.
inline int ValidPeriod(int period)
{
    return std::max(period, 1);
}
