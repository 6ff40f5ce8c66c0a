/*
 * Checks the text of a chart's title by exact comparison, from the period text up to the shortened
 * line. The parts build on each other: the period text goes into the caption and the title, the
 * cursor part is appended, and the fitting then works on the joined string.
 */
#include "charts/ChartTitleText.h"

#include "platform/DayNumber.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

TEST(ChartTitleTextTest, PeriodTexts)
{
    // The index is the period number. The last three texts bring their own leading space, so
    // period 7 gives "OTP NAPI" but period 2 "OTP5".
    const char *expected[] = {"", "1", "5", "10", "15", "30", "60", " NAPI", " HETI", " HAVI"};
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(ChartTitleText::periodText(p), QString::fromLatin1(expected[p])) << p;
    EXPECT_EQ(ChartTitleText::caption("OTP", 7), QStringLiteral("OTP NAPI"));
    EXPECT_EQ(ChartTitleText::caption("OTP", 2), QStringLiteral("OTP5"));
}

TEST(ChartTitleTextTest, DailyTitleNamesPeriodCodeAndDates)
{
    const double last = DayNumber::fromDate(QDate(2011, 1, 3));
    EXPECT_EQ(ChartTitleText::build("OTP Bank", "OTP", 7, "2010.01.04", last),
              QStringLiteral("OTP Bank( NAPI)  (OTP)  2010.01.04-2011.01.03"));
    EXPECT_EQ(ChartTitleText::build("OTP Bank", "OTP", 1, "9:01:00", last + 0.5),
              QStringLiteral("OTP Bank(1)  (OTP)  9:01:00-2011.01.03 12:00:00"));
}

TEST(ChartTitleTextTest, CursorPartShowsOneDecimalFromTenUp)
{
    EXPECT_EQ(ChartTitleText::cursorText({QStringLiteral("2011.01.03"), 1234.56, 2000}),
              QStringLiteral("               X: 2011.01.03;  Y: 1234,6"));
    EXPECT_EQ(ChartTitleText::cursorText({QStringLiteral("2011.01.03"), 1.23456, 9.99}),
              QStringLiteral("               X: 2011.01.03;  Y: 1,2346"));
    // The third number picks the decimals, not the value: 5 with 10 gives "5,0", while 1.23456
    // with 9.99 keeps four.
    EXPECT_EQ(ChartTitleText::cursorText({std::nullopt, 5, 10}), QStringLiteral(";  Y: 5,0"));
}

TEST(ChartTitleTextTest, FitShortensTheNameBeforeTheCursorPart)
{
    const auto chars = [](const QString &text) { return double(text.size()); };
    const QString base = QStringLiteral("OTP Bank( NAPI)  (OTP)  2010.01.04-2011.01.03");
    const QString cursor = ChartTitleText::cursorText({QStringLiteral("2011.01.03"), 1234.56, 2000});
    const QString title = base + cursor;
    EXPECT_EQ(ChartTitleText::fit(title, 200, chars), title);
    EXPECT_EQ(ChartTitleText::fit(base, 15, chars), QStringLiteral("OTP Bank( NAPI…"));
    // The cursor part without its leading spaces takes 25 characters and the gap 3, so 12 of the
    // 40 are left for the name and its ellipsis.
    EXPECT_EQ(ChartTitleText::fit(title, 40, chars),
              QStringLiteral("OTP Bank( N…   X: 2011.01.03;  Y: 1234,6"));
    EXPECT_EQ(ChartTitleText::fit(title, 30, chars), QStringLiteral("X: 2011.01.03;  Y: 1234,6"));
    EXPECT_EQ(ChartTitleText::fit(title, 10, chars), QString());
    EXPECT_EQ(ChartTitleText::fit(base + ";  Y: 5,0", 20, chars), QStringLiteral("OTP Bank(…   Y: 5,0"));
    EXPECT_EQ(ChartTitleText::withoutCursor(title), base);
}

} // namespace
