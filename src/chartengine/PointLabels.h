#pragma once

#include <QString>

// Labels a series takes from elsewhere by x position instead of keeping a text per point: several
// series over the same bars share one table, and the text is only made for the few points asked for.
class PointLabels
{
public:
    virtual ~PointLabels() = default;
    // The label of the point at x; empty when there is none.
    virtual QString labelAt(double x) const = 0;
};
