#pragma once

#include <QList>
#include <QRect>

// Where tiling puts count windows in an area: side by side in columns (vertical tiling) or stacked in
// rows (horizontal tiling), the area shared evenly and the last one taking the remainder.
class MdiTiling
{
public:
    static QList<QRect> Tile(int count, const QRect &area, bool horizontal);
};
