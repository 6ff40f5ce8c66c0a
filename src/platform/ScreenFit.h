#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Keeps top-level windows on the screen. A frame is a window with the frame the window manager puts around
// it; every rectangle is in screen pixels.
class ScreenFit
{
public:
    // The frame moved (not resized) so that it lies within the area where it can; a frame larger than the
    // area keeps its top-left corner on it.
    static QRect MoveWithin(const QRect &frame, const QRect &area);
    // The frame made no larger than the area, then moved within it.
    static QRect FitWithin(const QRect &frame, const QRect &area);
    // The top-left corner of a frame of that size centred over a rectangle: half of each side less half of
    // the frame's, each half rounded toward zero.
    static QPoint CentredOver(const QRect &over, const QSize &size);
    // The index of the area a rectangle overlaps most; where it overlaps none, of the area nearest to it. The
    // first of equals; -1 without areas.
    static qsizetype MostOverlapped(const QRect &rect, const QList<QRect> &areas);
    // The screen of a rectangle: the one it overlaps most, the primary one among equals; where it overlaps
    // none, the nearest. Null only without a screen.
    static QScreen *ScreenOf(const QRect &rect);
    // The free area (the screen less its panels) of the screen of a rectangle.
    static QRect AvailableFor(const QRect &rect);
    // The frame around a framed window; a title bar of the style's height where it has none (yet).
    static QMargins FrameOf(const QWidget *framed);

    // Puts a top-level window that is not shown yet centred over a window's frame, its own frame within the
    // free area of that window's screen. Until the window manager frames it, the window is taken to have the
    // frame of the window it opens over; once it is framed, its own frame decides (KeepOnceFramed).
    static void CentreOver(QWidget *window, const QWidget *over);
    // The first time the window manager shows the window framed in its normal state (not minimised or
    // maximised: for such a window, once it is restored), its frame is brought within the free area of its
    // screen: moved, and made smaller where shrink is set. The user's own moves later are left alone.
    static void KeepOnceFramed(QWidget *window, bool shrink);
};
