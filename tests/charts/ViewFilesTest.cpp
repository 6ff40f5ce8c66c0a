/*
 * Checks how price bars and a view's date range come back from storage: bars from a
 * semicolon-separated text file, dates from the attributes of an XML node. The text tests write a
 * file into a temporary directory, read it into a TDataList and look at both the bars and the
 * error text, since a failed read has to leave the list as it was. The date tests pass in today's
 * day number and the shift, so no result depends on the clock.
 */
#include "charts/BarTextFile.h"
#include "charts/ViewDates.h"
#include "platform/DayNumber.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// Calls with the same directory reuse the name bars.txt, and Truncate drops what an earlier call
// wrote. The QFile closes as it goes out of scope, which flushes its buffer, so the text is
// written out before the caller opens the returned path.
QString writeFile(const QTemporaryDir &dir, const char *text)
{
    const QString name = dir.filePath(QStringLiteral("bars.txt"));
    QFile file(name);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return name;
}

TEST(BarTextFile, ReadsRowsAfterTheHeader)
{
    QTemporaryDir dir;
    // Three lines follow the header but only two become bars, as the blank one is skipped. The
    // sample also has decimal commas and an hour with one digit.
    const QString name = writeFile(dir, "Date;Open;High;Low;Close;Vol\n"
                                        "2011.01.03;10;12;9,5;11,25;1000\n"
                                        "\n"
                                        "2011.01.03 9:05:07;11;13;10;12;5\n");
    TDataList bars;
    BarTextFile reader;
    ASSERT_TRUE(reader.Read(name, bars)) << reader.errorString().toStdString();
    ASSERT_EQ(bars.count(), 2);
    // A row without a time gives a whole day number: 40546 is 3 January 2011, counted from 30
    // December 1899.
    EXPECT_EQ(bars.GetDate(0), 40546);
    EXPECT_EQ(bars.GetOpen(0), 10);
    EXPECT_EQ(bars.GetHigh(0), 12);
    EXPECT_EQ(bars.GetLow(0), 9.5);
    EXPECT_EQ(bars.GetClose(0), 11.25);
    EXPECT_EQ(bars.GetVolume(0), 1000);
    // Both sides are turned into milliseconds, so a difference in the last bits of the day's
    // fraction does not count.
    EXPECT_EQ(DayNumber::toMsecs(bars.GetDate(1)),
              DayNumber::toMsecs(DayNumber::fromDateTime(QDate(2011, 1, 3), QTime(9, 5, 7))));
}

