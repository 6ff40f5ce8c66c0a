/*
 * Checks that chart settings and indicator lists survive being written to XML and read back, and
 * what they fall back to when a value, an attribute or a whole file is absent or unusable. The
 * settings tests work on documents in memory, except one that goes through the ini file and the
 * shared GlobalIni pointer. The indicator tests share a temporary directory: a setup file is
 * loaded into IndicatorSettingsFile first, and IndicatorLists then builds itself from that object.
 * The round trip goes from the built-in set through a document into a second IndicatorLists.
 */
#include "charts/ChartContainerSettings.h"
#include "charts/IndicatorLists.h"
#include "core/ListIndexError.h"
#include "core/QvIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList attributeNames(const XmlNode &node)
{
    QStringList names;
    for (const auto &attribute : node.attributes())
        names << attribute.first;
    return names;
}

TEST(ChartContainerSettingsTest, WritesItsAttributesInOrderAndReadsThemBack)
{
    ChartContainerSettings settings;
    // Period, factor, grid and visibility values differ from what a bare element reads, so a
    // reader that ignored them would fail below.
    settings.MaxOffsFactor = 0.25;
    settings.AxisColor = 0x112233;
    settings.GridColor = 0x445566;
    settings.GridVisible = false;
    settings.VertLineID = 4;
    settings.Period = 8;
    settings.InfoPanelVisible = false;

    XmlDocument doc;
    const XmlNode node = settings.writeXml(doc.createDocumentElement("View"));
    EXPECT_EQ(node.name(), QStringLiteral("ChartContainer"));
    // The list comparison fixes the order as well as the names; the field InfoPanelVisible is
    // stored as InfoShapeVisible.
    EXPECT_EQ(attributeNames(node), QStringList({"MaxOffsFactor", "AxisColor", "GridColor", "GridVisible",
                                                 "VertLineID", "Period", "InfoShapeVisible"}));
    // Fractions are stored with a decimal comma, whatever C++ prints by default.
    EXPECT_EQ(node.attribute("MaxOffsFactor"), QStringLiteral("0,25"));
    EXPECT_EQ(node.attribute("GridVisible"), QStringLiteral("0"));

    ChartContainerSettings back;
    back.readXml(node);
    EXPECT_DOUBLE_EQ(back.MaxOffsFactor, 0.25);
    EXPECT_EQ(back.AxisColor, 0x112233);
    EXPECT_EQ(back.GridColor, 0x445566);
    EXPECT_FALSE(back.GridVisible);
    EXPECT_EQ(back.VertLineID, 4);
    EXPECT_EQ(back.Period, 8);
    EXPECT_FALSE(back.InfoPanelVisible);
}

TEST(ChartContainerSettingsTest, BareElementReadsTheOlderDefaults)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadFromBytes("<ChartContainer/>"));
    ChartContainerSettings settings;
    settings.readXml(doc.documentElement());
    EXPECT_EQ(settings.Period, 7);
    EXPECT_DOUBLE_EQ(settings.MaxOffsFactor, 0.15);
    EXPECT_EQ(settings.VertLineID, -1);
    // An element without the attribute gives 0xC0C0C0, while the settings file without the key
    // gives 0xDFDFDF; the two sets of defaults are separate.
    EXPECT_EQ(settings.GridColor, 0xC0C0C0);
    EXPECT_TRUE(settings.GridVisible);
    EXPECT_TRUE(settings.InfoPanelVisible);

    EXPECT_THROW(ChartContainerSettings::childAt(doc.documentElement(), 1), ListIndexError);
}

TEST(ChartContainerSettingsTest, FreeSpaceOutsideTheChartsWidthIsNotTaken)
{
    // Both ends of 0..1 are accepted. Anything else is replaced by 0.15, not clamped: 1,5 does not
    // become 1.
    const QList<QPair<const char *, double>> cases = {
        {"0", 0},        {"0,3", 0.3},        {"1", 1}, {"1,5", 0.15}, {"-0,1", 0.15},
        {"1e308", 0.15}, {"2147483647", 0.15}};
    for (const auto &[text, factor] : cases) {
        XmlDocument doc;
        XmlNode node = doc.createDocumentElement("ChartContainer");
        node.setAttribute("MaxOffsFactor", QLatin1String(text));
        ChartContainerSettings settings;
        settings.readXml(node);
        EXPECT_DOUBLE_EQ(settings.MaxOffsFactor, factor) << text;
    }
}

TEST(ChartContainerSettingsTest, LookFromTheSettingsFile)
{
    QDir().mkpath(QFileInfo(TQvIniFile::defaultFileName()).path());
    // A file left by an earlier run would supply keys, and the first loadIni must find none.
    QFile::remove(TQvIniFile::defaultFileName());
    TQvIniFile ini;
    GlobalIni = &ini;
    ChartContainerSettings settings;
    // Preset values unlike the defaults show that loadIni overwrites a field even when its key is
    // missing.
    settings.MaxOffsFactor = 0.5;
    settings.GridColor = 1;
    settings.loadIni();
    EXPECT_DOUBLE_EQ(settings.MaxOffsFactor, 0.15);
    EXPECT_EQ(settings.GridColor, 0xDFDFDF);
    EXPECT_TRUE(settings.InfoPanelVisible);

    ini.writeInteger("ChartCont", "AxisColor", 255);
    ini.writeBool("ChartCont", "InfoShapeVisible", false);
    ini.writeFloat("ChartCont", "MaxOffsFactor", 0.3);
    settings.loadIni();
    EXPECT_EQ(settings.AxisColor, 255);
    EXPECT_FALSE(settings.InfoPanelVisible);
    EXPECT_DOUBLE_EQ(settings.MaxOffsFactor, 0.3);
    // The pointer refers to a local object, so it is cleared before that object goes out of scope.
    GlobalIni = nullptr;
    QFile::remove(TQvIniFile::defaultFileName());
}

