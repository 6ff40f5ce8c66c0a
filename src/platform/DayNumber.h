#pragma once

#include <QDateTime>

// Date-times as day numbers: days since 1899-12-30 00:00 with the time of day as the fraction
// (2011-01-03 = 40546, 40546.5 = noon of that day). Conversions go through whole milliseconds, so a stored
// "40546,4201388889" is exactly 10:05:00. Day numbers carry no time zone: they are wall-clock times.
namespace DayNumber {

inline constexpr qint64 MsecsPerDay = 86'400'000;

// The program's dates run from 0001-01-01 to 9999-12-31, the years its four-digit date texts hold. A whole
// day outside them is no date: a file or reply that carries one is unreadable.
inline constexpr int FirstDay = -693593;
inline constexpr int LastDay = 2958465;
constexpr bool isInRange(qint64 day)
{
    return day >= FirstDay && day <= LastDay;
}

// The day number of the date's midnight; 0 for an invalid date.
double fromDate(QDate date);
double fromDateTime(QDate date, QTime time);
// Takes the wall-clock date and time as the QDateTime shows them, whatever its time zone setting.
double fromDateTime(const QDateTime &dateTime);

// Milliseconds since 1899-12-30 00:00, rounded to the nearest whole millisecond; NaN gives 0.
qint64 toMsecs(double day);
double fromMsecs(qint64 msecs);

// The whole day and the milliseconds within it, both taken from the rounded milliseconds, so that
// 40546.99999999999 counts as midnight of the next day.
int dayOf(double day);
int msecsOfDay(double day);

QDate toDate(double day);
QTime toTime(double day);
// Local time; use toDate/toTime where a wall-clock time might fall into a daylight-saving gap.
QDateTime toDateTime(double day);

double today();
double now();

} // namespace DayNumber
