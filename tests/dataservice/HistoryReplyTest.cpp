/*
 * Feeds hand-written reply texts to the history parser and checks the counts, rows, bars and exact
 * error messages it gives. A reply is four header lines, the last three holding counts, followed
 * by semicolon-separated rows. header() judges whether the reply is whole, while readBars turns
 * rows into bars without comparing their number with the header. Failures arrive as ConvertError,
 * whose Hungarian text is part of what is tested.
 */
#include "dataservice/HistoryReply.h"

#include "core/ConvertError.h"
#include "platform/DayNumber.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The parser takes raw bytes, so the text is encoded as UTF-8 first; this matters for the accented
// cases below.
HistoryReply reply(const QString &text)
{
    HistoryReply r;
    r.load(text.toUtf8());
    return r;
}

struct HeaderCase
{
    const char *name;
    const char *text;
    // When false, header() must throw and the three counts after it are ignored.
    bool valid;
    int count, loaded, series;
};

// Found by the test framework through the argument's namespace; without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const HeaderCase &c, std::ostream *os)
{
    *os << c.name;
}

class HistoryHeader : public testing::TestWithParam<HeaderCase>
{
};

TEST_P(HistoryHeader, ReadsTheThreeCounts)
{
    const HeaderCase &c = GetParam();
    const HistoryReply r = reply(QString::fromUtf8(c.text));
    if (!c.valid) {
        EXPECT_THROW(r.header(), ConvertError);
        return;
    }
    const HistoryReply::Header h = r.header();
    EXPECT_EQ(h.count, c.count);
    EXPECT_EQ(h.loadedCount, c.loaded);
    EXPECT_EQ(h.seriesCount, c.series);
}

// Labels are free; the value is what stands between the first and second colon, so "a:12:99" gives
// 12. A count of 1000000000 passes, while 2147483600 and negatives are refused. Surplus rows are
// accepted, missing ones are not. A last row without a line break counts as cut off, yet "c:1" may
// end the text when Loaded is 0, since there is no row to lose.
INSTANTIATE_TEST_SUITE_P(
    Rules, HistoryHeader,
    testing::Values(HeaderCase{"Plain", "OK\nCount: 120\nLoaded:2\nSeries: 1 \nr;1\nr;2\n", true, 120, 2, 1},
                    HeaderCase{"CrLfAndRows", "OK\r\nc:5\r\nl:1\r\ns:1\r\n2011.01.03;1;1;1;1;1\r\n", true, 5,
                               1, 1},
                    HeaderCase{"OneCountZeroIsFine", "x\na:0\nb:0\nc:1", true, 0, 0, 1},
                    HeaderCase{"AllZeroIsNoHistory", "x\na:0\nb:0\nc:0\n", true, 0, 0, 0},
                    HeaderCase{"NotAnInteger", "x\na:12\nb:1,5\nc:1\nr\n", false, 0, 0, 0},
                    HeaderCase{"NoColon", "x\na 12\nb:1\nc:1\nr\n", false, 0, 0, 0},
                    HeaderCase{"ThreeLines", "x\na:12\nb:1\n", false, 0, 0, 0},
                    HeaderCase{"Empty", "", false, 0, 0, 0},
                    HeaderCase{"ValueBetweenFirstTwoColons", "x\na:12:99\nb:1\nc:1\nr\n", true, 12, 1, 1},
                    HeaderCase{"LargestCount", "x\na:1000000000\nb:1\nc:1\nr\n", true, 1000000000, 1, 1},
                    HeaderCase{"CountNearTheIntegerLimit", "x\na:2147483647\nb:1\nc:1\nr\n", false, 0, 0, 0},
                    HeaderCase{"LoadedNearTheIntegerLimit", "x\na:5\nb:2147483600\nc:1\nr\n", false, 0, 0, 0},
                    HeaderCase{"NegativeCount", "x\na:-2147483648\nb:1\nc:1\nr\n", false, 0, 0, 0},
                    HeaderCase{"NegativeSeries", "x\na:5\nb:1\nc:-1\nr\n", false, 0, 0, 0},
                    HeaderCase{"FewerRowsThanLoaded", "x\na:9\nb:3\nc:1\nr\nr\n", false, 0, 0, 0},
                    HeaderCase{"MoreRowsThanLoaded", "x\na:9\nb:1\nc:1\nr\nr\n", true, 9, 1, 1},
                    HeaderCase{"LastRowWithoutLineBreak", "x\na:9\nb:2\nc:1\nr\nr", false, 0, 0, 0}));

