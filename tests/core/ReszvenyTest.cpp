/*
 * Checks TReszveny, which joins an instrument record with its bars, x values and drawing settings.
 * The XML tests send attributes through FromXML, which looks the instrument up in an
 * InstrumentsById, and ToXML writes the settings back to a node. The other tests load defaults
 * through the shared GlobalIni, append one object to another with Assign, and regroup daily bars
 * with AggregateWeeksMonths.
 */
#include "core/Reszveny.h"

#include "core/BarAggregation.h"
#include "core/InstrumentsById.h"
#include "core/ListIndexError.h"
#include "core/QvIniFile.h"
#include "platform/DayNumber.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TInstData instrument(int id, const QString &name)
{
    TInstData d;
    d.Id = id;
    d.Name = name;
    d.Code = name.left(3).toUpper();
    return d;
}

class ReszvenyXml : public testing::Test
{
protected:
    ReszvenyXml()
    {
        // The largest id, 14, makes 15 slots with gaps such as 7, and the name OTP occurs twice,
        // so a search by name has to choose between 5 and 14.
        TInstrumentList list;
        list.Add(instrument(1, QStringLiteral("BUX")));
        list.Add(instrument(5, QStringLiteral("OTP")));
        list.Add(instrument(12, QStringLiteral("MOL")));
        list.Add(instrument(14, QStringLiteral("OTP")));
        instruments.AssignById(list);
        root = doc.createDocumentElement(QStringLiteral("MainChart"));
    }

    // Builds one node per call under the shared root and reads it into a new object. What FromXML
    // throws passes through to the caller.
    TReszveny read(const QList<QPair<QString, QString>> &attributes)
    {
        XmlNode node = root.appendChild(QStringLiteral("Reszveny"));
        for (const auto &a : attributes)
            node.setAttribute(a.first, a.second);
        TReszveny r;
        r.FromXML(node, instruments);
        return r;
    }

    InstrumentsById instruments;
    XmlDocument doc;
    XmlNode root;
};

TEST_F(ReszvenyXml, NevIsAnIdOrAName)
{
    // A number is taken as an id, other text as a name, whose first match wins. An unknown or
    // absent Nev falls back to instrument 1.
    EXPECT_EQ(read({{"Nev", "12"}}).InstData.Name, u"MOL");
    EXPECT_EQ(read({{"Nev", "OTP"}}).InstData.Id, 5);
    EXPECT_EQ(read({{"Nev", "Nincs ilyen"}}).InstData.Id, 1);
    EXPECT_EQ(read({}).InstData.Id, 1);
}

TEST_F(ReszvenyXml, GapTakesNameAttributeAndIdOutsideRaises)
{
    // Slot 7 exists but is empty, so the record keeps id 0 and shows the name saved in the
    // attribute.
    const TReszveny gap = read({{"Nev", "7"}, {"Name", "Régi név"}});
    EXPECT_EQ(gap.InstData.Id, 0);
    EXPECT_EQ(gap.InstData.Name, u"Régi név");
    // With 15 slots the valid ids end at 14, so 15 is the first to raise.
    for (const char *nev : {"15", "-1", "2147483647"}) {
        try {
            read({{"Nev", nev}});
            FAIL() << nev;
        } catch (const ListIndexError &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("List index out of bounds (%1)").arg(QString::fromUtf8(nev)));
        }
    }
}

TEST_F(ReszvenyXml, MissingAttributesGiveDefaults)
{
    // A width that is not a number counts as missing and gives the default 1.
    const TReszveny r = read({{"Nev", "1"}, {"LineDiagWidth", "x"}});
    const std::vector<int> colours{r.LineDiagColor,
                                   r.LineDiagWidth,
                                   r.CandleDiagUpColor,
                                   r.CandleDiagDownColor,
                                   r.CandleDiagBorderColor,
                                   r.AdvCandleDiagUpColor,
                                   r.AdvCandleDiagDownColor,
                                   r.AdvCandleDiagBorderColor1,
                                   r.AdvCandleDiagBorderColor2,
                                   r.BarDiagUpColor,
                                   r.BarDiagDownColor};
    EXPECT_EQ(colours, (std::vector<int>{255, 1, 0xFFFFFF, 0, 0, 0x8800, 238, 0x8800, 238, 0, 0}));
    EXPECT_EQ(r.SeriesType, 1);
}

TEST_F(ReszvenyXml, WrittenInOrderAndReadBack)
{
    TReszveny r;
    r.InstData = instrument(12, QStringLiteral("MOL"));
    r.SeriesType = 3;
    r.LineDiagColor = 0x123456;
    r.LineDiagWidth = 2;
    r.AdvCandleDiagBorderColor2 = 7;
    r.BarDiagDownColor = 9;
    const XmlNode node = r.ToXML(root);
    QStringList names;
    for (const auto &a : node.attributes())
        names << a.first;
    EXPECT_EQ(names,
              (QStringList{"SeriesType", "Nev", "Name", "LineDiagColor", "LineDiagWidth", "CandleDiagUpColor",
                           "CandleDiagDownColor", "CandleDiagBorderColor", "AdvCandleDiagUpColor",
                           "AdvCandleDiagDownColor", "AdvCandleDiagBorderColor1", "AdvCandleDiagBorderColor2",
                           "BarDiagUpColor", "BarDiagDownColor"}));
    EXPECT_EQ(node.attribute(QStringLiteral("Nev")), u"12");
    TReszveny back;
    back.FromXML(node, instruments);
    EXPECT_EQ(back.InstData.Name, u"MOL");
    EXPECT_EQ(back.SeriesType, 3);
    EXPECT_EQ(back.LineDiagColor, 0x123456);
    EXPECT_EQ(back.LineDiagWidth, 2);
    EXPECT_EQ(back.AdvCandleDiagBorderColor2, 7);
    EXPECT_EQ(back.BarDiagDownColor, 9);
}

