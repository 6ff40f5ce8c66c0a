#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where tiling puts count windows in an area: side by side in columns (vertical tiling) or stacked in
// rows (horizontal tiling), the area shared evenly and the last one taking the remainder.
class MdiTiling
{
public:
    static QList<QRect> Tile(int count, const QRect &area, bool horizontal);
    // Where a cascade puts windows of the given design sizes, the bottom one of the stack first: each one
    // spacing further right and down than the one under it, starting again at the top-left corner after as
    // many steps as a third of the area's height holds. Every window is as large as the area less those
    // steps, and at least its design size as far as the area reaches from its corner.
    static QList<QRect> Cascade(const QList<QSize> &designSizes, const QRect &area, int spacing);
};
