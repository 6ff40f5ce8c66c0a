/*
 * Ties a tool to its chart: the constructor attaches it, the destructor detaches it, and a state
 * change goes through repaintChart(). The base mouse handlers decline each event, so a subclass
 * overrides just the ones it needs.
 */
#include "chartengine/ChartTool.h"

#include "chartengine/Chart.h"

ChartTool::ChartTool(Chart *chart) : QObject(chart), m_chart(chart)
{
    if (m_chart)
        m_chart->attachTool(this);
}

ChartTool::~ChartTool()
{
    if (m_chart)
        m_chart->detachTool(this);
}

void ChartTool::setActive(bool on)
{
    if (m_active == on)
        return;
    m_active = on;
    repaintChart();
    if (on)
        Q_EMIT activated();
    else
        Q_EMIT deactivated();
}

QRegion ChartTool::overlayArea() const
{
    return m_chart ? QRegion(m_chart->rect()) : QRegion();
}

bool ChartTool::mousePress(QMouseEvent *)
{
    return false;
}
bool ChartTool::mouseMove(QMouseEvent *)
{
    return false;
}
bool ChartTool::mouseRelease(QMouseEvent *)
{
    return false;
}

void ChartTool::repaintChart()
{
    if (!m_chart)
        return;
    // What a tool changes while the chart paints is painted in that frame.
    if (!m_chart->m_painting)
        m_changed = true;
    // Such tools leave the chart's cached frame usable; any other change has to invalidate it.
    if (inOverlay() || hasPaintBounds())
        m_chart->requestRepaint();
    else
        m_chart->invalidate();
}
