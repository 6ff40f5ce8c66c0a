#pragma once

#include "controls/OfficeColor.h"

#include <QPoint>
#include <QPolygon>
#include <array>

// The honeycomb of the colour picker: 127 hexagonal cells in 13 rows, symmetric about x = 91, white in
// the middle. Cells are numbered 1 to 127; slot 0 stays empty.
struct TColorCubeCell
{
    int X = 0;
    int Y = 0;
    TColor Color = clNone;
};

constexpr int ColorCubeCellCount = 127;
using TColorCubeCells = std::array<TColorCubeCell, ColorCubeCellCount + 1>;

const TColorCubeCells &ColorCubeCells();

// The first cell whose centre lies within 6 pixels of the point; -1 for none.
int ColorCubeCellAt(QPoint point);
// The first cell of exactly that colour; -1 for none.
int ColorCubeCellOfColor(TColor color);
// A hexagon around the centre with the given half-width and quarter-height.
QPolygon ColorCubeHexagon(QPoint centre, int halfWidth, int quarterHeight);
