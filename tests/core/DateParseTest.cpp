/*
 * Checks the two text-to-date parsers against day numbers built from a QDate and a QTime. Good
 * texts go through a table of expected values, compared as whole milliseconds because a day number
 * is a double whose last bits may differ. Bad texts must throw a ConvertError, and its full
 * message is compared, including the quoted input.
 */
#include "core/DateParse.h"

#include "platform/DayNumber.h"

#include <gtest/gtest.h>

namespace {

double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return DayNumber::fromDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

struct GoodCase
{
    const char *text;
    double expected;
};

TEST(DateParse, MyStrToDateTimeReadsFixedColumns)
{
    const GoodCase cases[] = {
        {"2011.01.03 9:05:07", at(2011, 1, 3, 9, 5, 7)},  // one-digit hour, 18 characters
        {"2011.01.03 09:05:07", at(2011, 1, 3, 9, 5, 7)}, // two-digit hour
        {"2011.01.03 23:59:59", at(2011, 1, 3, 23, 59, 59)},
        {"2011-01-03", at(2011, 1, 3)},              // date alone: midnight
        {"2011/01/03 10:00:00", at(2011, 1, 3, 10)}, // separators are not looked at
        {"2011.01.03 10:xx:00", at(2011, 1, 3, 10)}, // an unreadable time field is 0
        {"2012.02.29 10:00", at(2012, 2, 29, 10)},
    };
    for (const GoodCase &c : cases)
        EXPECT_EQ(DayNumber::toMsecs(MyStrToDateTime(QString::fromUtf8(c.text))),
                  DayNumber::toMsecs(c.expected))
            << c.text;
    // 10:05 is 605 of 1440 minutes, or 0.420138888... of a day. The literal is rounded, so it is
    // taken to milliseconds and back before the exact comparison of doubles.
    EXPECT_EQ(MyStrToDateTime(u"2011.01.03 10:05:00"),
              DayNumber::fromMsecs(DayNumber::toMsecs(40546.4201388889)));
}

TEST(DateParse, MyStrToDateReadsTheDateAtMidnight)
{
    EXPECT_EQ(MyStrToDate(u"2011.01.03"), 40546.0);
    EXPECT_EQ(MyStrToDate(u"2011.01.03 12:00:00"), 40546.0);
}

struct BadCase
{
    const char *text;
    const char *reason;
};

TEST(DateParse, BadInputRaisesTheExactMessage)
{
    // Month 13 and 30 February fail when the date is built, hour 24 and minute 61 when the time is
    // built. Unreadable date columns are errors, unlike unreadable time columns, which count as 0;
    // "2011.01" has no day columns, so the quoted value is empty.
    const BadCase cases[] = {
        {"2011.13.03 10:00:00", "Invalid argument to date encode"},
        {"2011.02.30", "Invalid argument to date encode"},
        {"2011.01.03 24:00:00", "Invalid argument to time encode"},
        {"2011.01.03 10:61:00", "Invalid argument to time encode"},
        {"abcd.01.03 10:00:00", "'abcd' is not a valid integer value"},
        {"2011.01", "'' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
    };
    for (const BadCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        try {
            MyStrToDateTime(text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ConvertError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Hiba a letöltött adatokban!\rMyStrToDateTime: ") +
                                       QString::fromUtf8(c.reason) + QStringLiteral("\r(sor: '") + text +
                                       QStringLiteral("')"));
        }
    }
    try {
        MyStrToDate(u"2011.13.03");
        ADD_FAILURE() << "no error";
    } catch (const ConvertError &e) {
        // The prefix names the function that was called, so the two parsers give different
        // messages for the same bad date.
        EXPECT_EQ(e.message(),
                  QStringLiteral("Hiba a letöltött adatokban!\rMyStrToDate: Invalid argument to date "
                                 "encode\r(sor: '2011.13.03')"));
    }
}

} // namespace
