/*
 * Runs short XML texts through XmlDocument and ReadVedazuvLayout and checks the sheets, windows
 * and settings that come out. The parse and the reading happen in one helper's constructor,
 * against a small instrument table, and the tests then look into the optionals and variants of the
 * result. Two depths of failure are told apart: a bad setting ends the settings of its own window,
 * while a missing placement value ends the whole reading and sets Failed(). In both cases what was
 * read earlier is kept.
 */
#include "marketwindows/VedazuvLayout.h"

#include "MarketFixture.h"

#include <gtest/gtest.h>

namespace {

// Id 4 is left out and one name holds a space, so the tests can look up by id, by plain name and
// by a name of two words.
InstrumentsById sampleTable()
{
    TInstrumentList list;
    list.Add(Instrument(1, QStringLiteral("BUX"), 0));
    list.Add(Instrument(2, QStringLiteral("OTP")));
    list.Add(Instrument(3, QStringLiteral("MOL")));
    list.Add(Instrument(5, QStringLiteral("RICHTER GEDEON")));
    InstrumentsById table;
    table.AssignById(list);
    return table;
}

struct ReadLayout
{
    XmlDocument doc;
    VedazuvLayout layout;

    explicit ReadLayout(const char *text)
    {
        // ASSERT_TRUE returns from its function and cannot be used in a constructor, so a text
        // that does not parse is only recorded here and the reading still runs.
        EXPECT_TRUE(doc.loadFromBytes(QByteArray(text)));
        layout = ReadVedazuvLayout(doc.documentElement(), sampleTable());
    }
};

QList<int> idsOf(const TInstrumentList &list)
{
    QList<int> ids;
    for (const TInstData &record : list)
        ids << record.Id;
    return ids;
}

// The complete placement of a window. An element without all four of these values ends the
// reading, so each test that is not about placement pastes this in.
constexpr const char *Placement = R"(FormTop="10" FormLeft="20" FormHeight="300" FormWidth="400")";

} // namespace

TEST(VedazuvLayout, SheetsHoldTheirKnownWindowsInOrder)
{
    const QByteArray text =
        QByteArray(R"(<Layout><Sheet PageCaption="Első"/><Sheet PageCaption="Második">)") + "<Kötéslista " +
        Placement + "/><Hírek " + Placement + "/><Ajánlat " + Placement + "/><Grafikon " + Placement +
        "/><Vedazuv " + Placement + "/></Sheet></Layout>";
    const ReadLayout read(text.constData());
    ASSERT_FALSE(read.layout.Failed());
    ASSERT_EQ(read.layout.Sheets.size(), 2u);
    EXPECT_EQ(read.layout.Sheets[0].Caption, u"Első");
    EXPECT_TRUE(read.layout.Sheets[0].Windows.empty());
    QList<int> types;
    for (const LayoutWindow &window : read.layout.Sheets[1].Windows)
        types << window.FormType;
    // Five elements give four windows: Hírek is passed over without a failure, and the rest keep
    // the order of the text, not that of their type numbers.
    EXPECT_EQ(types, QList<int>({1, 4, 3, 2}));
    const LayoutWindow &first = read.layout.Sheets[1].Windows[0];
    EXPECT_EQ(first.Element, u"Kötéslista");
    EXPECT_EQ((QList<int>{*first.Top, *first.Left, *first.Height, *first.Width}),
              QList<int>({10, 20, 300, 400}));
}

TEST(VedazuvLayout, InstEntriesAreIdsNamesOrIdOne)
{
    struct Case
    {
        const char *inst;
        QList<int> ids;
    };
    // "2 3" is split into two ids and MOL resolves to 3, so the same instrument may appear twice.
    // RICHTER GEDEON is matched whole in spite of its space. A name that is not in the table
    // becomes id 1, an empty value adds nothing, and blanks around an id are ignored.
    const Case cases[] = {
        {R"(<Inst a="2 3" b="MOL"/>)", {2, 3, 3}},
        {R"(<Inst a="RICHTER GEDEON"/>)", {5}},
        {R"(<Inst a="NINCS"/>)", {1}},
        {R"(<Inst a="" b="  2  "/>)", {2}},
        {"", {}},
    };
    for (const Case &test : cases) {
        const QByteArray text = QByteArray("<L><S PageCaption=\"x\"><Kötéslista ") + Placement +
                                R"( UpColor="1" DownColor="2" UnColor="3" Verzio="1" Rend="0">)" + test.inst +
                                "</Kötéslista></S></L>";
        const ReadLayout read(text.constData());
        // std::get throws when the window holds another kind of settings, so this also checks that
        // the element was read as a trade list.
        const auto &list = std::get<LayoutTradeList>(read.layout.Sheets[0].Windows[0].Settings);
        // Without an Inst element the list is present but empty, which differs from the unset list
        // of a failed reading.
        ASSERT_TRUE(list.Instruments) << test.inst;
        EXPECT_EQ(idsOf(*list.Instruments), test.ids) << test.inst;
        EXPECT_EQ(list.View, 1);
    }
}

