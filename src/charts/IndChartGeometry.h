#pragma once

#include <QPoint>
#include <QRect>
#include <optional>
#include <utility>

// The pixel and value arithmetic of a chart panel, apart from the widget.
namespace IndChartGeometry {

// The two axis areas where a Shift-press undoes the vertical zoom and a drag zooms vertically:
// left of the plot from x 0 and right of it up to the chart's width, between the left axis' start
// and end pixels.
struct AxisAreas
{
    QRect left;
    QRect right;

    bool contains(const QPoint &pixel) const { return left.contains(pixel) || right.contains(pixel); }
};

AxisAreas axisAreas(int bottomStart, int bottomEnd, int chartWidth, int leftStart, int leftEnd);

// One vertical zoom step of a shown value range: percent 108 takes 8 % of the range off each end,
// 98 adds 2 % to each end. On a logarithmic axis the step works on the logarithms, so the minimum
// stays above zero.
std::pair<double, double> vertZoomRange(double minimum, double maximum, int percent, bool logarithmic);

// The bar width in pixels for a bottom axis showing axisMin..axisMax and a first series whose x
// runs from seriesMinX to seriesMaxX: Round((chartWidth - 60) / span x 0.7), where span is the
// shown range, or the series' part of it when the series ends inside the range. None when the
// axis shows a range of 1 or less or the span is zero.
std::optional<int> seriesWidth(double axisMin, double axisMax, double seriesMinX, double seriesMaxX,
                               int chartWidth);

// Pixels kept free at each end of a bottom axis showing axisMin..axisMax, so that the first and the
// last bar are drawn whole: a little over half a bar, at most a quarter of the chart.
int endBarRoom(double axisMin, double axisMax, int chartWidth);

// The movement of the mouse that makes a vertical zoom step: 108 for more than 8 pixels down from
// lastY, 98 for more than 8 up, none otherwise.
std::optional<int> vertZoomStep(int lastY, int y);

} // namespace IndChartGeometry
