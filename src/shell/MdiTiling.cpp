/*
 * Computes window rectangles for tiling and cascading from plain numbers, without touching any
 * window. Results are in the order of the input.
 */
#include "shell/MdiTiling.h"

#include <algorithm>

QList<QRect> MdiTiling::Tile(int count, const QRect &area, bool horizontal)
{
    QList<QRect> rects;
    if (count <= 0)
        return rects;
    const int total = horizontal ? area.height() : area.width();
    const int step = total / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * step;
        // The last window absorbs the rounding: 100 pixels for 3 windows give 33, 33 and 34.
        const int length = i == count - 1 ? total - start : step;
        rects.append(horizontal ? QRect(area.x(), area.y() + start, area.width(), length)
                                : QRect(area.x() + start, area.y(), length, area.height()));
    }
    return rects;
}

QList<QRect> MdiTiling::Cascade(const QList<QSize> &designSizes, const QRect &area, int spacing)
{
    QList<QRect> rects;
    // Keeps the division below from dividing by zero.
    spacing = std::max(spacing, 1);
    const int steps = area.height() / (3 * spacing);
    const QSize common(area.width() - steps * spacing, area.height() - steps * spacing);
    for (qsizetype i = 0; i < designSizes.size(); ++i) {
        // In an 800 by 600 area with spacing 20 there are 10 steps and the common size is 600 by
        // 400. Offsets run from 0 to 200, and the twelfth window is back at 0.
        const int offset = spacing * int(i % (steps + 1));
        const QPoint corner = area.topLeft() + QPoint(offset, offset);
        const QSize room(area.right() + 1 - corner.x(), area.bottom() + 1 - corner.y());
        rects.append(QRect(corner, common.expandedTo(designSizes[i]).boundedTo(room)));
    }
    return rects;
}
