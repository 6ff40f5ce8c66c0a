#pragma once

#include <vector>

// Vertical placement of a chart container's charts, in pixels of the container's chart area (its height
// without the scroll bar). Sub-charts are stacked from the bottom up, index 0 lowest, each with its splitter
// directly above it; the main chart fills what is left at the top. Pure arithmetic, no widget.
class SubChartLayout
{
public:
    static constexpr int SplitterHeight = 2;
    // The least share of the height left to the main chart when sub-chart proportions would take more.
    static constexpr double MinMainShare = 0.2;

    struct Place
    {
        int top = 0;
        int height = 0;
        int splitterTop = 0;
        // The lowest chart draws the time axis labels and ticks; the others hide them.
        bool carriesBottomAxis = false;
    };

    struct Result
    {
        int mainHeight = 0;
        bool mainCarriesBottomAxis = true;
        std::vector<Place> subCharts;
    };

    // Heights of the sub-charts for their proportions (0: the default share). Proportions whose heights
    // would leave the main chart less than MinMainShare of the height are scaled down for this layout.
    static std::vector<int> heights(int areaHeight, const std::vector<double> &proportions);
    static Result layout(int areaHeight, const std::vector<double> &proportions);

    // Where a sub-chart whose list has the saved place newIndex goes into the sub-chart list, given the
    // saved places of the lists already there (-1 appends): before the first greater one, else at the end.
    static int insertPosition(const std::vector<int> &listIndexes, int newIndex);
};
