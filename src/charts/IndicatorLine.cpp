/*
 * Hands a calculated line to a chart series, either by swapping the storage whole or by rewriting
 * only the tail that changed. Both ways respect the two forms of x, a start value alone or one
 * stored value per point.
 */
#include "IndicatorLine.h"

#include "chartengine/ChartSeries.h"

#include <bit>
#include <cstdint>
#include <cstring>

void IndicatorLine::setConsecutiveX(double firstX)
{
    assert(denseStart(firstX));
    x.clear();
    x0 = firstX;
    dense = true;
}

void IndicatorLine::swapInto(ChartSeries &series)
{
    if (dense)
        series.swapPoints(x0, y);
    else
        series.swapPoints(x, y);
}

namespace {

// How many leading values the two arrays share bit for bit (so an empty point matches an empty point),
// compared a block at a time.
int sameValues(const double *a, const double *b, int count)
{
    constexpr int Block = 256;
    int same = 0;
    while (same + Block <= count && std::memcmp(a + same, b + same, Block * sizeof(double)) == 0)
        same += Block;
    while (same < count && std::bit_cast<std::uint64_t>(a[same]) == std::bit_cast<std::uint64_t>(b[same]))
        ++same;
    return same;
}

} // namespace

// With 100 points against a series of 99 whose last value changed, same is 98: the series is cut
// to 98 points and gets 2 appended.
void IndicatorLine::updateInto(ChartSeries &series) const
{
    const PointXs xs = series.xData();
    int same = sameValues(series.yData(), y.data(), std::min(size(), series.count()));
    if (!dense || xs.values) {
        int sameX = 0;
        while (sameX < same && series.xValue(sameX) == xAt(sameX))
            ++sameX;
        // A different start moves every point, so nothing can be kept.
        same = sameX;
    } else if (same > 0 && xs.first != x0) {
        same = 0;
    }
    // Nothing changed, so the series is not touched at all.
    if (same == size() && same == series.count())
        return;
    series.truncate(same);
    series.appendPoints(size() - same, [this, same](int i) {
        return ChartSeries::Point{xAt(same + i), y[size_t(same + i)]};
    });
}