class IndicatorListsTest : public ::testing::Test
{
protected:
    // Returns the path to load; the local QFile closes on return, so the text is on disk before
    // the caller reads it.
    QString writeFile(const QByteArray &text)
    {
        const QString path = m_dir.filePath("SetupIndikator.xml");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(IndicatorListsTest, WithoutAFileTheBuiltInSetShowsNothing)
{
    IndicatorSettingsFile file;
    file.load(m_dir.filePath("SetupIndikator.xml"));
    IndicatorLists lists;
    lists.loadDefaults(file);
    ASSERT_EQ(lists.count(), 25);
    EXPECT_EQ(lists.at(0)->IndSeriesType, isMVA);
    EXPECT_EQ(lists.at(6)->IndSeriesType, isLL);
    EXPECT_EQ(lists.at(7)->IndChartType, icForg);
    EXPECT_EQ(lists.at(24)->IndChartType, icMACDWeight);
    for (int p = 0; p < 10; ++p)
        EXPECT_TRUE(lists.activeIn(p).empty());
}

TEST_F(IndicatorListsTest, BrokenFileGivesTheBuiltInSet)
{
    IndicatorSettingsFile file;
    file.load(writeFile("<SetupIndikatorFile><Ind0 IndChartType=\"2\">"));
    ASSERT_EQ(file.status(), IndicatorSettingsFile::Status::Broken);
    IndicatorLists lists;
    lists.loadDefaults(file);
    EXPECT_EQ(lists.count(), 25);
}

TEST_F(IndicatorListsTest, FileDecidesWhatShowsInEachPeriod)
{
    QByteArray cycles;
    for (int p = 0; p < 10; ++p)
        cycles +=
            QStringLiteral("<Cycle%1 Period1=\"14\" Active=\"%2\"/>").arg(p).arg(p == 7 ? -1 : 0).toLatin1();
    IndicatorSettingsFile file;
    file.load(
        writeFile("<SetupIndikatorFile><Ind0 IndSeriesType=\"1\"><Cycle0/></Ind0><Ind1 IndChartType=\"2\">" +
                  cycles + "</Ind1></SetupIndikatorFile>"));
    IndicatorLists lists;
    lists.loadDefaults(file);
    ASSERT_EQ(lists.count(), 2);
    ASSERT_EQ(lists.activeIn(7).size(), 1u);
    EXPECT_EQ(lists.activeIn(7)[0], lists.at(1));
    EXPECT_TRUE(lists.activeIn(8).empty());
    EXPECT_EQ(lists.at(1)->GetItem(3)->Period1(), 14);
    EXPECT_EQ(lists.at(0)->GetItem(9)->Period1(), 1) << "a short indicator keeps new values";
}

TEST_F(IndicatorListsTest, ListsRoundTripWithTheirSubChartPlaces)
{
    IndicatorLists lists;
    lists.buildDefaultSet();
    lists.at(8)->GetItem(7)->SetActive(true);
    lists.at(9)->GetItem(7)->SetActive(true);
    XmlDocument doc;
    const std::vector<XmlNode> written =
        lists.toXML(doc.createDocumentElement("ChartContainer"), [&](const TIndDataList &list) {
            return &list == lists.at(8) ? 1 : &list == lists.at(9) ? 0 : -1;
        });
    ASSERT_EQ(written.size(), 25u);
    // The vector is const, so a copy of the node handle is used; the child still lands in the
    // document, as the Proportion read back below shows.
    XmlNode(written[9]).appendChild("IndChart").setAttribute("Proportion", "0,2");
    const XmlNode element = doc.documentElement().firstChild("IndDataLists");
    EXPECT_EQ(element.childElements().size(), 25);
    EXPECT_EQ(written[8].name(), QStringLiteral("CIndDataList8"));
    EXPECT_EQ(written[8].attribute("Index"), QStringLiteral("1"));

    IndicatorLists back;
    back.fromXML(element);
    ASSERT_EQ(back.count(), 25);
    EXPECT_EQ(back.at(8)->Index, 1);
    EXPECT_EQ(back.at(9)->Index, 0);
    EXPECT_EQ(back.at(0)->Index, -1);
    EXPECT_EQ(back.at(9)->XmlNode().attribute("Proportion"), QStringLiteral("0,2"));
    // The result follows list order, not Index: list 8 comes first although its place is 1.
    EXPECT_EQ(back.activeIn(7), (std::vector<TIndDataList *>{back.at(8), back.at(9)}));
}

} // namespace
