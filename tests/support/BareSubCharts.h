#pragma once

#include "charts/IndChart.h"
#include "charts/QvChartContainer.h"

#include <initializer_list>
#include <utility>
#include <vector>

// Bare panels stand in for indicator sub-chart kinds for as long as it lives; then each kind has the factory
// it had before again, or none.
class BareSubCharts
{
public:
    explicit BareSubCharts(std::initializer_list<int> kinds)
    {
        for (int kind : kinds) {
            m_previous.emplace_back(
                kind, TQvChartContainer::RegisterSubChartKind(
                          kind, [](TQvChartContainer *c, TIndDataList *) { return new TIndChart(c); }));
        }
    }
    ~BareSubCharts()
    {
        for (auto kind = m_previous.rbegin(); kind != m_previous.rend(); ++kind)
            TQvChartContainer::RegisterSubChartKind(kind->first, std::move(kind->second));
    }
    BareSubCharts(const BareSubCharts &) = delete;
    BareSubCharts &operator=(const BareSubCharts &) = delete;

private:
    std::vector<std::pair<int, TQvChartContainer::SubChartFactory>> m_previous;
};
