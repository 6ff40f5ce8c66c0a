#pragma once

#include <QIcon>

// The pictures of the drawing types, in the order of the chart window's drawing menu and the main
// window's drawing buttons: 0 drawing off, 1 line, 2 horizontal parallel, 3 horizontal line, 4 vertical
// line, 5 triangle, 6 rectangle, 7 ellipse, 8 Fibonacci, 9 Fibonacci arcs, 10 Fibonacci extension,
// 11 Fibonacci fan, 12 Fibonacci time zones, 13 vertical Fibonacci, 14 text, 15 delete all.
inline constexpr int DrawTypePictureCount = 16;

// A 16-pixel picture; a null icon for a position outside 0 .. DrawTypePictureCount - 1.
QIcon DrawTypePicture(int position);
