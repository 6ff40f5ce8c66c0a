#pragma once

#include "controls/TabSetTabSettings.h"

#include <QRect>
#include <QSize>

// How a tab's caption runs: along a top or bottom row, upwards on a turned left tab, downwards on a
// turned right one. The image stays upright; "left" of the caption is where the reading starts.
enum class TabTextFlow
{
    Horizontal,
    Upwards,
    Downwards
};

// Images never come closer than this to the tab's edge.
constexpr int TabImageEdge = 4;

// ipLeft and ipRight: the image beside the caption, 2 pixels from it and centred across the tab; the
// content loses the image's room. ipLeft starts at the content's start, ipRight ends endGap before the
// tab's end. A null rectangle (content unchanged) for ipTop and ipBottom, which follow the caption.
QRect TabImageBeside(const QRect &tab, QRect &content, QSize image, TQvImagePosition position, int endGap,
                     TabTextFlow flow);

// ipTop and ipBottom: the image centred along the tab, 2 pixels over (under) the drawn caption's
// rectangle. Null for the other positions.
QRect TabImageByText(const QRect &tab, const QRect &text, QSize image, TQvImagePosition position,
                     TabTextFlow flow);
