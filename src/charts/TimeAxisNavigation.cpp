/*
 * Keeps the scroll bar, the remembered position and the right-hand free space consistent while
 * presets, zooms and scrolls change the shown range. Operations that move the axes return or fill
 * a NavigationStep for the caller to apply, while follow takes over a range already shown.
 * Scrolling works by difference from m_scrollPos, so the other operations that place the bar store
 * its clamped position there.
 */
#include "charts/TimeAxisNavigation.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <array>

namespace {

int roundInt(double value)
{
    return int(roundHalfEven(value));
}

} // namespace

void ScrollBarState::setRange(int min, int max)
{
    minimum = min;
    maximum = std::max(min, max);
    // Clamps the old position into the new range; maximum was raised first because std::clamp
    // needs ordered bounds.
    setPosition(position);
}

void ScrollBarState::setPosition(int value)
{
    position = std::clamp(value, minimum, maximum);
}

std::optional<int> TimeAxisNavigation::shownCountFor(int index, int pricePoints)
{
    static constexpr std::array<int, PresetCount> counts{0, 5, 15, 30, 60, 100, 200, 300, 500};
    if (index == 0)
        return pricePoints - 1;
    if (index < 0 || index >= PresetCount)
        return std::nullopt;
    return counts[size_t(index)];
}

std::pair<int, int> TimeAxisNavigation::shownPoints(const AxisSpan &range, int count, int seriesCount)
{
    // With count 100 and 80 points, the series starts at x = 20, so a range of 10 to 50 gives
    // indexes 0 to 30.
    const int firstX = count - seriesCount;
    return {std::max(0, roundInt(range.minimum) - firstX), roundInt(range.maximum) - firstX};
}

void TimeAxisNavigation::SetMaxOffsFactor(double factor, int width)
{
    m_maxOffsFactor = factor;
    m_maximumOffset = roundInt(factor * width);
}

void TimeAxisNavigation::resize(int width)
{
    if (!m_zoomed)
        m_maximumOffset = roundInt(width * m_maxOffsFactor);
}

bool TimeAxisNavigation::SetDataCount(int index, const PriceSpan &price, const AxisSpan &current, int width,
                                      NavigationStep &step)
{
    step = {};
    if (price.points == 0)
        return true;
    // An index outside the presets keeps the bar count already in force.
    const int shown = shownCountFor(index, price.points).value_or(m_shownCount);
    if (index >= 1) {
        const int last = roundInt(current.maximum);
        // The leftmost position still has a full preset to its left: with firstX 0, lastX 99 and
        // preset 30, the bar runs from 30 to 99 and the axis shows 69 to 99.
        const int first = roundInt(price.firstX + shown);
        if (last <= first)
            return false;
        m_scrollBar.visible = true;
        m_scrollBar.setRange(first, last);
        m_scrollBar.setPosition(last);
        m_scrollPos = m_scrollBar.position;
        step.range = AxisSpan{price.lastX - shown, price.lastX};
        step.autoscale = true;
    } else {
        m_scrollBar.visible = false;
        step.range = AxisSpan{price.firstX, price.lastX};
        step.verticalAutomatic = true;
        SetMaxOffsFactor(m_maxOffsFactor, width);
    }
    m_candleCountIndex = index;
    m_shownCount = shown;
    return true;
}

NavigationStep TimeAxisNavigation::zoom(const AxisSpan &range, const PriceSpan &price)
{
    m_zoomed = true;
    // Only the offset is cleared; the factor stays, so undoZoom can compute the free space again.
    m_maximumOffset = 0;
    if (m_zoomToScroll && price.points > 0) {
        const int last = std::max(roundInt(price.lastX), roundInt(range.maximum));
        const int first = std::min(roundInt(price.firstX + (range.maximum - range.minimum)), last);
        m_scrollBar.visible = true;
        // The range goes first because setPosition clamps to it. Zooming to 40 to 60 over bars 0
        // to 99 gives a range of 20 to 99 and position 60.
        m_scrollBar.setRange(first, last);
        m_scrollBar.setPosition(roundInt(range.maximum));
        m_scrollPos = m_scrollBar.position;
    }
    NavigationStep step;
    step.range = range;
    return step;
}

NavigationStep TimeAxisNavigation::undoZoom(const PriceSpan &price, int width)
{
    m_zoomed = false;
    SetMaxOffsFactor(m_maxOffsFactor, width);
    NavigationStep step;
    if (price.points == 0) {
        m_scrollBar.visible = false;
        step.verticalAutomatic = true;
        return step;
    }
    if (m_candleCountIndex < 1) {
        // Index 0 never reads the current span, so an empty one will do.
        SetDataCount(0, price, {}, width, step);
        return step;
    }
    // The data count in force before the zoom comes back, ending where the scroll bar stands.
    const int first = roundInt(price.firstX + m_shownCount);
    const int last = roundInt(price.lastX);
    m_scrollBar.visible = true;
    m_scrollBar.setRange(first, std::max(first, last));
    m_scrollBar.setPosition(m_scrollPos);
    m_scrollPos = m_scrollBar.position;
    step.range = AxisSpan{double(m_scrollPos - m_shownCount), double(m_scrollPos)};
    step.autoscale = true;
    return step;
}

NavigationStep TimeAxisNavigation::scroll(int position, const AxisSpan &current)
{
    // Taken before m_scrollPos is overwritten: moving from 99 to 89 shifts 69 to 99 into 59 to 89.
    const double delta = position - m_scrollPos;
    m_scrollBar.setPosition(position);
    m_scrollPos = position;
    NavigationStep step;
    step.range = AxisSpan{current.minimum + delta, current.maximum + delta};
    step.autoscale = true;
    return step;
}

void TimeAxisNavigation::follow(const AxisSpan &current)
{
    m_scrollBar.setPosition(roundInt(current.maximum));
    m_scrollPos = m_scrollBar.position;
}
