#pragma once

class QWidget;
class TIndChart;

// What a chart panel asks of the chart container it sits in. The container implements it and
// hands itself to every chart it creates; a chart made without a host works on its own (the
// host's parts of its behaviour are skipped).
class IndChartHost
{
public:
    // The widget that parents the charts and their splitters.
    virtual QWidget *HostWidget() = 0;
    // The chart's index in the sub-chart list, -1 when it is not there (the main chart).
    virtual int IndexOfSubChart(const TIndChart *chart) const = 0;
    // The sub-chart last pressed with the mouse.
    virtual void SetActiveSubChart(int index) = 0;
    virtual bool InfoPanelVisible() const = 0;
    virtual bool GridVisible() const = 0;
    // Whether a zoom shows the scroll bar; a chart clears it while it zooms vertically.
    virtual bool ZoomToScroll() const = 0;
    virtual void SetZoomToScroll(bool on) = 0;
    // Lays the charts out again (a splitter moved and a chart's proportion changed) and
    // repaints the main chart.
    virtual void Layout() = 0;
    // The close button of the sub-chart at index was clicked. Called from inside the button's
    // click: the host must remove the chart with deleteLater(), never delete it at once.
    virtual void CloseSubChart(int index) = 0;
    // An active draw tool is about to change its drawings: take an undo snapshot.
    virtual void DrawToolChanged() = 0;

protected:
    ~IndChartHost() = default;
};
