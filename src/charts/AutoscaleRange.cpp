/*
 * Folds the cached value ranges of the active series into one axis span, leaving out sources that
 * are null, inactive or without points in the stretch.
 */
#include "charts/AutoscaleRange.h"

#include "chartengine/ChartSeries.h"

#include <algorithm>

std::optional<AxisSpan> autoscaleRange(const std::vector<AutoscaleSource> &sources, int last, bool fromZero)
{
    std::optional<AxisSpan> result;
    for (const AutoscaleSource &source : sources) {
        if (!source.series || !source.series->isActive())
            continue;
        double low = 0, high = 0;
        // The end index is exclusive, so last + 1 takes in bar last itself.
        if (!source.series->cachedValueRange(std::max(source.firstIndex, 0), last + 1, low, high))
            continue;
        if (!result)
            result = AxisSpan{low, high};
        result->minimum = std::min(result->minimum, low);
        result->maximum = std::max(result->maximum, high);
    }
    if (result && fromZero)
        result->minimum = 0.0;
    return result;
}
