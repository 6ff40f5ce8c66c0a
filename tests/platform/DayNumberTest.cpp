/*
 * Checks the conversion between dates, times and day numbers, where the whole part counts days
 * from 30 December 1899 and the fraction is the time of day. The tests go through known days, the
 * decimal-comma text form, every minute of one day and the edges of midnight. Throughout, a value
 * is expected to be rounded to the nearest millisecond before it is split into day and time.
 */
#include "platform/DayNumber.h"

#include "platform/HunFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(DayNumber, EpochAndKnownDays)
{
    EXPECT_EQ(DayNumber::fromDate(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(DayNumber::fromDate(QDate(2011, 1, 3)), 40546.0);
    EXPECT_EQ(DayNumber::toDate(40546), QDate(2011, 1, 3));
    EXPECT_EQ(DayNumber::toDate(-1), QDate(1899, 12, 29));
    // An invalid date gives the same 0.0 as the epoch day, so the two cannot be told apart
    // afterwards.
    EXPECT_EQ(DayNumber::fromDate(QDate()), 0.0);
}

TEST(DayNumber, StoredTradeTimeIsExactMinute)
{
    // 0.4201388889 of a day is 605 minutes, or 10:05. The text is rounded, so the exact minute
    // comes back only through rounding to milliseconds.
    const double stored = HunFormat::strToFloat(u"40546,4201388889");
    EXPECT_EQ(DayNumber::toDateTime(stored), QDateTime(QDate(2011, 1, 3), QTime(10, 5, 0)));
    EXPECT_EQ(DayNumber::msecsOfDay(stored), (10 * 60 + 5) * 60 * 1000);
    EXPECT_EQ(DayNumber::toMsecs(stored),
              DayNumber::toMsecs(DayNumber::fromDateTime(QDate(2011, 1, 3), QTime(10, 5))));
}

TEST(DayNumber, EveryMinuteOfADayRoundTrips)
{
    const QDate date(2011, 1, 3);
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const QTime time(minute / 60, minute % 60);
        const double day = DayNumber::fromDateTime(date, time);
        ASSERT_EQ(DayNumber::toDate(day), date) << minute;
        ASSERT_EQ(DayNumber::toTime(day), time) << minute;
        // The ten-digit text the feeds store reads back to the same minute.
        const double reread = HunFormat::strToFloat(HunFormat::formatFloat(u"0.0000000000", day));
        // Ten digits are off by at most 0.00000000005 day, about 0.004 milliseconds, too little to
        // change the rounded time.
        ASSERT_EQ(DayNumber::toTime(reread), time) << minute;
    }
}

TEST(DayNumber, MidnightFromBothSides)
{
    EXPECT_EQ(DayNumber::dayOf(40546.0), 40546);
    EXPECT_EQ(DayNumber::msecsOfDay(40546.0), 0);
    // A hair below midnight rounds to the millisecond of midnight, which belongs to the next day.
    EXPECT_EQ(DayNumber::dayOf(40546.99999999999), 40547);
    // The value is less than a thousandth of a millisecond short of midnight. Day and time must
    // round together, or the result would be midnight of the wrong day.
    EXPECT_EQ(DayNumber::msecsOfDay(40546.99999999999), 0);
    EXPECT_EQ(DayNumber::toDateTime(40546.99999999999), QDateTime(QDate(2011, 1, 4), QTime(0, 0)));
    EXPECT_EQ(DayNumber::toTime(40546.5), QTime(12, 0));
}

TEST(DayNumber, MillisecondsRoundTrip)
{
    for (const qint64 msecs : {qint64(0), qint64(1), qint64(-1), qint64(3503190300000), qint64(3503190300001),
                               qint64(-86400000), qint64(5000000000000)})
        EXPECT_EQ(DayNumber::toMsecs(DayNumber::fromMsecs(msecs)), msecs) << msecs;
    EXPECT_EQ(DayNumber::toMsecs(0.5 / 86400000.0), 1) << "half a millisecond rounds up";
}

TEST(DayNumber, NowAndTodayAgree)
{
    EXPECT_EQ(DayNumber::dayOf(DayNumber::now()), int(DayNumber::today()));
    EXPECT_EQ(DayNumber::toDate(DayNumber::today()), QDate::currentDate());
}

} // namespace
