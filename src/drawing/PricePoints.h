#pragma once

#include <QList>
#include <array>
#include <optional>

class TDrawComponent;

// Which points of a drawing the price fields "Y1", "Y2" and "Y3" of its property popup show, write and
// compare. Only the price (YValue) of a point is read or written.
struct PricePoints
{
    // How many fields the kind edits: 2, or 3 for a triangle.
    int Fields = 2;
    // The point each field is filled from.
    std::array<int, 3> Shown{0, 1, 2};
    // The points a typed value goes to.
    std::array<QList<int>, 3> Written{QList<int>{0}, QList<int>{1}, QList<int>{2}};
    // The point a typed value is compared with to decide whether anything changed.
    std::array<int, 3> Compared{0, 1, 2};
    // A horizontal line has one level: "Y2" only mirrors "Y1", which goes to both points.
    bool OneLevel = false;

    static PricePoints For(int drawType);

    // The price of the point each field shows; 0 where the drawing lacks the point.
    double ShownPrice(const TDrawComponent &object, int field) const;
    // True when the drawing has points and a value differs from its compared point's price.
    bool Differs(const TDrawComponent &object, const std::array<double, 3> &values) const;
    // The given values into their points; a field without a value leaves its points alone.
    void Write(TDrawComponent &object, const std::array<std::optional<double>, 3> &values) const;
};
