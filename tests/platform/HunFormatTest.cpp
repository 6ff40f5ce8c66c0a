/*
 * Checks the HunFormat texts for numbers and dates: writing doubles, reading them back, filling
 * format pictures and showing day numbers. The tests on HunFormatUnderLocale run once for each
 * locale pair listed near the end, as neither the C nor the Qt locale may leak into the text.
 * Written numbers carry up to 15 significant digits and a decimal comma, and the reader must
 * accept what the writer produces.
 */
#include "platform/HunFormat.h"

#include "platform/DayNumber.h"

#include <QLocale>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// Runs each case under a process locale (C and Qt) other than Hungarian; none of them may change the text.
struct LocaleCase
{
    const char *cLocale;
    QLocale qtLocale;
};

// Switches both locales before a test and sets them again after it, since they are process-wide
// and would otherwise reach later tests.
class HunFormatUnderLocale : public ::testing::TestWithParam<LocaleCase>
{
protected:
    void SetUp() override
    {
        // setlocale() returns a pointer to storage that the next call may overwrite, so the name
        // is copied into a string before the locale changes.
        m_savedC = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, GetParam().cLocale), nullptr);
        QLocale::setDefault(GetParam().qtLocale);
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, m_savedC.c_str());
        QLocale::setDefault(QLocale::system());
    }

private:
    std::string m_savedC;
};

