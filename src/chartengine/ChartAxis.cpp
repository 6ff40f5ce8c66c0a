/*
 * Keeps one axis' range, pixel extent and look, and turns them into the scale map that converts
 * values to pixels and back. Setters that alter the axis end in changed(), which rebuilds the map
 * and then tells the chart to repaint. The layout steps, setPixelExtent() and applyAutoRange(),
 * rebuild the map only, so a frame being prepared does not ask for another. New ranges pass
 * canShow() first, and a refused one leaves the old range and automatic flags untouched.
 */
#include "chartengine/ChartAxis.h"

#include "chartengine/Chart.h"

#include <algorithm>
#include <cmath>
#include <limits>

ChartAxis::ChartAxis(Chart *chart, AxisPosition position) : m_chart(chart), m_position(position)
{
    // Calls updateMap() rather than changed(), so building an axis does not call back into its
    // chart.
    m_look.minorTicks.visible = false;
    updateMap();
}

void ChartAxis::changed()
{
    updateMap();
    if (m_chart)
        m_chart->invalidate();
}

AxisLook &ChartAxis::look()
{
    // The repaint is scheduled before the caller edits through the reference. Nothing in the look
    // feeds the map, so the map needs no rebuild after the edit.
    changed();
    return m_look;
}

AxisLabelFormat &ChartAxis::labelFormat()
{
    changed();
    return m_format;
}

void ChartAxis::setVisible(bool on)
{
    m_visible = on;
    changed();
}

void ChartAxis::setAutomatic(bool on)
{
    m_autoMin = m_autoMax = on;
    changed();
}

void ChartAxis::setAutomaticMinimum(bool on)
{
    m_autoMin = on;
    changed();
}
void ChartAxis::setAutomaticMaximum(bool on)
{
    m_autoMax = on;
    changed();
}

namespace {

// Both ends and their distance are finite, and the ends are one value or far enough apart to spread over
// pixels: narrower than NarrowestSpan, a few hundred pixels over the range no longer fit in a double.
bool spreadsOverPixels(double minimum, double maximum)
{
    constexpr double NarrowestSpan = 1e-300;
    const double span = std::fabs(maximum - minimum);
    // The span is tested too because finite ends can overflow it: -1e308 to 1e308 gives infinity.
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !std::isfinite(span))
        return false;
    return span == 0.0 || span >= NarrowestSpan;
}

} // namespace

bool ChartAxis::canShow(double minimum, double maximum) const
{
    return spreadsOverPixels(minimum, maximum) && (!isLogarithmic() || (minimum > 0 && maximum > 0));
}

bool ChartAxis::canShowSaved(double minimum, double maximum)
{
    return spreadsOverPixels(minimum, maximum) && minimum < maximum &&
           std::fabs(minimum) <= SavedRangeLimit && std::fabs(maximum) <= SavedRangeLimit &&
           maximum - minimum <= SavedRangeLimit;
}

void ChartAxis::setMinMax(double minimum, double maximum)
{
    if (!canShow(minimum, maximum))
        return;
    // Reversed ends are put in order: 20 to 10 becomes 10 to 20. Showing an axis backwards is the
    // job of setInverted().
    if (minimum > maximum)
        std::swap(minimum, maximum);
    // Live refreshes set the range they had: that must not cost a repaint of the whole chart.
    if (!m_autoMin && !m_autoMax && m_min == minimum && m_max == maximum)
        return;
    m_autoMin = m_autoMax = false;
    m_min = minimum;
    m_max = maximum;
    changed();
}

void ChartAxis::setMinimum(double value)
{
    if (!canShow(value, m_max))
        return;
    m_autoMin = false;
    m_min = value;
    changed();
}

void ChartAxis::setMaximum(double value)
{
    if (!canShow(m_min, value))
        return;
    m_autoMax = false;
    m_max = value;
    changed();
}

void ChartAxis::scroll(double delta)
{
    // Goes through setMinMax(), so a shift that leads to a range the axis cannot show does
    // nothing, such as one below zero on a logarithmic axis.
    setMinMax(m_min + delta, m_max + delta);
}

