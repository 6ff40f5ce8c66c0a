/*
 * Pins down how an indicator's settings record signals changes, loads in bulk, goes to XML and
 * back, and is copied between lists. A record announces its setter calls through OnChange, while
 * Init and FromXML write its fields silently. A list holds ten records, one per period, and adds
 * the indicator's kind, an Index and an optional XML element kept for the chart. The tests watch
 * the records with QSignalSpy, so no chart or window takes part. Expected XML is spelled out
 * literally, which makes the stored format part of what is checked.
 */
#include "charts/IndData.h"

#include "core/ListIndexError.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(IndDataTest, EverySetterAnnouncesEvenAnUnchangedValue)
{
    // Several arguments repeat what a new record already holds, such as colour 255 and Proportion
    // 0.0, so a setter that skipped the signal for an equal value would bring the count below 11.
    TIndData record;
    QSignalSpy spy(&record, &TIndData::OnChange);
    const std::function<void()> setters[] = {
        [&] { record.SetWidth(1); },         [&] { record.SetPeriod1(1); },
        [&] { record.SetPeriod2(1.0); },     [&] { record.SetPeriod3(1); },
        [&] { record.SetSeriesColor(255); }, [&] { record.SetUpColor(0x8000); },
        [&] { record.SetDownColor(255); },   [&] { record.SetMVAVisible(false); },
        [&] { record.SetActive(false); },    [&] { record.SetMVASeriesType(0); },
        [&] { record.SetProportion(0.0); },
    };
    for (const auto &set : setters)
        set();
    ASSERT_EQ(spy.count(), 11);
    EXPECT_EQ(spy.at(0).at(0).value<TIndData *>(), &record);
}

TEST(IndDataTest, InitAndFromXmlAreSilent)
{
    TIndData record;
    // Set before the spy exists so that these two signals are not counted, and to non-default
    // values so that an Init that reset them would show.
    record.SetActive(true);
    record.SetProportion(0.2);
    QSignalSpy spy(&record, &TIndData::OnChange);
    // The second argument lands in Period3 and the third in Period2: 14, 3, 5.0 gives Period1 14,
    // Period3 3 and Period2 5.0.
    record.Init(14, 3, 5.0, 0xFF0000, 32768, 128, true, 2, 1);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(record.Period1(), 14);
    EXPECT_EQ(record.Period3(), 3);
    EXPECT_EQ(record.Period2(), 5.0);
    EXPECT_EQ(record.SeriesColor(), 0xFF0000);
    EXPECT_EQ(record.UpColor(), 32768);
    EXPECT_EQ(record.DownColor(), 128);
    EXPECT_TRUE(record.MVAVisible());
    EXPECT_EQ(record.Width(), 2);
    EXPECT_EQ(record.MVASeriesType(), 1);
    EXPECT_TRUE(record.Active()) << "Init leaves Active";
    EXPECT_EQ(record.Proportion(), 0.2) << "Init leaves Proportion";

    XmlDocument doc;
    record.FromXML(doc.createDocumentElement("IndData0"));
    EXPECT_EQ(spy.count(), 0);
}

TEST(IndDataTest, MissingAttributesReadColoursAsOne)
{
    XmlDocument doc;
    TIndData record;
    // Active starts true, so the false expected below has to come from the read, which takes a
    // missing attribute as false.
    record.SetActive(true);
    record.FromXML(doc.createDocumentElement("IndData3"));
    EXPECT_EQ(record.Width(), 1);
    EXPECT_EQ(record.Period1(), 1);
    EXPECT_EQ(record.Period2(), 1.0);
    EXPECT_EQ(record.Period3(), 1);
    EXPECT_EQ(record.SeriesColor(), 1);
    EXPECT_EQ(record.UpColor(), 1);
    EXPECT_EQ(record.DownColor(), 1);
    EXPECT_FALSE(record.MVAVisible());
    EXPECT_FALSE(record.Active());
    EXPECT_EQ(record.MVASeriesType(), 0);
}

TEST(IndDataTest, NewListHasNoKindAndTenInactiveRecords)
{
    TIndDataList list;
    EXPECT_EQ(list.IndSeriesType, isNone);
    EXPECT_EQ(list.IndChartType, icNone);
    EXPECT_EQ(list.Index, -1);
    EXPECT_TRUE(list.XmlNode().isNull());
    for (int p = 0; p < TIndDataList::PeriodCount; ++p) {
        const TIndData &record = *list.GetItem(p);
        EXPECT_FALSE(record.Active());
        EXPECT_EQ(record.SeriesColor(), 255);
        EXPECT_EQ(record.UpColor(), 0x8000);
        EXPECT_EQ(record.Proportion(), 0.0);
    }
    // 10 and -1 are the nearest indexes outside 0 to 9, one on each side.
    EXPECT_THROW(list.GetItem(10), ListIndexError);
    EXPECT_THROW(list.GetItem(-1), ListIndexError);
}

