#include "IndicatorLine.h"

#include "chartengine/ChartSeries.h"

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
