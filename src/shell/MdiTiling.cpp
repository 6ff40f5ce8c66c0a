#include "shell/MdiTiling.h"

QList<QRect> MdiTiling::Tile(int count, const QRect &area, bool horizontal)
{
    QList<QRect> rects;
    if (count <= 0)
        return rects;
    const int total = horizontal ? area.height() : area.width();
    const int step = total / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * step;
        const int length = i == count - 1 ? total - start : step;
        rects.append(horizontal ? QRect(area.x(), area.y() + start, area.width(), length)
                                : QRect(area.x() + start, area.y(), length, area.height()));
    }
    return rects;
}