TEST(IndDataTest, ListWritesItsElementAndReadsItBack)
{
    TIndDataList list;
    list.IndChartType = icRSI;
    TIndData &daily = *list.GetItem(7);
    daily.Init(14, 0, 5.5, 0x00FF00, 1, 2, true, 3, 2);
    daily.SetActive(true);
    daily.SetProportion(0.3);

    XmlDocument doc;
    XmlNode lists = doc.createDocumentElement("IndDataLists");
    // The 1 becomes the Index attribute although the list's own Index is still -1, and the 4
    // becomes the suffix of the element name.
    XmlNode node = list.ToXML(lists, 1, 4);
    EXPECT_EQ(node.name(), QStringLiteral("CIndDataList4"));
    using Attrs = QList<QPair<QString, QString>>;
    EXPECT_EQ(node.attributes(), (Attrs{{"IndSeriesType", "0"}, {"IndChartType", "2"}, {"Index", "1"}}));
    const QList<XmlNode> records = node.childElements();
    ASSERT_EQ(records.size(), 10);
    EXPECT_EQ(records[0].name(), QStringLiteral("IndData0"));
    // Period2 is written with a decimal comma, true as -1 and colours in decimal, so 0x00FF00
    // becomes 65280. Proportion has no attribute, which is why the 0.3 set above reads back as
    // 0.0.
    EXPECT_EQ(records[7].attributes(), (Attrs{{"Width", "3"},
                                              {"Period1", "14"},
                                              {"Period2", "5,5"},
                                              {"Period3", "0"},
                                              {"SeriesColor", "65280"},
                                              {"UpColor", "1"},
                                              {"DownColor", "2"},
                                              {"MVAVisible", "-1"},
                                              {"Active", "-1"},
                                              {"MVASeriesType", "2"}}));

    TIndDataList back;
    back.FromXML(node);
    EXPECT_EQ(back.IndChartType, icRSI);
    EXPECT_EQ(back.Index, 1);
    const TIndData &read = *back.GetItem(7);
    EXPECT_EQ(read.Period1(), 14);
    EXPECT_EQ(read.Period2(), 5.5);
    EXPECT_EQ(read.SeriesColor(), 0x00FF00);
    EXPECT_TRUE(read.MVAVisible());
    EXPECT_TRUE(read.Active());
    EXPECT_EQ(read.MVASeriesType(), 2);
    EXPECT_EQ(read.Proportion(), 0.0) << "Proportion is the sub-chart's, not the record's";
    EXPECT_FALSE(back.GetItem(6)->Active());
    EXPECT_TRUE(back.XmlNode().isNull());
}

TEST(IndDataTest, ListReadsByPositionAndKeepsTheChartElement)
{
    XmlDocument doc;
    XmlNode node = doc.createDocumentElement("Anything");
    // The child names match no record name, so the tenth child, X9, can fill record 9 with 9 + 20
    // = 29 only by its position.
    for (int p = 0; p < 10; ++p)
        node.appendChild(QStringLiteral("X%1").arg(p)).setAttribute("Period1", QString::number(p + 20));
    node.appendChild("IndChart").setAttribute("Proportion", "0,25");

    TIndDataList list;
    list.FromXML(node);
    EXPECT_EQ(list.IndSeriesType, isNone);
    EXPECT_EQ(list.IndChartType, icNone);
    EXPECT_EQ(list.Index, -1);
    EXPECT_EQ(list.GetItem(9)->Period1(), 29);
    doc.clear();
    ASSERT_FALSE(list.XmlNode().isNull()) << "the element outlives its document";
    EXPECT_EQ(list.XmlNode().name(), QStringLiteral("IndChart"));
    EXPECT_EQ(list.XmlNode().attribute("Proportion"), QStringLiteral("0,25"));

    // A second read into the same list: its one child replaces record 0, record 9 keeps 29 from
    // the first read, and the chart element is dropped because this node has none.
    XmlNode shortNode = doc.createDocumentElement("CIndDataList0");
    shortNode.appendChild("IndData0").setAttribute("Period1", "3");
    list.FromXML(shortNode);
    EXPECT_EQ(list.GetItem(0)->Period1(), 3);
    EXPECT_EQ(list.GetItem(9)->Period1(), 29) << "periods without a child stay as they were";
    EXPECT_TRUE(list.XmlNode().isNull());
}

TEST(IndDataTest, AssignCopiesThroughTheSettersButNotProportionNorLinks)
{
    TIndDataList source;
    source.IndSeriesType = isBoll;
    source.Index = 3;
    for (int p = 0; p < TIndDataList::PeriodCount; ++p) {
        source.GetItem(p)->Init(20 + p, 0, 2.0, 0xFF0000, 1, 2, false, 2, 3);
        source.GetItem(p)->SetActive(p % 2 == 0);
        source.GetItem(p)->SetProportion(0.5);
    }
    TIndDataList target;
    // Record 1 is inactive in the source, so Assign must also switch a record off.
    target.GetItem(1)->SetActive(true);
    target.GetItem(4)->SetProportion(0.1);
    QSignalSpy spy(target.GetItem(4), &TIndData::OnChange);

    target.Assign(source);
    // Ten signals for one record: the eleven setters less SetProportion. A listener therefore runs
    // ten times per Assign and sees a partly copied record until the last one.
    EXPECT_EQ(spy.count(), 10);
    EXPECT_EQ(target.IndSeriesType, isBoll);
    EXPECT_EQ(target.Index, -1);
    for (int p = 0; p < TIndDataList::PeriodCount; ++p) {
        EXPECT_EQ(target.GetItem(p)->Active(), p % 2 == 0) << p;
        EXPECT_EQ(target.GetItem(p)->Period1(), 20 + p);
        EXPECT_EQ(target.GetItem(p)->MVASeriesType(), 3);
    }
    EXPECT_EQ(target.GetItem(4)->Proportion(), 0.1);
    EXPECT_EQ(target.GetItem(5)->Proportion(), 0.0);
}

} // namespace