// A reply that cannot be a whole history says why in the frame of the parsers' own message.
TEST(HistoryReply, BrokenReplyNamesWhatIsWrong)
{
    // The quoted line is the one at fault: the first line for a short header, the count line for a
    // bad number. In the last case the row has its six fields, but without a line break nobody can
    // tell whether 12 was the start of a longer number.
    const std::pair<const char *, const char *> cases[] = {
        {"", "Hiba a letöltött adatokban!\rA kiszolgáló üres választ küldött."},
        {"STATUS:ok\nCOUNT:44\n",
         "Hiba a letöltött adatokban!\rA válasz fejléce hiányos.\r(sor: 'STATUS:ok')"},
        {"STATUS:ok\nCOUNT:44\nLOADED:x\nSERIES:1\n",
         "Hiba a letöltött adatokban!\rHibás darabszám a válasz fejlécében.\r(sor: 'LOADED:x')"},
        {"STATUS:ok\nCOUNT:44\nLOADED:3\nSERIES:1\n2011.01.03;1;1;1;1;1\n",
         "Hiba a letöltött adatokban!\rA fejléc 3 sort jelez, de csak 1 érkezett."},
        {"STATUS:ok\nCOUNT:44\nLOADED:2\nSERIES:1\n2011.01.03;1;1;1;1;1\n2011.01.04;1;1;1;1;12",
         "Hiba a letöltött adatokban!\rA válasz félbeszakadt, az utolsó sora csonka.\r"
         "(sor: '2011.01.04;1;1;1;1;12')"},
    };
    for (const auto &[text, message] : cases) {
        // Catches by hand because the message itself is compared; a missing error is recorded and
        // the remaining cases still run.
        try {
            reply(QString::fromUtf8(text)).header();
            ADD_FAILURE() << "no error for " << text;
        } catch (const ConvertError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(message)) << text;
        }
    }
}