void ChartAxis::setInverted(bool on)
{
    m_inverted = on;
    changed();
}

void ChartAxis::setLogarithmic(bool on)
{
    m_map.setLogarithmic(on);
    changed();
}

void ChartAxis::setLogarithmicBase(double base)
{
    // A base of 1 or less, or NaN, falls back to 10.
    m_logBase = base > 1.0 ? base : 10.0;
    changed();
}

void ChartAxis::setStartPosition(double percent)
{
    m_startPercent = percent;
    changed();
}
void ChartAxis::setEndPosition(double percent)
{
    m_endPercent = percent;
    changed();
}
void ChartAxis::setMinimumOffset(int pixels)
{
    m_minOffset = pixels;
    changed();
}
void ChartAxis::setMaximumOffset(int pixels)
{
    m_maxOffset = pixels;
    changed();
}
void ChartAxis::setLabelsSize(int pixels)
{
    m_labelsSize = pixels;
    changed();
}
void ChartAxis::setOtherSide(bool on)
{
    m_otherSide = on;
    changed();
}

void ChartAxis::setValuesFormat(const QString &pattern)
{
    m_format.setValuesFormat(pattern);
    changed();
}

void ChartAxis::setDateTimeFormat(const QString &format)
{
    m_format.setDateTimeFormat(format);
    changed();
}

void ChartAxis::setLabelStyle(AxisLabelStyle style)
{
    m_labelStyle = style;
    changed();
}

int ChartAxis::calcPosValue(double value) const
{
    const double p = toPixel(value);
    // Converting an infinite or NaN double to int is undefined, so such pixels become far
    // off-screen positions; NaN goes to the negative side. Half the int limits leave callers room
    // to add offsets without overflow.
    if (!std::isfinite(p))
        return p > 0 ? std::numeric_limits<int>::max() / 2 : std::numeric_limits<int>::min() / 2;
    return int(std::lround(std::clamp(p, -1e9, 1e9)));
}

void ChartAxis::setPixelExtent(int start, int end)
{
    m_start = start;
    m_end = end;
    updateMap();
}

void ChartAxis::applyAutoRange(double dataMin, double dataMax)
{
    if (!isAutomaticMinimum() && !isAutomaticMaximum())
        return;
    // Written as a negation so that NaN ends land here as well as reversed ones; both count as no
    // data.
    if (!(dataMin <= dataMax)) {
        dataMin = 0.0;
        dataMax = 0.0;
    }
    // A single value gets room on both sides: 200 becomes 198 to 202, and zero or no data becomes
    // -1 to 1.
    if (dataMin == dataMax) {
        const double pad = dataMin == 0.0 ? 1.0 : std::fabs(dataMin) * 0.01;
        dataMin -= pad;
        dataMax += pad;
    }
    double low = m_autoMin ? dataMin : m_min;
    double high = m_autoMax ? dataMax : m_max;
    // A fixed end can lie beyond the data. With the minimum fixed at 10 and data up to 8, the
    // automatic maximum moves to 11; the fixed end stays.
    if (low >= high) {
        if (m_autoMin)
            low = high - 1.0;
        else
            high = low + 1.0;
    }
    if (!canShow(low, high) || low == high)
        return;
    m_min = low;
    m_max = high;
    updateMap();
}

void ChartAxis::updateMap()
{
    double lo, hi;
    if (isHorizontal()) {
        lo = m_start + m_minOffset;
        hi = m_end - m_maxOffset;
    } else {
        // Pixel y grows downwards, so the minimum sits at the bottom. An extent of 0 to 100 with
        // offsets 5 and 10 maps the minimum to 95 and the maximum to 10.
        lo = m_end - m_minOffset;
        hi = m_start + m_maxOffset;
    }
    if (m_inverted)
        std::swap(lo, hi);
    m_map.setPaintInterval(lo, hi);
    m_map.setScaleInterval(m_min, m_max);
}
