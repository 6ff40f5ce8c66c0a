#pragma once

#include <QImage>
#include <QSize>

class TQvChartContainer;

// A 32-bit picture (RGB32) of a chart container with its main chart, sub-charts, splitters and scroll bar,
// stamped with the logo and without the sub-charts' close buttons: what the image export saves and the
// print preview prints. The container is given back its look and geometry in every case, before the screen
// paints again, so the window on the screen does not move. A null picture when memory runs short.
namespace ChartPicture {

// As the container is now.
QImage Capture(TQvChartContainer *container);
// Laid out at exactly size pixels, the sub-charts in their usual proportions.
QImage CaptureAt(TQvChartContainer *container, const QSize &size);

} // namespace ChartPicture