// The service's own line where a history belongs is what the user is told; a history's first line is not.
TEST(HistoryReply, ServiceErrorIsTheFirstLineOfAnErrLine)
{
    // An empty result means that the service reported nothing. The ERR prefix decides, so the
    // unknown ERR99 counts too, even with header-like lines after it. Leading blanks and the line
    // ending are trimmed. A bad count such as "COUNT:x" is no service error; header() is what
    // complains about it.
    const struct
    {
        const char *text;
        const char *error;
    } cases[] = {
        {"ERR02: Nincs bejelentkezve a felhasználó!\n", "ERR02: Nincs bejelentkezve a felhasználó!"},
        {"  ERR09: Nincs még napon belüli adat!\r\n", "ERR09: Nincs még napon belüli adat!"},
        {"Valami más\nmásodik\n", ""},
        {"ERR99: új hiba\na:x\nb:1\nc:1\n", "ERR99: új hiba"},
        {"STATUS:ok\nCOUNT:x\nLOADED:1\nSERIES:1\n", ""},
        {"STATUS:ok\nCOUNT:0\nLOADED:0\nSERIES:0\n", ""},
        {"", ""},
        {"\n\n", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reply(QString::fromUtf8(c.text)).serviceError(), QString::fromUtf8(c.error)) << c.text;
}

TEST(HistoryReply, LinesSplitAtLineBreaksAndAppendedRowsFollow)
{
    HistoryReply r = reply(QStringLiteral("a\r\nb\n\nc\n"));
    // Four lines: the blank one in the middle is kept, but the final line break does not open a
    // fifth.
    ASSERT_EQ(r.count(), 4);
    EXPECT_EQ(r.line(0), u"a");
    EXPECT_EQ(r.line(2), u"");
    EXPECT_EQ(r.line(3), u"c");
    r.append(QStringLiteral("d;e;"));
    ASSERT_EQ(r.count(), 5);
    EXPECT_EQ(r.line(3), u"c");
    EXPECT_EQ(r.line(4), u"d;e;");
    // Rows are what follows the four header lines, so five lines leave one. The appended text must
    // start its own line and not run on from "c".
    EXPECT_EQ(r.rowCount(), 1);
    r.clear();
    EXPECT_TRUE(r.isEmpty());
}

// Announces three rows although the tests below supply other numbers of them; that works because
// readBars takes the rows it finds.
const char *const Header = "OK\nCount:10\nLoaded:3\nSeries:2\n";

TEST(HistoryReply, DailyRowsWithDateTextsOrDayNumbers)
{
    // The fields run date, open, close, low, high, volume, with the close ahead of the low and
    // high. 40546 is the day number of 2011.01.03, so both date forms give neighbouring days. The
    // semicolon ending the second row adds no field that matters.
    const HistoryReply r = reply(QString::fromUtf8(Header) +
                                 QStringLiteral("2011.01.03;10;11;9;12;1000\n40547;11;10,5;10;11,5;500;\n"));
    TDataList bars;
    r.readBars(7, bars);
    ASSERT_EQ(bars.count(), 2);
    EXPECT_EQ(bars.GetDate(0), 40546);
    EXPECT_EQ(bars.GetOpen(0), 10);
    EXPECT_EQ(bars.GetClose(0), 11);
    EXPECT_EQ(bars.GetLow(0), 9);
    EXPECT_EQ(bars.GetHigh(0), 12);
    EXPECT_EQ(bars.GetVolume(0), 1000);
    EXPECT_EQ(bars.GetDate(1), 40547);
    EXPECT_EQ(bars.GetClose(1), 10.5);
}

TEST(HistoryReply, IntradayAndTickRows)
{
    const HistoryReply candles =
        reply(QString::fromUtf8(Header) + QStringLiteral("2011.01.03 9:15:00;1;2;1;2;3\n"));
    TDataList bars;
    candles.readBars(4, bars);
    ASSERT_EQ(bars.count(), 1);
    // Times are compared in whole milliseconds, because a time of day as a fraction of a double is
    // seldom exact. 9:15 is 33,300,000 ms after midnight.
    EXPECT_EQ(DayNumber::toMsecs(bars.GetDate(0)), DayNumber::toMsecs(40546) + 9 * 3'600'000 + 15 * 60'000);

    // A tick row has three fields: time, price, volume. The price becomes the close, and the open
    // and high stay 0. The fraction 0.4201388889 of a day is 10:05:00, or 36,300,000 ms, once
    // rounded.
    const HistoryReply ticks =
        reply(QString::fromUtf8(Header) +
              QStringLiteral("40546,4201388889;1234,5;10\n2011.01.03 10:05:07;1235;20\n"));
    TDataList tickBars;
    ticks.readBars(0, tickBars);
    ASSERT_EQ(tickBars.count(), 2);
    EXPECT_EQ(DayNumber::toMsecs(tickBars.GetDate(0)), DayNumber::toMsecs(40546) + 36'300'000);
    EXPECT_EQ(tickBars.GetClose(0), 1234.5);
    EXPECT_EQ(tickBars.GetVolume(0), 10);
    EXPECT_EQ(tickBars.GetOpen(0), 0);
    EXPECT_EQ(tickBars.GetHigh(1), 0);
    EXPECT_EQ(DayNumber::toMsecs(tickBars.GetDate(1)), DayNumber::toMsecs(40546) + 36'307'000);

    // Hours of one or two digits, a time cut short, a date alone, and a time the general reader refuses.
    const HistoryReply times =
        reply(QString::fromUtf8(Header) + QStringLiteral("2011.01.03 9:05:07;1;1\n2011.01.03 19:05:07;1;1\n"
                                                         "2011.01.03 19:05;1;1\n2011.01.03;1;1\n"));
    TDataList timeBars;
    times.readBars(0, timeBars);
    ASSERT_EQ(timeBars.count(), 4);
    const qint64 day = DayNumber::toMsecs(40546);
    // 9:05:07 is 32,707 seconds and 19:05:07 is 68,707. Without its seconds 19:05 gives 68,700,
    // and a bare date means midnight.
    EXPECT_EQ(DayNumber::toMsecs(timeBars.GetDate(0)), day + 32'707'000);
    EXPECT_EQ(DayNumber::toMsecs(timeBars.GetDate(1)), day + 68'707'000);
    EXPECT_EQ(DayNumber::toMsecs(timeBars.GetDate(2)), day + 68'700'000);
    EXPECT_EQ(timeBars.GetDate(3), 40546);
    TDataList badTime;
    EXPECT_THROW(
        reply(QString::fromUtf8(Header) + QStringLiteral("2011.01.03 24:00:00;1;1\n")).readBars(0, badTime),
        ConvertError);
}

TEST(HistoryReply, BadRowRaisesAndKeepsEarlierBars)
{
    const HistoryReply r =
        reply(QString::fromUtf8(Header) +
              QStringLiteral("2011.01.03;1;1;1;1;1\n2011.13.03;1;1;1;1;1\n2011.01.05;1;1;1;1;1\n"));
    TDataList bars;
    try {
        r.readBars(7, bars);
        FAIL();
    } catch (const std::exception &e) {
        // For a bad date the message quotes the date field alone, not the whole row.
        EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral("(sor: '2011.13.03')")));
    }
    // Reading stops at the bad row: the bar before it stays in the list and the good row after it
    // is never reached. A caller that wants all or nothing has to read into a list of its own.
    EXPECT_EQ(bars.count(), 1);

    TDataList more;
    // Five fields where a daily row needs six.
    EXPECT_THROW(reply(QString::fromUtf8(Header) + QStringLiteral("2011.01.03;1;1;1;1")).readBars(7, more),
                 ConvertError);
    // A decimal point is refused since numbers use a comma, and a date with commas is neither a
    // dotted date nor a number.
    for (const char *row : {"40546;1;x;1;1;1", "40546;1;1;1;1;1.5", "2011,01,03;1;1;1;1;1"})
        EXPECT_THROW(reply(QString::fromUtf8(Header) + QString::fromUtf8(row)).readBars(7, more),
                     ConvertError)
            << row;
}

