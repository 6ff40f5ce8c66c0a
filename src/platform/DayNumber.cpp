/*
 * Converts between Qt dates and times and a day number, whose whole part counts days from 30
 * December 1899 and whose fraction is the time of day. Reading a number goes through toMsecs, so
 * date and time come from the same rounded millisecond count and cannot disagree at midnight.
 */
#include "platform/DayNumber.h"

#include <algorithm>
#include <cmath>

namespace DayNumber {

namespace {

const qint64 EpochJulianDay = QDate(1899, 12, 30).toJulianDay();

// Rounds down where plain division rounds towards zero: -1 by 86400000 gives -1 here, which puts a
// moment just before the epoch in the day before.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

double fromDate(QDate date)
{
    return date.isValid() ? double(date.toJulianDay() - EpochJulianDay) : 0.0;
}

double fromDateTime(QDate date, QTime time)
{
    if (!date.isValid())
        return 0.0;
    const qint64 days = date.toJulianDay() - EpochJulianDay;
    return fromMsecs(days * MsecsPerDay + (time.isValid() ? time.msecsSinceStartOfDay() : 0));
}

double fromDateTime(const QDateTime &dateTime)
{
    return fromDateTime(dateTime.date(), dateTime.time());
}

qint64 toMsecs(double day)
{
    if (std::isnan(day))
        return 0;
    // Beyond any date QDate can hold; keeps the arithmetic below defined.
    constexpr double limit = 1e8;
    day = std::clamp(day, -limit, limit);
    const double whole = std::floor(day);
    // The fraction counts forward from the day below, also for negative numbers: -0.25 is day -1
    // plus 0.75, so 18:00. A fraction that rounds to a full day carries into the next day.
    return qint64(whole) * MsecsPerDay + std::llround((day - whole) * double(MsecsPerDay));
}

double fromMsecs(qint64 msecs)
{
    const qint64 days = floorDiv(msecs, MsecsPerDay);
    return double(days) + double(msecs - days * MsecsPerDay) / double(MsecsPerDay);
}

int dayOf(double day)
{
    return int(floorDiv(toMsecs(day), MsecsPerDay));
}

int msecsOfDay(double day)
{
    const qint64 msecs = toMsecs(day);
    return int(msecs - floorDiv(msecs, MsecsPerDay) * MsecsPerDay);
}

QDate toDate(double day)
{
    return QDate::fromJulianDay(EpochJulianDay + dayOf(day));
}

QTime toTime(double day)
{
    return QTime::fromMSecsSinceStartOfDay(msecsOfDay(day));
}

QDateTime toDateTime(double day)
{
    return QDateTime(toDate(day), toTime(day));
}

double today()
{
    return fromDate(QDate::currentDate());
}

double now()
{
    return fromDateTime(QDateTime::currentDateTime());
}

} // namespace DayNumber
