#pragma once

#include "platform/XmlDocument.h"

#include <QString>

// The requested range and local file of a chart view as its "View" element keeps them (whole day numbers).
struct ViewDates
{
    static constexpr int DefaultSpanDays = 183;

    int StartDay = 0;
    int EndDay = -1;
    QString FileName;

    // Writes "StartDate", "EndDate" and "FileName" into the view's element.
    void ToXML(XmlNode view) const;
    // today is the reference date's day; dayShift the days between saving and today, both within the
    // program's dates. A range that ended on the day of saving (or has no end) moves by the shift and ends
    // today; any other stays as stored. A stored day outside the program's dates reads as missing.
    static ViewDates FromXML(const XmlNode &view, int today, int dayShift);
};
