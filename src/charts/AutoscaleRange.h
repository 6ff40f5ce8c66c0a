#pragma once

#include "charts/TimeAxisNavigation.h"

#include <optional>
#include <vector>

class ChartSeries;

// One series of a chart whose vertical range follows the shown bars, scanned from firstIndex (an
// indicator's second series starts earlier than the first, by its own period).
struct AutoscaleSource
{
    const ChartSeries *series = nullptr;
    int firstIndex = 0;
};

// The lowest and highest value of the active series' points firstIndex..last (candles count their lows
// and highs); only those points are read. None when no point lies in that stretch. With fromZero the low
// end is 0 (volume bars stand on zero).
std::optional<AxisSpan> autoscaleRange(const std::vector<AutoscaleSource> &sources, int last, bool fromZero);
