/*
 * Turns pixel positions and axis ranges into zoom steps, bar widths and margins for a chart panel.
 * The functions keep no state: a drag goes through vertZoomStep to a percent, which vertZoomRange
 * applies to a range.
 */
#include "charts/IndChartGeometry.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>

namespace IndChartGeometry {

// QRect takes its corner points as inclusive, hence the - 1 at each exclusive end; the right area
// starts on bottomEnd itself.
AxisAreas axisAreas(int bottomStart, int bottomEnd, int chartWidth, int leftStart, int leftEnd)
{
    return {QRect(QPoint(0, leftStart), QPoint(bottomStart - 1, leftEnd - 1)),
            QRect(QPoint(bottomEnd, leftStart), QPoint(chartWidth - 1, leftEnd - 1))};
}

std::pair<double, double> vertZoomRange(double minimum, double maximum, int percent, bool logarithmic)
{
    // 108 gives 0.08, so 0..100 becomes 8..92; 98 gives -0.02 and widens it to -2..102.
    const double share = (percent - 100) * 0.01;
    if (logarithmic && minimum > 0 && maximum > 0) {
        const double lo = std::log10(minimum), hi = std::log10(maximum);
        const double d = (hi - lo) * share;
        return {std::pow(10.0, lo + d), std::pow(10.0, hi - d)};
    }
    const double d = (maximum - minimum) * share;
    return {minimum + d, maximum - d};
}

std::optional<int> seriesWidth(double axisMin, double axisMax, double seriesMinX, double seriesMaxX,
                               int chartWidth)
{
    if (axisMax - axisMin <= 1)
        return std::nullopt;
    double span = axisMax - axisMin;
    if (seriesMaxX < axisMax && seriesMinX >= axisMin)
        span = seriesMaxX - axisMin;
    if (span <= 0)
        return std::nullopt;
    return int(roundHalfEven((chartWidth - 60) / span * 0.7));
}

int endBarRoom(double axisMin, double axisMax, int chartWidth)
{
    // For width 660 and span 100: ceil(2.1) + 1 = 4 pixels, below the cap of 165.
    const double span = axisMax - axisMin;
    if (span <= 0 || chartWidth <= 60)
        return 0;
    return std::min(chartWidth / 4, int(std::ceil((chartWidth - 60) / span * 0.35)) + 1);
}

std::optional<int> vertZoomStep(int lastY, int y)
{
    if (y > lastY + 8)
        return 108;
    if (y < lastY - 8)
        return 98;
    return std::nullopt;
}

} // namespace IndChartGeometry
