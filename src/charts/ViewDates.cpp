/*
 * Stores a view's day range and file name as attributes and, on reading, slides a range that was
 * current or open-ended forward to today.
 */
#include "charts/ViewDates.h"

#include "core/XmlAttr.h"

void ViewDates::ToXML(XmlNode view) const
{
    SetAttrInt(view, QStringLiteral("StartDate"), StartDay);
    SetAttrInt(view, QStringLiteral("EndDate"), EndDay);
    SetAttrStr(view, QStringLiteral("FileName"), FileName);
}

ViewDates ViewDates::FromXML(const XmlNode &view, int today, int dayShift)
{
    ViewDates dates;
    dates.StartDay = GetAttrDay(view, QStringLiteral("StartDate"), today - DefaultSpanDays);
    dates.EndDay = GetAttrDay(view, QStringLiteral("EndDate"), -1);
    dates.FileName = GetAttrStr(view, QStringLiteral("FileName"), QString());
    // A range of 100 to 200 saved on day 200 and read on day 207 becomes 107 to 207.
    if (dates.EndDay == today - dayShift || dates.EndDay == -1) {
        dates.StartDay += dayShift;
        dates.EndDay = today;
    }
    return dates;
}
