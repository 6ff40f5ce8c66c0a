/*
 * Tests how indicator settings are saved as XML and read back, and what becomes of missing,
 * damaged or partial files. The data is one list per indicator with ten periods in it. A test
 * either fills such lists and saves them, or writes raw XML into a temporary folder, then loads
 * the file and inspects the lists or single period elements. Load comes before lists,
 * periodElement and firstReport, because these answer for the last load. The Reader argument picks
 * the defaults used for attributes that an element lacks.
 */
#include "charts/IndicatorSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Reader = IndicatorSettingsFile::Reader;
using Status = IndicatorSettingsFile::Status;

class IndicatorSettingsFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name = "SetupIndikator.xml") const { return m_dir.filePath(name); }

    // ASSERT_TRUE needs a void function and leaves only this helper when it fails; the calling
    // test carries on. The QFile destructor closes the file on return, so the text is on disk
    // before the test loads it.
    void writeText(const QString &name, const QByteArray &text) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Builds 25 lists, each with one of its two kinds set. Indexes 0 to 6 hold series types 1 to
    // 7, and indexes 7 to 24 hold chart types 1 to 18, so lists[3] has series type 4, lists[8]
    // chart type 2 and lists[19] chart type 13. The expectations on saved elements rely on this
    // order.
    static IndDataListVector defaultKinds()
    {
        IndDataListVector lists;
        for (int kind = 1; kind <= 7; ++kind) {
            lists.push_back(std::make_unique<TIndDataList>());
            lists.back()->IndSeriesType = TIndSeriesType(kind);
        }
        for (int kind = 1; kind <= 18; ++kind) {
            lists.push_back(std::make_unique<TIndDataList>());
            lists.back()->IndChartType = TIndChartType(kind);
        }
        return lists;
    }

    // GoogleTest constructs a new fixture for each test, so every test starts with its own empty
    // folder, which is removed along with the fixture.
    QTemporaryDir m_dir;
};

TEST_F(IndicatorSettingsFileTest, DefaultFileIsInTheDataFolder)
{
    // Only the tail is compared, since the folder in front of it depends on the machine and user.
    EXPECT_TRUE(IndicatorSettingsFile::defaultFileName().endsWith("/Quorvel/SetupIndikator.xml"));
}

TEST_F(IndicatorSettingsFileTest, WritesOneElementPerIndicatorAndPeriod)
{
    IndDataListVector lists = defaultKinds();
    TIndData &boll = *lists[3]->GetItem(7);
    // Init takes Period3 before Period2: the 0 ends up in Period3 and the 2.0 in Period2, as the
    // attributes checked below show.
    boll.Init(20, 0, 2.0, 16711680, 0x1FFFFFFF, 0x1FFFFFFF, false, 1, 0);
    lists[19]->GetItem(7)->SetProportion(0.15);

    IndicatorSettingsFile file;
    ASSERT_TRUE(file.save(path(), lists)) << file.errorString().toStdString();

    XmlDocument doc;
    ASSERT_TRUE(doc.load(path()));
    const XmlNode root = doc.documentElement();
    EXPECT_EQ(root.name(), QStringLiteral("SetupIndikatorFile"));
    EXPECT_TRUE(root.attributes().isEmpty());
    const QList<XmlNode> indicators = root.childElements();
    ASSERT_EQ(indicators.size(), 25);
    EXPECT_EQ(indicators[24].name(), QStringLiteral("Ind24"));
    using Attrs = QList<QPair<QString, QString>>;
    // QList equality also compares order, so this fixes the sequence of the attributes as well as
    // their values. The kind that was not set is still written, as 0.
    EXPECT_EQ(indicators[3].attributes(), (Attrs{{"IndSeriesType", "4"}, {"IndChartType", "0"}}));
    EXPECT_EQ(indicators[8].attributes(), (Attrs{{"IndSeriesType", "0"}, {"IndChartType", "2"}}));
    for (const XmlNode &indicator : indicators) {
        const QList<XmlNode> periods = indicator.childElements();
        ASSERT_EQ(periods.size(), 10);
        EXPECT_EQ(periods[9].name(), QStringLiteral("Cycle9"));
        for (const XmlNode &period : periods)
            EXPECT_EQ(period.attribute("Active"), QStringLiteral("0"));
    }
    // An inactive period is written in full. Colours appear in decimal (0x1FFFFFFF becomes
    // 536870911), flags as 0 or 1, and a whole double such as 2.0 without decimals.
    EXPECT_EQ(indicators[3].childElements()[7].attributes(), (Attrs{{"Width", "1"},
                                                                    {"Period1", "20"},
                                                                    {"Period2", "2"},
                                                                    {"Period3", "0"},
                                                                    {"SeriesColor", "16711680"},
                                                                    {"UpColor", "536870911"},
                                                                    {"DownColor", "536870911"},
                                                                    {"MVAVisible", "0"},
                                                                    {"Active", "0"},
                                                                    {"MVASeriesType", "0"},
                                                                    {"Proportion", "0"}}));
    // Fractions are written with a decimal comma, so loading has to accept the comma too.
    EXPECT_EQ(indicators[19].childElements()[7].attribute("Proportion"), QStringLiteral("0,15"));
}

