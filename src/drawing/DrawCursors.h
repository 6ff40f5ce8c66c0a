#pragma once

#include "drawing/DrawingSurface.h"

#include <QCursor>

// The mouse picture of each drawing cursor. The pen and the axis-zoom pictures are drawn here, once.
QCursor DrawCursorShape(DrawCursor cursor);