TEST(BarTextFile, BadRowKeepsTheBarsHeldAndNamesTheRow)
{
    QTemporaryDir dir;
    TDataList bars;
    bars.AddData({.Date = 1, .Low = 3, .High = 4, .Open = 2, .Close = 5, .Volume = 6});
    BarTextFile reader;
    // Each text has one fault: a decimal point instead of a comma, five fields instead of six,
    // month 13, hour 25. The header counts as row 1, so the message has to name row 2.
    for (const char *text : {"h\n2011.01.03;10;12;9.5;11;1\n", "h\n2011.01.03;10;12;9;11\n",
                             "h\n2011.13.03;10;12;9;11;1\n", "h\n2011.01.03 25:00:00;10;12;9;11;1\n"}) {
        EXPECT_FALSE(reader.Read(writeFile(dir, text), bars)) << text;
        EXPECT_TRUE(reader.errorString().contains(u"2. sor")) << text;
        ASSERT_EQ(bars.count(), 1);
        EXPECT_EQ(bars.GetClose(0), 5);
    }
    EXPECT_FALSE(reader.Read(dir.filePath(QStringLiteral("missing.txt")), bars));
    EXPECT_EQ(reader.errorString(), QStringLiteral("Nem sikerült megnyitni a fájlt!\r") +
                                        dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_EQ(bars.count(), 1);
}

// A file without a single row says so; a huge row is quoted only in part. Either keeps the bars held.
TEST(BarTextFile, EmptyFilesAndHugeRowsGetAShortMessage)
{
    QTemporaryDir dir;
    // The message keeps 60 characters of this row of over five million: the 11 of "2011.01.03;"
    // and 49 sevens, then an ellipsis.
    const QByteArray huge = "2011.01.03;" + QByteArray(5 * 1024 * 1024, '7') + ";1;1;1;1\n";
    const struct
    {
        const char *name;
        QByteArray text;
        QString message;
    } cases[] = {
        {"nothing", "", QStringLiteral("Sajnos a megadott fájlban nincs adat!")},
        {"header only", "Date;Open;High;Low;Close;Vol\n",
         QStringLiteral("Sajnos a megadott fájlban nincs adat!")},
        {"blank rows", "Date;Open;High;Low;Close;Vol\n\n  \n\n",
         QStringLiteral("Sajnos a megadott fájlban nincs adat!")},
        {"huge row", "h\n" + huge,
         QStringLiteral("Hiba a fájl adataiban!\r(2. sor: '2011.01.03;%1…')").arg(QString(49, u'7'))},
    };
    for (const auto &c : cases) {
        TDataList bars;
        // One bar is put in before each read, so a count of 1 afterwards shows that the list was
        // neither cleared nor added to.
        bars.AddData({.Date = 1, .Low = 3, .High = 4, .Open = 2, .Close = 5, .Volume = 6});
        const QString name = dir.filePath(QStringLiteral("bars.txt"));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        // The file object lives until the end of the loop body, so it has to be closed by hand to
        // flush the text before the reader opens the same path.
        file.close();
        BarTextFile reader;
        EXPECT_FALSE(reader.Read(name, bars)) << c.name;
        EXPECT_EQ(reader.errorString(), c.message) << c.name;
        EXPECT_EQ(bars.count(), 1) << c.name;
    }
}

// Saved on day 100 (today - shift); opened on day 107.
struct DatesCase
{
    const char *name;
    // Kept as text, so that a case can leave an attribute out or give one that is no number or is
    // out of range.
    QList<QPair<QString, QString>> attributes;
    int shift;
    int startDay;
    int endDay;
};

class ViewDatesRead : public testing::TestWithParam<DatesCase>
{
};

TEST_P(ViewDatesRead, MovesARangeThatEndedOnTheDayOfSaving)
{
    const DatesCase &c = GetParam();
    XmlDocument doc;
    XmlNode view = doc.createDocumentElement(QStringLiteral("View"));
    for (const auto &[name, value] : c.attributes)
        view.setAttribute(name, value);
    // With today at 107 and a shift of 7, an end of 100 is the day of saving and both days move:
    // 90 to 97, 100 to 107. An end of 98 is not, so 90 and 98 stay.
    const ViewDates dates = ViewDates::FromXML(view, 107, c.shift);
    EXPECT_EQ(dates.StartDay, c.startDay);
    EXPECT_EQ(dates.EndDay, c.endDay);
}

// An end that is -1, absent or unreadable becomes today, and the start moves by the shift. An
// absent or unreadable start falls back to 183 days before today, 107 - 183 = -76, and is shifted
// as well: LargestInt expects -69. The case names become test names, so they must be unique and
// hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewDatesRead,
    testing::Values(
        DatesCase{"EndedOnSavingDay", {{"StartDate", "90"}, {"EndDate", "100"}}, 7, 97, 107},
        DatesCase{"EndedBeforeSavingDay", {{"StartDate", "90"}, {"EndDate", "98"}}, 7, 90, 98},
        DatesCase{"NoEnd", {{"StartDate", "90"}, {"EndDate", "-1"}}, 7, 97, 107},
        DatesCase{"NoAttributes", {}, 0, 107 - 183, 107},
        DatesCase{"Unreadable", {{"StartDate", "x"}, {"EndDate", "107"}}, 0, 107 - 183, 107},
        // Days outside the program's dates are unreadable: no sum with the shift overflows.
        DatesCase{"LargestInt", {{"StartDate", "2147483647"}, {"EndDate", "-1"}}, 7, 107 - 183 + 7, 107},
        DatesCase{"SmallestInt", {{"StartDate", "90"}, {"EndDate", "-2147483648"}}, 7, 97, 107},
        DatesCase{"DayAfterTheLast", {{"StartDate", "2958466"}, {"EndDate", "2958466"}}, 0, 107 - 183, 107},
        DatesCase{"LastDay", {{"StartDate", "2958465"}, {"EndDate", "2958465"}}, 0, 2958465, 2958465},
        DatesCase{"FirstDay", {{"StartDate", "-693593"}, {"EndDate", "-1"}}, 7, -693586, 107}),
    [](const testing::TestParamInfo<DatesCase> &param) { return std::string(param.param.name); });

TEST(ViewDates, WritesAndReadsBack)
{
    XmlDocument doc;
    XmlNode view = doc.createDocumentElement(QStringLiteral("View"));
    ViewDates{45000, 45100, QStringLiteral("/tmp/a.txt")}.ToXML(view);
    EXPECT_EQ(view.attributes().size(), 3);
    EXPECT_EQ(view.attributes()[0].first, u"StartDate");
    // The end, 45100, is not today's 45200, so the range must come back unmoved.
    const ViewDates read = ViewDates::FromXML(view, 45200, 0);
    EXPECT_EQ(read.StartDay, 45000);
    EXPECT_EQ(read.EndDay, 45100);
    EXPECT_EQ(read.FileName, u"/tmp/a.txt");
}

} // namespace
