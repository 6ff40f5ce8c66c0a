#pragma once

#include <QtGlobal>

// The draw-type codes of a drawing tool and of every drawing: the kinds a press creates, and beside
// them the tool's idle state and its three dragging states. Stored as "DrawType" and appended to the
// settings section "DrawObject".
namespace DrawCodes {

inline constexpr quint8 Idle = 0;
inline constexpr quint8 Line = 1;
inline constexpr quint8 VertLine = 2;
inline constexpr quint8 HorizLine = 3;
inline constexpr quint8 HorizParallel = 4;
inline constexpr quint8 VertParallel = 5;
inline constexpr quint8 Fibo = 6;
inline constexpr quint8 VertFibo = 7;
inline constexpr quint8 FiboFan = 8;
inline constexpr quint8 FiboArcs = 9;
inline constexpr quint8 FiboTime = 10;
inline constexpr quint8 Rectangle = 11;
inline constexpr quint8 Ellipse = 12;
inline constexpr quint8 TextBox = 13;
inline constexpr quint8 Triangle = 14;
inline constexpr quint8 GripDrag = 15;
inline constexpr quint8 SelectionDrag = 16;
inline constexpr quint8 CopyPlacing = 17;
inline constexpr quint8 FiboExt = 18;

// How many points a new drawing of the code has; 0 for the states and unknown codes.
int PointCount(quint8 code);
// A code that names a drawing kind.
inline bool IsKind(quint8 code)
{
    return PointCount(code) > 0;
}

} // namespace DrawCodes
