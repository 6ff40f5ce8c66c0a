/*
 * Snap() finds the horizontal and the vertical shift separately, both from the unsnapped position,
 * and moves the rectangle without resizing it. On each axis both edges of the window are compared
 * with both edges of the area and of the windows beside it, and the smallest shift wins.
 */
#include "platform/FormMagnet.h"

#include <cstdlib>

namespace {

// Edges as half-open coordinates: a window at x 0 with width 100 ends at 100.
struct Span
{
    int start;
    int end;
};

Span horizontal(const QRect &r)
{
    return {r.x(), r.x() + r.width()};
}

Span vertical(const QRect &r)
{
    return {r.y(), r.y() + r.height()};
}

// The reach counts here too: with distance 10, spans 0-100 and 110-200 are beside each other,
// 0-100 and 111-200 are not.
bool beside(const Span &a, const Span &b, int distance)
{
    return a.start <= b.end + distance && b.start <= a.end + distance;
}

// The shift that brings one of the moving span's edges onto one of the target's, the smallest within reach.
void consider(const Span &moving, const Span &target, int distance, int &best)
{
    for (const int edge : {target.start, target.end}) {
        for (const int shift : {edge - moving.start, edge - moving.end}) {
            // Strictly smaller, so on a tie the earlier target wins, and the area is considered
            // first.
            if (std::abs(shift) <= distance && std::abs(shift) < std::abs(best))
                best = shift;
        }
    }
}

int snapShift(const Span &moving, const Span &area, const QList<Span> &others, int distance)
{
    // One more than the reach stands for no snap found; it becomes 0 below.
    int best = distance + 1;
    consider(moving, area, distance, best);
    for (const Span &other : others)
        consider(moving, other, distance, best);
    return std::abs(best) <= distance ? best : 0;
}

} // namespace

QRect TacFormMagnet::Snap(const QRect &moving, const QRect &area, const QList<QRect> &others, int distance)
{
    QList<Span> columns, rows;
    for (const QRect &other : others) {
        if (beside(vertical(moving), vertical(other), distance))
            columns << horizontal(other);
        if (beside(horizontal(moving), horizontal(other), distance))
            rows << vertical(other);
    }
    const int dx = snapShift(horizontal(moving), horizontal(area), columns, distance);
    const int dy = snapShift(vertical(moving), vertical(area), rows, distance);
    return moving.translated(dx, dy);
}
