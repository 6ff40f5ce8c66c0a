#pragma once

class TReszveny;

// What the history loader asks of the chart view it loads for: the chart's period and instrument, the
// main chart's zoom and repaint, and the call back once the bars are in.
class GrafRajzView
{
public:
    // The chart container's TChartPeriod code (0 ticks ... 9 monthly).
    virtual int loaderPeriod() const = 0;
    // The main chart's instrument, whose bars and counters the loader fills.
    virtual TReszveny &loaderInstrument() = 0;
    virtual bool isMainChartZoomed() const = 0;
    virtual void undoMainChartZoom() = 0;
    virtual void repaintMainChart() = 0;
    // The bars are in: build the chart from them.
    virtual void OnGrafRajz() = 0;

protected:
    ~GrafRajzView() = default;
};
