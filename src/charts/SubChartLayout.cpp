/*
 * Turns sub-chart proportions into pixel heights and stacks the charts upward from the bottom
 * edge. The layout gets its heights first, shrunk if they would crowd out the main chart, then
 * walks up from the lowest chart and leaves the rest to the main chart.
 */
#include "charts/SubChartLayout.h"

#include "platform/Rounding.h"

#include <numeric>

namespace {

int defaultHeight(int index, int count, int areaHeight)
{
    if (count <= 4)
        return int(roundHalfEven((index == 0 ? 0.19 : 0.15) * areaHeight));
    // With five charts on 1000 pixels the share is 120, and the lowest gets 152.
    const double share = 0.6 / count * areaHeight;
    return int(roundHalfEven(index == 0 ? share * 1.27 : share));
}

} // namespace

std::vector<int> SubChartLayout::heights(int areaHeight, const std::vector<double> &proportions)
{
    const int count = int(proportions.size());
    std::vector<int> result;
    result.reserve(proportions.size());
    for (int i = 0; i < count; ++i) {
        const double proportion = proportions[size_t(i)];
        result.push_back(proportion != 0.0 ? int(roundHalfEven(proportion * areaHeight))
                                           : defaultHeight(i, count, areaHeight));
    }
    const int available = areaHeight - int(roundHalfEven(MinMainShare * areaHeight)) - count * SplitterHeight;
    const int total = std::accumulate(result.begin(), result.end(), 0);
    // Two proportions of 0.5 on 1000 pixels want 1000 but may take 796, so each becomes 398. A
    // negative available height counts as 0.
    if (total > available && total > 0) {
        const double scale = double(std::max(available, 0)) / total;
        for (int &height : result)
            height = int(roundHalfEven(height * scale));
    }
    return result;
}

SubChartLayout::Result SubChartLayout::layout(int areaHeight, const std::vector<double> &proportions)
{
    Result result;
    const std::vector<int> sizes = heights(areaHeight, proportions);
    result.mainCarriesBottomAxis = sizes.empty();
    int bottom = areaHeight;
    for (size_t i = 0; i < sizes.size(); ++i) {
        Place place;
        place.height = sizes[i];
        place.top = bottom - place.height;
        place.splitterTop = place.top - SplitterHeight;
        place.carriesBottomAxis = i == 0;
        result.subCharts.push_back(place);
        bottom = place.splitterTop;
    }
    result.mainHeight = std::max(bottom, 0);
    return result;
}

int SubChartLayout::insertPosition(const std::vector<int> &listIndexes, int newIndex)
{
    // Equal places keep their order: 2 put into 0, 2, 5 goes to position 2, after the existing 2.
    if (newIndex == -1)
        return int(listIndexes.size());
    for (size_t i = 0; i < listIndexes.size(); ++i) {
        if (listIndexes[i] > newIndex)
            return int(i);
    }
    return int(listIndexes.size());
}