TEST_F(IndicatorSettingsFileTest, OnePeriodForAllWritesItsValuesEverywhere)
{
    IndDataListVector lists = defaultKinds();
    // Period1 equals the index, so the value read back tells which period it was copied from.
    for (int p = 0; p < TIndDataList::PeriodCount; ++p)
        lists[0]->GetItem(p)->SetPeriod1(p);
    lists[0]->GetItem(8)->SetActive(true);

    IndicatorSettingsFile file;
    // The third argument names the period whose values go into all ten elements. Active is copied
    // as well: it is set on period 8 alone, yet is true everywhere after loading.
    ASSERT_TRUE(file.save(path(), lists, 8));
    ASSERT_EQ(file.load(path()), Status::Loaded);
    const IndDataListVector back = file.lists(Reader::Chart);
    for (int p = 0; p < TIndDataList::PeriodCount; ++p) {
        EXPECT_EQ(back[0]->GetItem(p)->Period1(), 8) << p;
        EXPECT_TRUE(back[0]->GetItem(p)->Active()) << p;
    }
}

TEST_F(IndicatorSettingsFileTest, RoundTripKeepsEveryValue)
{
    IndDataListVector lists;
    lists.push_back(std::make_unique<TIndDataList>());
    lists[0]->IndChartType = icForg;
    TIndData &daily = *lists[0]->GetItem(7);
    daily.Init(5, 2, 0.02, 255, 32768, 255, true, 3, 2);
    daily.SetActive(true);
    daily.SetProportion(0.25);

    IndicatorSettingsFile file;
    ASSERT_TRUE(file.save(path(), lists));
    ASSERT_EQ(file.load(path()), Status::Loaded);
    // Both readers must agree here because every attribute is present in the file, which leaves no
    // default to apply.
    for (Reader reader : {Reader::Dialog, Reader::Chart}) {
        const IndDataListVector back = file.lists(reader);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0]->IndChartType, icForg);
        EXPECT_EQ(back[0]->IndSeriesType, isNone);
        const TIndData &read = *back[0]->GetItem(7);
        EXPECT_EQ(read.Period1(), 5);
        // Compared exactly, without a tolerance: 0.02 has to come back from its text as the same
        // double.
        EXPECT_EQ(read.Period2(), 0.02);
        EXPECT_EQ(read.Period3(), 2);
        EXPECT_EQ(read.SeriesColor(), 255);
        EXPECT_EQ(read.UpColor(), 32768);
        EXPECT_EQ(read.DownColor(), 255);
        EXPECT_TRUE(read.MVAVisible());
        EXPECT_EQ(read.Width(), 3);
        EXPECT_EQ(read.MVASeriesType(), 2);
        EXPECT_TRUE(read.Active());
        EXPECT_EQ(read.Proportion(), 0.25);
    }
    EXPECT_EQ(file.periodElement(0, 7).attribute("Period1"), QStringLiteral("5"));
    // Positions past the end, period 10 of 0 to 9 or a second indicator in a file with one, give a
    // null element.
    EXPECT_TRUE(file.periodElement(0, 10).isNull());
    EXPECT_TRUE(file.periodElement(1, 0).isNull());
}

TEST_F(IndicatorSettingsFileTest, ReadsByPositionWithTheReadersDefaults)
{
    // The element names are unlike those that save writes, so only position can match them, and
    // the XML comment between P0 and P1 must not take up a position. Numbers may be hexadecimal
    // with either 0x or 0X, "True" counts as set, and the unreadable Period2 "x" falls back to the
    // default 1.
    writeText("odd.xml",
              "<?xml version=\"1.0\"?>\n<Other>\n  <A IndChartType=\"0x2\">\n"
              "    <P0/>\n    <!-- note -->\n    <P1 Active=\"True\" Period2=\"x\" UpColor=\"0X10\"/>\n"
              "  </A>\n  <B/>\n</Other>\n");
    IndicatorSettingsFile file;
    ASSERT_EQ(file.load(path("odd.xml")), Status::Loaded);

    const IndDataListVector chart = file.lists(Reader::Chart);
    ASSERT_EQ(chart.size(), 2u);
    EXPECT_EQ(chart[0]->IndChartType, icRSI);
    // P0 exists but has no attributes, so each value here is a default of the Chart reader.
    const TIndData &first = *chart[0]->GetItem(0);
    EXPECT_EQ(first.Width(), 1);
    EXPECT_EQ(first.Period1(), 1);
    EXPECT_EQ(first.Period2(), 1.0);
    EXPECT_EQ(first.Period3(), 1);
    EXPECT_EQ(first.SeriesColor(), 0x0000FF);
    EXPECT_EQ(first.UpColor(), 0x1FFFFFFF);
    EXPECT_EQ(first.DownColor(), 0x1FFFFFFF);
    EXPECT_FALSE(first.Active());
    EXPECT_EQ(first.Proportion(), 0.0);
    const TIndData &second = *chart[0]->GetItem(1);
    EXPECT_TRUE(second.Active());
    EXPECT_EQ(second.Period2(), 1.0);
    EXPECT_EQ(second.UpColor(), 16);
    EXPECT_EQ(chart[1]->IndChartType, icNone) << "an element without kinds makes a list no chart shows";
    EXPECT_EQ(chart[1]->IndSeriesType, isNone);

    // The same loaded file gives other colours to the Dialog reader, so defaults are applied when
    // lists is called.
    const IndDataListVector dialog = file.lists(Reader::Dialog);
    EXPECT_EQ(dialog[0]->GetItem(0)->UpColor(), 0x008000);
    EXPECT_EQ(dialog[0]->GetItem(0)->DownColor(), 0x0000FF);
}

