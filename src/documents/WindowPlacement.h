#pragma once

#include <QList>
#include <QRect>

// Where the main window opens: its saved bounds, moved fully onto the saved monitor when
// that is one of the secondary monitors. Monitor 0 (the primary) and numbers outside the
// monitor list keep the saved bounds. No widget is involved.
class WindowPlacement
{
public:
    static QRect Place(const QRect &saved, int monitor, const QList<QRect> &monitors);
    // The bounds moved (not resized) so that they lie within the monitor where they can.
    static QRect MakeFullyVisible(const QRect &bounds, const QRect &monitor);
};
