#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where a top-level window opens from the geometry the settings file keeps for it: its client area, the
// frame's title bar above it. Monitor 0 is the primary. No widget is involved.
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

    // The client area to open at. A size that is not positive takes defaultSize, one larger than the
    // monitors together is cut to them (with the title bar). On a secondary monitor the window is moved fully
    // onto it. A title bar (titleHeight above the client area) that would lie on no monitor brings the window
    // fully onto the primary one, so that the user can always reach it.
    static QRect Place(const Stored &stored, const QSize &defaultSize, int titleHeight, int monitor,
                       const QList<QRect> &monitors);
    // The bounds moved (not resized) so that they lie within the monitor where they can.
    static QRect MakeFullyVisible(const QRect &bounds, const QRect &monitor);
};
