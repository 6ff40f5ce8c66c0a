#pragma once

#include "platform/XmlDocument.h"

#include <QList>
#include <QRect>
#include <QSize>

// Where a window opens from the geometry a file keeps for it. For a top-level window: its client area, the
// frame's title bar above it; monitor 0 is the primary. No widget is involved.
class WindowPlacement
{
public:
    // The values as read from the file, whatever they are.
    struct Stored
    {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };

    // A document window's placement as its element in a workbook ("Form"<i>) keeps it, each rectangle
    // Bounded. A missing place or state is read as 0, a missing width, or one of 0 or less, as 400 and such a
    // height as 300.
    struct Form
    {
        // "WindowState": 0 normal, 1 minimised, 2 maximised; another, as a damaged file may hold, reads as 0.
        int state = 0;
        // "Left" and "Top" (a negative one read as 0), "Width" and "Height": where a normal window opens.
        QRect bounds;
        // "OldLeft", "OldTop", "OldWidth" and "OldHeight": where a minimised or maximised one restores to.
        QRect normal;
    };

    // The longest side a screen shows of a window: Qt's X11 windows take no more.
    static constexpr int LargestSide = 32767;

    // The client area to open at. A size that is not positive takes defaultSize, one larger than the
    // monitors together is cut to them (with the title bar). On a secondary monitor the window is moved fully
    // onto it. A title bar (titleHeight above the client area) that would lie on no monitor brings the window
    // fully onto the primary one, so that the user can always reach it.
    static QRect Place(const Stored &stored, const QSize &defaultSize, int titleHeight, int monitor,
                       const QList<QRect> &monitors);
    // The stored values as a rectangle. A place farther than any screen reaches is brought to that reach, so
    // that no sum of two values overflows, and a side longer than a screen shows to LargestSide; every other
    // value is kept as stored.
    static QRect Bounded(const Stored &stored);
    static Form ReadForm(const XmlNode &form);
};
