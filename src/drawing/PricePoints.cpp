/*
 * Maps the price fields of a property popup to point indices, one table per drawing kind. For
 * fills the table, and ShownPrice, Differs and Write look up their points in it. Fields and points
 * count from 0; a point the drawing lacks reads as price 0 and is skipped when writing.
 */
#include "drawing/PricePoints.h"

#include "drawing/DrawCodes.h"
#include "drawing/DrawComponent.h"

namespace {

double priceOf(const TDrawComponent &object, int index)
{
    return index < object.Points().Count() ? object.GetPoint(index)->YValue : 0.0;
}

} // namespace

PricePoints PricePoints::For(int drawType)
{
    using namespace DrawCodes;
    PricePoints table;
    switch (drawType) {
    case HorizParallel:
    case Fibo:
        // Y1 is filled from point 0 and goes to points 0 and 1; Y2 is filled from point 3 and goes
        // to 2 and 3. Fields stays 2, so Differs and Write do not reach the third entries.
        table.Shown = {0, 3, 2};
        table.Written = {QList<int>{0, 1}, QList<int>{2, 3}, QList<int>{}};
        table.Compared = {0, 2, 2};
        break;
    case Rectangle:
    case Ellipse:
        table.Shown = {0, 2, 2};
        table.Written = {QList<int>{0, 1}, QList<int>{2, 3}, QList<int>{}};
        table.Compared = {0, 2, 2};
        break;
    case VertFibo:
        table.Shown = {0, 3, 2};
        // The price pairs are interleaved here: points 0 and 2 share one level, 1 and 3 the other.
        table.Written = {QList<int>{0, 2}, QList<int>{1, 3}, QList<int>{}};
        table.Compared = {0, 1, 2};
        break;
    case FiboFan:
        // Y1 goes to four points at once so that the rays keep a common origin price; Y2 changes
        // point 1 alone.
        table.Written = {QList<int>{0, 2, 4, 6}, QList<int>{1}, QList<int>{}};
        break;
    case HorizLine:
        // Both fields show point 0. Y2 has no points to write and Differs skips it.
        table.OneLevel = true;
        table.Written = {QList<int>{0, 1}, QList<int>{}, QList<int>{}};
        break;
    case Triangle:
        table.Fields = 3;
        break;
    default:
        table.Written[2].clear();
        break;
    }
    return table;
}

double PricePoints::ShownPrice(const TDrawComponent &object, int field) const
{
    return priceOf(object, Shown[size_t(OneLevel ? 0 : field)]);
}

bool PricePoints::Differs(const TDrawComponent &object, const std::array<double, 3> &values) const
{
    if (object.Points().Count() == 0)
        return false;
    for (int field = 0; field < Fields; ++field) {
        if (OneLevel && field == 1)
            continue;
        // The comparison is exact: 100.0 against 100.001 counts as a change.
        if (values[size_t(field)] != priceOf(object, Compared[size_t(field)]))
            return true;
    }
    return false;
}

void PricePoints::Write(TDrawComponent &object, const std::array<std::optional<double>, 3> &values) const
{
    for (int field = 0; field < Fields; ++field) {
        if (!values[size_t(field)])
            continue;
        for (int index : Written[size_t(field)]) {
            if (index < object.Points().Count())
                object.GetPoint(index)->YValue = *values[size_t(field)];
        }
    }
}
