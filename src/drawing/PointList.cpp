/*
 * Owns a drawing's points and derives from them the owner's cached coordinates, the pixel list and
 * the grips.
 */
#include "drawing/PointList.h"

#include "drawing/DrawComponent.h"
#include "drawing/DrawGeometry.h"
#include "drawing/DrawTool.h"
#include "drawing/Grip.h"

// Compares addresses, not values, so two points at the same place stay distinct; -1 when the point
// is not in this list.
int TPointList::IndexOf(const TDrawPoint *point) const
{
    for (size_t i = 0; i < m_points.size(); ++i) {
        if (m_points[i].get() == point)
            return int(i);
    }
    return -1;
}

void TPointList::Add(QPointF value)
{
    m_points.push_back(std::make_unique<TDrawPoint>(value, m_owner));
}

void TPointList::UpdatePixels()
{
    // HasPixels compares the two counts, so it turns false after an Add until this runs again.
    m_pixels.resize(m_points.size());
    const DrawingSurface *chart = m_owner->Chart();
    for (size_t i = 0; i < m_points.size(); ++i) {
        const QPointF value = m_points[i]->GetValue();
        m_owner->CachePoint(m_owner->CacheSlot(int(i)), value);
        // Without a chart the coordinates are still cached, but the pixel becomes (0, 0).
        m_pixels[i] = chart ? ChartToPixel(value, *chart) : QPoint();
    }
}

void TPointList::CreateGrips()
{
    TDrawTool *tool = m_owner->Tool();
    if (!tool)
        return;
    // Grips hold raw pointers to these points, so they must be gone before the points are freed.
    for (const auto &point : m_points)
        tool->Grips().Add(TGrip::Create(point->GripKind(), point.get(), m_owner->Chart()));
}

void TPointList::Move(int x, int y)
{
    const DrawingSurface *chart = m_owner->Chart();
    if (!chart)
        return;
    for (const auto &point : m_points)
        point->Move(x, y, *chart);
}
