/*
 * Lays out the picker's honeycomb once and answers lookups in it by point or by colour. Both
 * lookups scan the shared cell table from number 1 and return the first match, and the numbers
 * they give are indexes into that same table.
 */
#include "controls/ColorCube.h"

namespace {

// Row by row, left to right; values 0x00BBGGRR.
constexpr TColor cellColors[ColorCubeCellCount] = {
    0x663300, 0x996633, 0xCC6633, 0x993300, 0x990000, 0xCC0000, 0x660000, 0x666600, 0x996600, 0xCC9900,
    0xCC6600, 0xCC3300, 0xFF0000, 0xFF3333, 0x993333, 0x808000, 0x999900, 0xCCCC33, 0xFFCC00, 0xFF9900,
    0xFF6600, 0xFF6633, 0xCC3333, 0x996666, 0x669933, 0x99CC00, 0xCCFF00, 0xFFFF00, 0xFFCC33, 0xFF9933,
    0xFF9966, 0xFF6666, 0xFF0066, 0xCC0066, 0x339933, 0x66CC00, 0x99FF00, 0xCCFF66, 0xFFFF66, 0xFFCC66,
    0xFFCC99, 0xFF9999, 0xFF6699, 0xFF3399, 0xFF0099, 0x006600, 0x00CC00, 0x00FF00, 0x99FF66, 0xCCFF99,
    0xFFFFCC, 0xFFECCC, 0xFFCCCC, 0xFF99CC, 0xFF66CC, 0xFF00CC, 0xCC0099, 0x003300, 0x008000, 0x33CC33,
    0x66FF66, 0x99FF99, 0xCCFFCC, 0xFFFFFF, 0xFFCCFF, 0xFF99FF, 0xFF66FF, 0xFF00FF, 0xCC00CC, 0x660066,
    0x006633, 0x009900, 0x33FF66, 0x66FF99, 0x99FFCC, 0xCCFFFF, 0xCCCCFF, 0xCC99FF, 0xCC66FF, 0xCC33FF,
    0x9900CC, 0x800080, 0x003333, 0x009966, 0x33FF99, 0x66FFCC, 0x99FFFF, 0x99CCFF, 0x9999FF, 0x9966FF,
    0x9933FF, 0x9933CC, 0x990099, 0x336666, 0x00CC99, 0x33FFCC, 0x66FFFF, 0x66CCFF, 0x6699FF, 0x807CFF,
    0x6600FF, 0x9300D6, 0x663399, 0x008080, 0x00CCCC, 0x00FFFF, 0x00CCFF, 0x3399FF, 0x0066FF, 0x5050FF,
    0x6600CC, 0x330066, 0x336699, 0x0099CC, 0x0099FF, 0x0066CC, 0x0033FF, 0x0000FF, 0x0000CC, 0x330099,
    0x003366, 0x006699, 0x0033CC, 0x003399, 0x000099, 0x000080, 0x2100A5,
};

TColorCubeCells buildCells()
{
    TColorCubeCells cells{};
    // The colour list counts from 0 and the cells from 1, hence the n - 1 below; slot 0 keeps its
    // defaults.
    int n = 1;
    for (int row = 1; row <= 13; ++row) {
        const int y = 20 + 10 * (row - 1);
        // Rows grow from 7 cells to 13 in row 7 and shrink back to 7. Row 1 starts at x = 55 and
        // row 7 at 19, each row shifted by half a cell against the one before.
        const int count = row <= 7 ? row + 6 : 20 - row;
        const int x0 = row <= 7 ? 55 - 6 * (row - 1) : 19 + 6 * (row - 7);
        for (int i = 0; i < count; ++i, ++n)
            cells[size_t(n)] = TColorCubeCell{x0 + 12 * i, y, cellColors[n - 1]};
    }
    return cells;
}

} // namespace

const TColorCubeCells &ColorCubeCells()
{
    static const TColorCubeCells cells = buildCells();
    return cells;
}

int ColorCubeCellAt(QPoint point)
{
    const TColorCubeCells &cells = ColorCubeCells();
    for (int i = 1; i <= ColorCubeCellCount; ++i) {
        const int dx = point.x() - cells[size_t(i)].X, dy = point.y() - cells[size_t(i)].Y;
        // Squared distances avoid a root. The point (61, 20) is 6 from both cell 1 and cell 2 and
        // gives 1, while (61, 23), between the circles, gives -1.
        if (dx * dx + dy * dy <= 36)
            return i;
    }
    return -1;
}

int ColorCubeCellOfColor(TColor color)
{
    const TColorCubeCells &cells = ColorCubeCells();
    for (int i = 1; i <= ColorCubeCellCount; ++i) {
        if (cells[size_t(i)].Color == color)
            return i;
    }
    return -1;
}

QPolygon ColorCubeHexagon(QPoint centre, int halfWidth, int quarterHeight)
{
    const int x = centre.x(), y = centre.y(), w = halfWidth, q = quarterHeight;
    // The points run round from the upper left, with a tip at top and bottom. Half-width 6 and
    // quarter-height 3 give a cell 12 wide, the step between neighbours in a row, and 12 high.
    return QPolygon({QPoint(x - w, y - q), QPoint(x, y - 2 * q), QPoint(x + w, y - q), QPoint(x + w, y + q),
                     QPoint(x, y + 2 * q), QPoint(x - w, y + q)});
}