TEST_F(IndicatorSettingsFileTest, RootWithoutIndicatorsGivesNoLists)
{
    IndicatorSettingsFile file;
    // An empty vector still produces a file with a root element, which loads as Loaded; only the
    // status tells it from a missing file, as both give no lists.
    ASSERT_TRUE(file.save(path(), {}));
    ASSERT_EQ(file.load(path()), Status::Loaded);
    EXPECT_TRUE(file.lists(Reader::Chart).empty());
}

TEST_F(IndicatorSettingsFileTest, MissingFileIsNoError)
{
    IndicatorSettingsFile file;
    EXPECT_EQ(file.load(path("none.xml")), Status::Missing);
    EXPECT_TRUE(file.errorString().isEmpty());
    EXPECT_FALSE(file.firstReport());
    EXPECT_TRUE(file.lists(Reader::Chart).empty());
}

// The two bad files: one that is not well-formed, and an indicator with fewer than ten period elements.
TEST_F(IndicatorSettingsFileTest, BrokenFileIsReportedOnceAndGivesNothing)
{
    IndicatorSettingsFile file;
    ASSERT_TRUE(file.save(path(), defaultKinds()));
    ASSERT_EQ(file.load(path()), Status::Loaded);

    // Ind0 is complete but the root is not closed. The load must fail as a whole and also drop
    // what the earlier good load had read.
    writeText("SetupIndikator.xml", "<SetupIndikatorFile><Ind0 IndChartType=\"2\"><Cycle0/></Ind0>");
    EXPECT_EQ(file.load(path()), Status::Broken);
    EXPECT_TRUE(file.errorString().contains("SetupIndikator.xml")) << file.errorString().toStdString();
    EXPECT_TRUE(file.firstReport());
    EXPECT_TRUE(file.lists(Reader::Chart).empty()) << "nothing half-read from a broken file";
    EXPECT_TRUE(file.periodElement(0, 0).isNull());

    // A new object already knows that this file was reported, so that record is shared between
    // objects.
    IndicatorSettingsFile another;
    EXPECT_EQ(another.load(path()), Status::Broken);
    EXPECT_FALSE(another.firstReport()) << "the same broken file is reported once";

    // A file that exists but is empty counts as Broken, not Missing.
    writeText("empty.xml", "");
    EXPECT_EQ(another.load(path("empty.xml")), Status::Broken);
    EXPECT_TRUE(another.firstReport()) << "another broken file is reported again";
}

// Too few period elements do not make a file Broken. Periods without an element keep the values of
// a newly built list, unlike an element without attributes, which gets the reader's defaults.
TEST_F(IndicatorSettingsFileTest, ShortIndicatorKeepsNewListValuesForTheRest)
{
    writeText("SetupIndikator.xml", "<SetupIndikatorFile><Ind0 IndChartType=\"2\">"
                                    "<Cycle0 Period1=\"14\" Active=\"-1\"/><Cycle1 Period1=\"9\"/>"
                                    "</Ind0></SetupIndikatorFile>");
    IndicatorSettingsFile file;
    ASSERT_EQ(file.load(path()), Status::Loaded);
    const IndDataListVector lists = file.lists(Reader::Chart);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->GetItem(0)->Period1(), 14);
    EXPECT_TRUE(lists[0]->GetItem(0)->Active());
    EXPECT_EQ(lists[0]->GetItem(1)->Period1(), 9);
    // Serves as the reference for periods 2 to 9, so the test does not repeat their built-in
    // values.
    const TIndDataList fresh;
    for (int p = 2; p < TIndDataList::PeriodCount; ++p) {
        const TIndData &read = *lists[0]->GetItem(p);
        EXPECT_FALSE(read.Active()) << p;
        EXPECT_EQ(read.Period1(), fresh.GetItem(p)->Period1());
        EXPECT_EQ(read.UpColor(), fresh.GetItem(p)->UpColor());
    }
    EXPECT_TRUE(file.periodElement(0, 7).isNull()) << "a daily chart finds no settings to show";
}

} // namespace