TEST(Reszveny, NewInstrumentAndIniDefaults)
{
    TReszveny r;
    EXPECT_EQ(r.SeriesType, 1);
    EXPECT_FALSE(r.Loaded);
    EXPECT_EQ(r.TradePos, 0);

    QDir().mkpath(QFileInfo(TQvIniFile::defaultFileName()).path());
    TQvIniFile ini;
    TQvIniFile *const previous = GlobalIni;
    GlobalIni = &ini;
    // The guard is declared after ini and so runs before ini is destroyed: GlobalIni is not left
    // pointing at a dead local, and the ChartCont section does not reach later tests.
    const auto restore = qScopeGuard([&ini, previous] {
        ini.eraseSection(QStringLiteral("ChartCont"));
        GlobalIni = previous;
    });
    r.LoadIniSettings();
    EXPECT_EQ(r.LineDiagColor, 255);
    EXPECT_EQ(r.CandleDiagUpColor, 0xFFFFFF);
    EXPECT_EQ(r.AdvCandleDiagDownColor, 238);
    EXPECT_EQ(r.SeriesType, 1);
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("ChartCont"), QStringLiteral("DiagView"), 0));
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("ChartCont"), QStringLiteral("BarDiagUpColor"), 0x00FF00));
    // The second load replaces the first. A stored DiagView of 0 counts as a value and does not
    // fall back to 1.
    r.LoadIniSettings();
    EXPECT_EQ(r.SeriesType, 0);
    EXPECT_EQ(r.BarDiagUpColor, 0x00FF00);
}

TEST(Reszveny, AssignAppendsBarsAndCopiesSomeColours)
{
    TReszveny source;
    source.InstData = instrument(5, QStringLiteral("OTP"));
    source.Count = 10;
    source.LoadedCount = 2;
    source.SeriesCount = 1;
    source.DataList.AddData({.Date = 40546, .Low = 1, .High = 1, .Open = 1, .Close = 1, .Volume = 1});
    source.DataList.AddData({.Date = 40547, .Low = 2, .High = 2, .Open = 2, .Close = 2, .Volume = 2});
    source.XValueList.addRange(8, 2);
    source.SetLastBar({.Date = 40547.5, .Low = 1.5, .High = 2.5, .Open = 2, .Close = 2.25, .Volume = 7});
    source.CandleDiagBorderColor = 4;
    source.AdvCandleDiagUpColor = 5;
    source.PrevCount = 9;

    // The target starts with one bar and one x value. Assign appends, so two more bars make three,
    // and the x values 8 and 9 from addRange(8, 2) follow the 0.
    TReszveny target;
    target.DataList.AddData({.Date = 1});
    target.XValueList.AddValue(0);
    target.Assign(source);
    ASSERT_EQ(target.DataList.count(), 3);
    EXPECT_EQ(target.DataList.GetDate(0), 1);
    EXPECT_EQ(target.DataList.GetDate(2), 40547);
    EXPECT_EQ(target.XValueList.GetValue(2), 9);
    EXPECT_EQ(target.InstData.Name, u"OTP");
    EXPECT_EQ(target.Count, 10);
    EXPECT_EQ(target.LastDate, 40547.5);
    EXPECT_EQ(target.LastOpen, 2);
    EXPECT_EQ(target.LastLow, 1.5);
    EXPECT_EQ(target.LastHigh, 2.5);
    EXPECT_EQ(target.LastClose, 2.25);
    EXPECT_EQ(target.LastVolume, 7);
    EXPECT_EQ(target.CandleDiagBorderColor, 4);
    // These two keep the target's 0 although the source holds 5 and 9: Assign copies only part of
    // the fields.
    EXPECT_EQ(target.AdvCandleDiagUpColor, 0);
    EXPECT_EQ(target.PrevCount, 0);
}

TEST(Reszveny, WeeklyRegroupingRenumbersBelowCount)
{
    TReszveny r;
    // 3 January 2011 is a Monday, so ten weekdays fill two whole weeks of five bars each.
    for (QDate d(2011, 1, 3); r.DataList.count() < 10; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            r.DataList.AddData(
                {.Date = DayNumber::fromDate(d), .Low = 1, .High = 1, .Open = 1, .Close = 1, .Volume = 1});
    r.LoadedCount = 10;
    r.SeriesCount = 4;
    r.Count = 300;
    r.XValueList.addRange(290, 10);
    AggregateWeeksMonths(r, 8);
    EXPECT_EQ(r.LoadedCount, 2);
    EXPECT_EQ(r.SeriesCount, 1);
    ASSERT_EQ(r.XValueList.count(), 2);
    // The daily bars stood at 290 to 299. The two weekly ones are renumbered to end at Count - 1 =
    // 299 as well, and the last one sums five volumes of 1.
    EXPECT_EQ(r.XValueList.GetValue(0), 298);
    EXPECT_EQ(r.XValueList.GetValue(1), 299);
    EXPECT_EQ(r.DataList.GetVolume(1), 5);
}

} // namespace