TEST(VedazuvLayout, AFailingSettingEndsThatWindowsSettingsOnly)
{
    // No "UpColor": nothing after the instruments is read. An id beyond the table ends the settings at once.
    const QByteArray text =
        QByteArray("<L><S PageCaption=\"x\"><Kötéslista ") + Placement +
        R"( DownColor="2" GridLines="1" Rend="1" FontSize="12"><Inst a="2"/></Kötéslista>)" + "<Vedazuv " +
        Placement + R"( UpColor="$FF"><Inst a="99"/></Vedazuv>)" + "<Ajánlat " + Placement +
        R"( RvNev="OTP" Color="255" FontSize="9" GridLines="0" Column0Width="40"/>)" + "</S></L>";
    const ReadLayout read(text.constData());
    ASSERT_FALSE(read.layout.Failed());
    const auto &windows = read.layout.Sheets[0].Windows;
    const auto &list = std::get<LayoutTradeList>(windows[0].Settings);
    EXPECT_EQ(idsOf(*list.Instruments), QList<int>({2}));
    // DownColor, GridLines, Rend and FontSize are all in the text, yet they stay unset because the
    // missing UpColor comes before them.
    EXPECT_FALSE(list.UpColor || list.DownColor || list.GridLines || list.Sort || list.FontSize);
    const auto &board = std::get<LayoutQuoteBoard>(windows[1].Settings);
    // Id 99 is not replaced by id 1 as an unknown name is. It leaves even the instrument list
    // unset.
    EXPECT_FALSE(board.Instruments || board.UpColor);
    const auto &book = std::get<LayoutOrderBook>(windows[2].Settings);
    EXPECT_EQ(book.Instrument->Id, 2);
    EXPECT_EQ(book.Color, 255u);
    // An unset optional does not equal false, so this passes only if GridLines was really read as
    // 0.
    EXPECT_EQ(book.GridLines, false);
    EXPECT_EQ(book.ColumnWidths, std::vector<int>({40}));
}

TEST(VedazuvLayout, SmallChartOptionalAttributes)
{
    const QByteArray base = QByteArray("<L><S PageCaption=\"x\"><Grafikon ") + Placement +
                            R"( RvNev="MOL" BottomAxisAuto="0" ChartColor="1" GridWidth="2" GridColor="3")" +
                            R"( IntraForgColor="4" IntraGrafColor="5" IntraGrafPenWidth="6")";
    // The chart is returned by value, since the layout it is taken from goes away with read at the
    // end of the lambda.
    const auto chartOf = [](const QByteArray &text) {
        const ReadLayout read(text.constData());
        return std::get<LayoutSmallChart>(read.layout.Sheets[0].Windows[0].Settings);
    };
    // With no optional attribute present the reading still gets through the required ones, down to
    // IntraGrafPenWidth.
    const LayoutSmallChart plain = chartOf(base + "/></S></L>");
    EXPECT_EQ(plain.Instrument->Id, 3);
    EXPECT_EQ(plain.Dynamic, false);
    EXPECT_EQ(plain.IntraGrafPenWidth, 6);
    EXPECT_FALSE(plain.AxisColor || plain.TitleFontColor || plain.LastZaroPenColor || plain.LastZaroPenWidth);
    EXPECT_FALSE(plain.AxisChange);

    const LayoutSmallChart full =
        chartOf(base + R"( AxisColor="7" LastZaroPenColor="8" TitleFontColor="9")" +
                R"( LastZaroPenWidth="2" AxisChange="1" BottomAxisAuto="1"/></S></L>)");
    EXPECT_EQ(full.AxisColor, 7u);
    EXPECT_EQ(full.LastZaroPenColor, 8u);
    EXPECT_EQ(full.TitleFontColor, 9u);
    EXPECT_EQ(full.LastZaroPenWidth, 2);
    EXPECT_TRUE(full.AxisChange);

    // A title colour without the previous-close colour ends the settings before either.
    const LayoutSmallChart cut =
        chartOf(base + R"( TitleFontColor="9" LastZaroPenWidth="2" AxisChange="1"/></S></L>)");
    EXPECT_FALSE(cut.TitleFontColor || cut.LastZaroPenColor || cut.LastZaroPenWidth);
    EXPECT_FALSE(cut.AxisChange);
    EXPECT_EQ(cut.IntraGrafPenWidth, 6);
}

TEST(VedazuvLayout, AMissingPlacementEndsTheReadingKeepingWhatCameBefore)
{
    const QByteArray text = QByteArray("<L><S PageCaption=\"a\"><Kötéslista ") + Placement +
                            R"(/></S><S PageCaption="b"><Ajánlat FormTop="1" FormLeft="2" FormHeight="3"/>)" +
                            "<Vedazuv " + Placement + "/></S><S PageCaption=\"c\"/></L>";
    const ReadLayout read(text.constData());
    EXPECT_TRUE(read.layout.Failed());
    ASSERT_EQ(read.layout.Sheets.size(), 2u);
    // The window whose FormWidth is missing is kept with the values read so far. The Vedazuv after
    // it and the sheet "c" are never reached, hence one window and two sheets.
    ASSERT_EQ(read.layout.Sheets[1].Windows.size(), 1u);
    const LayoutWindow &cut = read.layout.Sheets[1].Windows[0];
    EXPECT_EQ(cut.Height, 3);
    EXPECT_FALSE(cut.Width);

    // A placement value that is present but not a number fails just like a missing one.
    const ReadLayout unreadable(R"(<L><S PageCaption="a"><Vedazuv FormTop="x"/></S></L>)");
    EXPECT_TRUE(unreadable.layout.Failed());
    // A root without sheets is a valid, empty layout, not a failure.
    const ReadLayout empty("<L/>");
    EXPECT_FALSE(empty.layout.Failed());
    EXPECT_TRUE(empty.layout.Sheets.empty());
}