TEST(HistoryReply, UnusualFieldsReadAsTheGeneralReadersDo)
{
    // Forms that must still be read: a month padded with a blank, a number ending in its comma
    // ("7," is 7), an exponent, a plus sign and blanks around a number. "40546,5" is noon of that
    // day.
    const HistoryReply r = reply(QString::fromUtf8(Header) +
                                 QStringLiteral("2011. 1.03;-1,5;1234567;0,000001;12345678901234567890;7,\n"
                                                "40546,5;1E2;+2; 3,25 ;-0;0\n"));
    TDataList bars;
    r.readBars(7, bars);
    ASSERT_EQ(bars.count(), 2);
    EXPECT_EQ(bars.GetDate(0), 40546);
    EXPECT_EQ(bars.GetOpen(0), -1.5);
    EXPECT_EQ(bars.GetClose(0), 1234567);
    EXPECT_EQ(bars.GetLow(0), 0.000001);
    EXPECT_EQ(bars.GetHigh(0), 12345678901234567890.0);
    EXPECT_EQ(bars.GetVolume(0), 7);
    EXPECT_EQ(bars.GetDate(1), 40546.5);
    EXPECT_EQ(bars.GetOpen(1), 100);
    EXPECT_EQ(bars.GetClose(1), 2);
    EXPECT_EQ(bars.GetLow(1), 3.25);
    // Negative zero equals zero in a comparison, so the sign bit is what proves that the minus
    // survived.
    EXPECT_TRUE(std::signbit(bars.GetHigh(1)));

    // Beside the service's usual forms: the most digits read in one step and one more, odd separators.
    const HistoryReply more =
        reply(QString::fromUtf8(Header) + QStringLiteral("2011.01+03;123456789012345;1234567890123456;"
                                                         "0,12345678901234;0,123456789012345678;-0,0\n"));
    TDataList moreBars;
    more.readBars(7, moreBars);
    ASSERT_EQ(moreBars.count(), 1);
    EXPECT_EQ(moreBars.GetDate(0), 40546);
    EXPECT_EQ(moreBars.GetOpen(0), 123456789012345.0);
    // Sixteen digits, but below 2^53, so the double holds the integer exactly and an exact
    // comparison is fair.
    EXPECT_EQ(moreBars.GetClose(0), 1234567890123456.0);
    EXPECT_EQ(moreBars.GetLow(0), 0.12345678901234);
    // The expected literal is itself rounded to the nearest double, so the parser has to round a
    // long fraction to the very same value.
    EXPECT_EQ(moreBars.GetHigh(0), 0.123456789012345678);
    EXPECT_TRUE(std::signbit(moreBars.GetVolume(0)));
}

