#pragma once

#include <QList>
#include <QRect>

// Window snapping: a window the user moves jumps to an edge of its area, or to an edge of another snapping
// window beside it, once its own edge comes within a few pixels of it.
class TacFormMagnet
{
public:
    // How near, in pixels, an edge has to come to snap.
    static constexpr int kArea = 10;

    bool Active() const { return m_active; }
    void SetActive(bool value) { m_active = value; }

    // Where a window moved to `moving` ends up: each axis takes the nearest snap within `distance`,
    // otherwise it stays. Other windows count only where they lie beside the moving one on the other axis.
    static QRect Snap(const QRect &moving, const QRect &area, const QList<QRect> &others,
                      int distance = kArea);

private:
    bool m_active = false;
};
