#pragma once

#include "chartengine/ChartSeries.h"

// A series that only holds values: it is never drawn, but counts for the axis ranges when
// it is on a chart and active.
class ValueSeries : public ChartSeries
{
    Q_OBJECT
public:
    using ChartSeries::ChartSeries;

protected:
    void draw(const SeriesPaintContext &) const override {}
};