TEST(HistoryReply, BadFieldsRaiseTheirMessage)
{
    // Quotes the date field only, whereas the number and short-row messages quote the whole row.
    // Both placeholders are filled in a single arg call, so a percent sign in the data could not
    // be taken for a placeholder.
    const QString dateError = QStringLiteral("Hiba a letöltött adatokban!\rMyStrToDate: %1\r(sor: '%2')");
    const auto numberError = [](int field, const QString &text, const QString &row) {
        return QStringLiteral("Hiba a letöltött adatokban!\rNem szám a sor %1. mezőjében: '%2'.\r(sor: '%3')")
            .arg(QString::number(field), text, row);
    };
    const auto shortRow = [](int fields, const QString &row) {
        return QStringLiteral("Hiba a letöltött adatokban!\rA sor hiányos: %1 mezőből csak %2 érkezett.\r"
                              "(sor: '%3')")
            .arg(QString::number(6), QString::number(fields), row);
    };
    // Matched by position with the messages below, so a row added here needs its message at the
    // same index. 1E999 does not fit a double and is refused rather than stored as infinity.
    const QStringList rows = {
        QStringLiteral("2011.01.03;1;1.5;1;1;1"), QStringLiteral("2011.01.03;1;;1;1;1"),
        QStringLiteral("2011.01.03;1;1;1;1;12a"), QStringLiteral("2011.01.03;1;1;1;1;1,5E"),
        QStringLiteral("2011.01.03;1;1;1;1;--1"), QStringLiteral("2011.01.03;1;1;1;1;1E999"),
        QStringLiteral("4054x;1;1;1;1;1"),        QStringLiteral("2011.1x.03;1;1;1;1;1"),
        QStringLiteral("2011.02.30;1;1;1;1;1"),   QStringLiteral("2011.-1.03;1;1;1;1;1"),
        QStringLiteral("2011-01-03;1;1;1;1;1"),   QStringLiteral("2011é01.03;1;1;1;1;1"),
        QStringLiteral("2011.é1.03;1;1;1;1;1"),   QStringLiteral("2011.01.03;1;1;1;1;1,5ő"),
        QStringLiteral("2011.01.03;12620;126"),   QStringLiteral("hibás sor;x;y,z;;"),
    };
    // The dot after the year picks the reader: "2011-01-03" and "2011é01.03" lack it, so they are
    // tried as numbers and fail as field 1. "2011.é1.03" has it and gets a date error. The field
    // count is checked first: the last row is unreadable from its first field on, yet it is
    // reported as having 5 of 6 fields.
    const QString messages[] = {
        numberError(3, QStringLiteral("1.5"), rows[0]),
        numberError(3, QString(), rows[1]),
        numberError(6, QStringLiteral("12a"), rows[2]),
        numberError(6, QStringLiteral("1,5E"), rows[3]),
        numberError(6, QStringLiteral("--1"), rows[4]),
        numberError(6, QStringLiteral("1E999"), rows[5]),
        numberError(1, QStringLiteral("4054x"), rows[6]),
        dateError.arg(QStringLiteral("'1x' is not a valid integer value"), QStringLiteral("2011.1x.03")),
        dateError.arg(QStringLiteral("Invalid argument to date encode"), QStringLiteral("2011.02.30")),
        dateError.arg(QStringLiteral("Invalid argument to date encode"), QStringLiteral("2011.-1.03")),
        numberError(1, QStringLiteral("2011-01-03"), rows[10]),
        numberError(1, QStringLiteral("2011é01.03"), rows[11]),
        dateError.arg(QStringLiteral("'é1' is not a valid integer value"), QStringLiteral("2011.é1.03")),
        numberError(6, QStringLiteral("1,5ő"), rows[13]),
        shortRow(3, rows[14]),
        shortRow(5, rows[15]),
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        TDataList bars;
        try {
            reply(QString::fromUtf8(Header) + rows[i]).readBars(7, bars);
            ADD_FAILURE() << "no error for " << rows[i].toStdString();
        } catch (const ConvertError &e) {
            EXPECT_EQ(e.message(), messages[i]) << rows[i].toStdString();
        }
        // Even a row that fails in its sixth field must leave no half-filled bar behind.
        EXPECT_EQ(bars.count(), 0);
    }
}

} // namespace
