/*
 * Gives the number of points a new drawing of a draw-type code starts with; the idle, dragging and
 * unknown codes fall to 0, which makes IsKind() false.
 */
#include "drawing/DrawCodes.h"

namespace DrawCodes {

int PointCount(quint8 code)
{
    switch (code) {
    case Line:
    case VertLine:
    case HorizLine:
    case FiboArcs:
        return 2;
    case HorizParallel:
    case VertParallel:
    case Fibo:
    case VertFibo:
    case Rectangle:
    case Ellipse:
    case TextBox:
        return 4;
    case FiboFan:
        return 8;
    case FiboTime:
        return 24;
    case Triangle:
    case FiboExt:
        return 3;
    default:
        return 0;
    }
}

} // namespace DrawCodes
