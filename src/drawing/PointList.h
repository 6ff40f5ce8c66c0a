#pragma once

#include "drawing/DrawPoint.h"

#include <QPoint>
#include <memory>
#include <vector>

class DrawingSurface;
class TDrawComponent;

// The points of one drawing in the order its kind defines, with their pixels as last rebuilt.
class TPointList
{
public:
    explicit TPointList(TDrawComponent *owner) : m_owner(owner) {}

    int Count() const { return int(m_points.size()); }
    TDrawPoint *At(int index) const { return m_points[size_t(index)].get(); }
    int IndexOf(const TDrawPoint *point) const;
    void Add(QPointF value);

    // One pixel per point, same order; what hit regions and grips read.
    const std::vector<QPoint> &Pixels() const { return m_pixels; }
    bool HasPixels() const { return !m_points.empty() && m_pixels.size() == m_points.size(); }
    // Stores each point into the owner's cached coordinates and its pixel into Pixels.
    void UpdatePixels();
    // One grip per point, of the point's grip kind, appended to the grip list of the owner's tool.
    void CreateGrips();
    void Move(int x, int y);

private:
    TDrawComponent *m_owner;
    std::vector<std::unique_ptr<TDrawPoint>> m_points;
    std::vector<QPoint> m_pixels;
};
