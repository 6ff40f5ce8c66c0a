/*
 * Passes on a cursor tool's activation signals with the tool itself as argument, and copies one
 * cursor's x to another.
 */
#include "charts/QvCursorTool.h"

#include "chartengine/Chart.h"

TQvCursorTool::TQvCursorTool(Chart *chart) : CursorTool(chart)
{
    connect(this, &ChartTool::activated, this, [this] { Q_EMIT OnActivate(this); });
    connect(this, &ChartTool::deactivated, this, [this] { Q_EMIT OnDeactivate(this); });
}

void ResyncCursorTool(const CursorTool *source, CursorTool *target)
{
    Chart *chart = target->chart();
    // The earlier setting is restored, so a chart without auto-repaint stays without it.
    const bool repaint = chart && chart->autoRepaint();
    if (chart)
        chart->setAutoRepaint(false);
    target->setXValue(source->xValue());
    if (chart)
        chart->setAutoRepaint(repaint);
}
