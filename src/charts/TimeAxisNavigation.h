#pragma once

#include <optional>
#include <utility>

// The shown stretch of the time (bottom) axis, in x values (bar positions).
struct AxisSpan
{
    double minimum = 0.0;
    double maximum = 0.0;
};

// The price series' extent: its number of points and the x of its first and last point.
struct PriceSpan
{
    int points = 0;
    double firstX = 0.0;
    double lastX = 0.0;
};

// What the container's horizontal scroll bar shows. Like a Qt slider, the position always lies inside the
// range and a maximum below the minimum is raised to it.
struct ScrollBarState
{
    bool visible = false;
    int minimum = 0;
    int maximum = 99;
    int position = 0;

    void setRange(int min, int max);
    void setPosition(int value);
};

// One step of navigation: the range every chart's time axis takes, and what happens to the main chart's
// vertical axes.
struct NavigationStep
{
    std::optional<AxisSpan> range;
    bool autoscale = false;         // the vertical axes fit the shown bars
    bool verticalAutomatic = false; // the vertical axes are automatic again
};

// The time-axis state that a chart container keeps in step across its main chart and sub-charts: the
// free space right of the newest bar, zoom, the data-count presets ("Mind", 5 ... 500 bars) and the scroll
// bar that browses them. Pure arithmetic; the container applies each step to the charts.
class TimeAxisNavigation
{
public:
    static constexpr double DefaultMaxOffsFactor = 0.15;
    static constexpr int PresetCount = 9;

    // Bars a data-count preset shows: "Mind" (0) all but one, then 5, 15, 30, 60, 100, 200, 300, 500;
    // none for an index outside the presets.
    static std::optional<int> shownCountFor(int index, int pricePoints);
    // The point indexes [first, last] of a price series of seriesCount points whose last point sits just
    // before x = count, shown in range. first is at least 0; last may be below first.
    static std::pair<int, int> shownPoints(const AxisSpan &range, int count, int seriesCount);

    double MaxOffsFactor() const { return m_maxOffsFactor; }
    // Free space right of the newest bar, in pixels, on every chart's time axis.
    int MaximumOffset() const { return m_maximumOffset; }
    int ShownCount() const { return m_shownCount; }
    int ScrollPos() const { return m_scrollPos; }
    int CandleCountIndex() const { return m_candleCountIndex; }
    const ScrollBarState &scrollBar() const { return m_scrollBar; }
    bool isZoomed() const { return m_zoomed; }
    // Cleared while a chart zooms vertically: that zoom does not show the scroll bar.
    bool ZoomToScroll() const { return m_zoomToScroll; }
    void setZoomToScroll(bool on) { m_zoomToScroll = on; }
    void setCandleCountIndex(int index) { m_candleCountIndex = index; }

    // The free space becomes factor x width.
    void SetMaxOffsFactor(double factor, int width);
    // The container's width changed: the free space follows unless the charts are zoomed.
    void resize(int width);

    // Applies a data-count preset to the price series shown in current. False, changing nothing, when the
    // bars do not fill the preset; with no price points it does nothing and succeeds.
    bool SetDataCount(int index, const PriceSpan &price, const AxisSpan &current, int width,
                      NavigationStep &step);
    // A chart zoomed to range: every time axis follows without free space, and unless the zoom was
    // vertical the scroll bar shows, its range taken from the bars before its position is set.
    NavigationStep zoom(const AxisSpan &range, const PriceSpan &price);
    // Undoing a zoom goes back to the data count in force before it.
    NavigationStep undoZoom(const PriceSpan &price, int width);
    // The scroll bar moved to position: the time axes move by as many bars.
    NavigationStep scroll(int position, const AxisSpan &current);
    // The charts were dragged to show current: the scroll bar follows their newest shown bar.
    void follow(const AxisSpan &current);

private:
    double m_maxOffsFactor = DefaultMaxOffsFactor;
    int m_maximumOffset = 0;
    int m_shownCount = 0;
    int m_scrollPos = 0;
    int m_candleCountIndex = 0;
    bool m_zoomed = false;
    bool m_zoomToScroll = true;
    ScrollBarState m_scrollBar;
};
