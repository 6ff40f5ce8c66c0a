#pragma once

#include <QImage>
#include <QSize>

class TQvChartContainer;

// A 32-bit picture (RGB32) of a chart container with its main chart, sub-charts, splitters and scroll bar,
// stamped with the logo and without the sub-charts' close buttons: what the image export saves and the
// print preview prints. The container is given back its look and geometry in every case, before the screen
// paints again, so the window on the screen does not move. A null picture when memory runs short.
namespace ChartPicture {

// The most memory a picture of a whole container takes: as many pixels as the largest screens show (7680 x
// 4320). A chart larger than that, as a damaged workbook can make it, is pictured at that many pixels: quick
// to take, and with the frames of the charts it is painted from far within what one chart's frame may take.
constexpr qsizetype LargestBytes = qsizetype(1) << 27;

// The size of the picture Capture takes of a container of that size: the same size, or for a container too
// large for a picture, the largest size of its proportions that is not.
QSize PictureSize(const QSize &container);
// As the container is now; a container too large for a picture is laid out at its PictureSize for it.
QImage Capture(TQvChartContainer *container);
// Laid out at exactly size pixels, the sub-charts in their usual proportions.
QImage CaptureAt(TQvChartContainer *container, const QSize &size);

} // namespace ChartPicture