TEST_P(HunFormatUnderLocale, FloatToStrWritesFifteenDigitsWithComma)
{
    // 0.1 + 0.2 is 0.30000000000000004 and loses its tail at 15 digits. 123456789012345 has 15
    // digits and is written out, while 1E15 would need 16; at the small end the change to an
    // exponent lies between 0,00001 and 1E-6.
    const std::pair<double, const char *> cases[] = {
        {1.5, "1,5"},
        {-1.5, "-1,5"},
        {100, "100"},
        {0, "0"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3.0, "0,333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1,5E20"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {-2.5e-7, "-2,5E-7"},
        {40546.4201388889, "40546,4201388889"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(HunFormat::floatToStr(value), QString::fromUtf8(text)) << value;
}

TEST_P(HunFormatUnderLocale, StrToFloatReadsOnlyTheDecimalComma)
{
    const std::pair<const char *, double> good[] = {
        {"1,5", 1.5}, {" -2 ", -2}, {"+3,25", 3.25}, {"1,5E-3", 0.0015},
        {"2e2", 200}, {",5", 0.5},  {"7,", 7},       {"40546,4201388889", 40546.4201388889},
    };
    for (const auto &[text, value] : good) {
        bool ok = false;
        EXPECT_DOUBLE_EQ(HunFormat::strToFloat(QString::fromUtf8(text), &ok), value) << text;
        EXPECT_TRUE(ok) << text;
    }
    // A decimal point, a group space, the words for non-finite values and 1e999, which overflows,
    // are all refused.
    for (const char *text :
         {"1.5", "", " ", "1 000", "1,2,3", "abc", "1e", "nan", "inf", "1,5x", "--1", "1e999"}) {
        double value = 42;
        EXPECT_FALSE(HunFormat::tryStrToFloat(QString::fromUtf8(text), value)) << text;
        EXPECT_EQ(value, 42) << "a failed read leaves the target alone: " << text;
    }
}

// Short numbers are read by exact integer arithmetic; the result must be the very double the standard
// library's correctly rounded reader gives (sign of zero included), on both sides of every limit of that
// shortcut: 2^53, 19 digits, powers of ten beyond 1e22, long exponents.
TEST(HunFormat, StrToFloatGivesTheCorrectlyRoundedDouble)
{
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and rounds to the one with the
    // even mantissa, 9007199254740992.
    const char *const texts[] = {
        "0",
        "-0",
        "-0,000",
        "1",
        "-1",
        "0,1",
        "0,3",
        "-2,675",
        "1234,5",
        "40546,4201388889",
        "+0,5",
        ",5",
        "7,",
        " 12,25 ",
        "9007199254740992",
        "9007199254740993",
        "-9007199254740995",
        "1234567890123456789",
        "12345678901234567890",
        "99999999999999999999",
        "0,1234567890123456789",
        "00000000000000000001,5",
        "123456789012345678901234567890",
        "1,7976931348623157E308",
        "2,2250738585072014E-308",
        "1E22",
        "1E23",
        "1,5E-22",
        "1,5E-23",
        "123E-20",
        "5E-5",
        "1E05",
        "1E005",
        "1E+2",
        "-1,25e-1",
        "0,30000000000000004",
        "4,35",
        "100000000000000000000000",
        "8,589973e9",
    };
    for (const char *text : texts) {
        std::string ascii;
        // Rewrites the text for std::from_chars, which takes a point and no leading plus. The plus
        // is dropped only at the start, so 1E+2 keeps its own; ,5 becomes .5 and then 0.5.
        for (const char c : QString::fromUtf8(text).trimmed().toStdString()) {
            if (c != '+' || !ascii.empty())
                ascii += c == ',' ? '.' : c;
        }
        if (ascii.starts_with('.') || ascii.starts_with("-."))
            ascii.insert(ascii.find('.'), "0");
        double expected = 0;
        const auto parsed = std::from_chars(ascii.data(), ascii.data() + ascii.size(), expected);
        ASSERT_EQ(parsed.ec, std::errc()) << text;
        double value = 0;
        ASSERT_TRUE(HunFormat::tryStrToFloat(QString::fromUtf8(text), value)) << text;
        // Compared as bits because == holds between 0 and -0 and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<quint64>(value), std::bit_cast<quint64>(expected)) << text << " -> " << value;
    }
}

// What the writer stores must come back as a finite number near it, at every edge of the double range.
TEST(HunFormat, EveryFiniteValueWrittenReadsBack)
{
    using limits = std::numeric_limits<double>;
    // limits::max() is about 1.7976931348623157e308. Rounded to 15 digits it would be
    // 1,79769313486232E308, which is beyond the range and could not be read back, so the writer
    // must stay at 1,79769313486231E308.
    const double values[] = {
        limits::max(),
        -limits::max(),
        std::nextafter(limits::max(), 0.0),
        1.797693134862315e308,
        1.79769313486231e308,
        1e308,
        limits::min(),
        limits::denorm_min(),
        -limits::denorm_min(),
        std::nextafter(limits::min(), 0.0),
        1e-300,
        0.00001,
        0.0000099999999999999,
        999999999999999.0,
        1e15,
        9007199254740993.0,
        -0.0,
        0.1 + 0.2,
        2147483647.0,
        -2147483648.0,
    };
    for (const double value : values) {
        const QString text = HunFormat::floatToStr(value);
        double back = 0;
        ASSERT_TRUE(HunFormat::tryStrToFloat(text, back)) << value << " -> " << text.toStdString();
        EXPECT_TRUE(std::isfinite(back)) << text.toStdString();
        // Rounding to 15 digits leaves a relative error of at most 5e-15, within this bound. For
        // denorm_min() and -0.0 the bound itself comes to 0, so they must read back equal.
        EXPECT_LE(std::fabs(back - value), std::fabs(value) * 1e-14) << value << " -> " << text.toStdString();
    }
    EXPECT_EQ(HunFormat::floatToStr(limits::max()), u"1,79769313486231E308");
    EXPECT_EQ(HunFormat::floatToStr(1.5e300), u"1,5E300");
}

TEST_P(HunFormatUnderLocale, FormatFloatPictures)
{
    const QString sep = HunFormat::thousandSeparator();
    EXPECT_EQ(HunFormat::formatFloat(u"0.00", 1.234), QStringLiteral("1,23"));
    EXPECT_EQ(HunFormat::formatFloat(u"+0.00", 1.234), QStringLiteral("+1,23"));
    EXPECT_EQ(HunFormat::formatFloat(u"0.00", -0.5), QStringLiteral("-0,50"));
    // No digit of -0.001 is left at two places, so the minus goes too.
    EXPECT_EQ(HunFormat::formatFloat(u"0.00", -0.001), QStringLiteral("0,00"));
    // 0.125 is exact in binary and its half is rounded away from zero, while 2.675 is stored
    // slightly below that value and so gives 2,67.
    EXPECT_EQ(HunFormat::formatFloat(u"0.00", 0.125), QStringLiteral("0,13"));
    EXPECT_EQ(HunFormat::formatFloat(u"0.00", 2.675), QStringLiteral("2,67"));
    EXPECT_EQ(HunFormat::formatFloat(u"0.00", 9.999), QStringLiteral("10,00"));
    EXPECT_EQ(HunFormat::formatFloat(u"0", 2.5), QStringLiteral("3"));
    EXPECT_EQ(HunFormat::formatFloat(u"#,##0.##", 1234567.5),
              QStringLiteral("1") + sep + QStringLiteral("234") + sep + QStringLiteral("567,5"));
    EXPECT_EQ(HunFormat::formatFloat(u"#,##0.##", 12), QStringLiteral("12"));
    EXPECT_EQ(HunFormat::formatFloat(u"#.##", 0.5), QStringLiteral(",5"));
    EXPECT_EQ(HunFormat::formatFloat(u"0.00 'Ft'", 3), QStringLiteral("3,00 Ft"));
    // The sections stand for positive, negative and zero values. The negative one brings its own
    // marks, here brackets, so no minus is added, and 1.25 is rounded to 1,3.
    EXPECT_EQ(HunFormat::formatFloat(u"0.0;(0.0);nulla", -1.25), QStringLiteral("(1,3)"));
    EXPECT_EQ(HunFormat::formatFloat(u"0.0;(0.0);nulla", 0), QStringLiteral("nulla"));
    EXPECT_EQ(HunFormat::formatFloat(u"0.0000", 0.00005), QStringLiteral("0,0001"));
}

TEST_P(HunFormatUnderLocale, DatesAndTimes)
{
    const double day = DayNumber::fromDateTime(QDate(2011, 1, 3), QTime(9, 5, 7));
    EXPECT_EQ(HunFormat::dateToStr(day), QStringLiteral("2011.01.03"));
    EXPECT_EQ(HunFormat::timeToStr(day), QStringLiteral("9:05:07"));
    EXPECT_EQ(HunFormat::dateTimeToStr(day), QStringLiteral("2011.01.03 9:05:07"));
    // Day 40546 is 2011-01-03 with no fraction: the combined text leaves midnight out, though
    // timeToStr() still writes it.
    EXPECT_EQ(HunFormat::dateTimeToStr(40546), QStringLiteral("2011.01.03"));
    EXPECT_EQ(HunFormat::timeToStr(40546), QStringLiteral("0:00:00"));
    // 0.4201388889 of a day is about 36300.000001 seconds, which is 10 * 3600 + 5 * 60; the
    // rounded fraction must not shift the second shown.
    EXPECT_EQ(HunFormat::timeToStr(HunFormat::strToFloat(u"40546,4201388889")), QStringLiteral("10:05:00"));
}

// The Qt locales differ in their signs: C and US English use a point for decimals, German a comma
// with points between groups. Each pair runs every TEST_P of the fixture.
INSTANTIATE_TEST_SUITE_P(
    Locales, HunFormatUnderLocale,
    ::testing::Values(LocaleCase{"C", QLocale::c()},
                      LocaleCase{"C.UTF-8", QLocale(QLocale::English, QLocale::UnitedStates)},
                      LocaleCase{"C.UTF-8", QLocale(QLocale::German, QLocale::Germany)}));

TEST(HunFormat, ThousandSeparatorIsNeverTheDecimalComma)
{
    EXPECT_FALSE(HunFormat::thousandSeparator().isEmpty());
    EXPECT_NE(HunFormat::thousandSeparator(), QStringLiteral(","));
}

TEST(HunFormat, StrToIntDecimalAndHex)
{
    // Hex digits fill the 32 bits as they are, so $FFFFFFFF is -1; a ninth digit is refused below.
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int.
    const std::pair<const char *, int> good[] = {
        {"12", 12},
        {"-7", -7},
        {" 8 ", 8},
        {"$1F", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"0x1FFFFFFF", 0x1FFFFFFF},
    };
    for (const auto &[text, value] : good) {
        bool ok = false;
        EXPECT_EQ(HunFormat::strToInt(QString::fromUtf8(text), &ok), value) << text;
        EXPECT_TRUE(ok) << text;
    }
    for (const char *text :
         {"", "x", "0x", "$", "1,5", "2147483648", "-2147483649", "$123456789", "12a", "99999999999"}) {
        // Starts true so that the failed read has to clear it.
        bool ok = true;
        HunFormat::strToInt(QString::fromUtf8(text), &ok);
        EXPECT_FALSE(ok) << text;
    }
}

} // namespace
