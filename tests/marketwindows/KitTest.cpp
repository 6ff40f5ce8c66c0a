// The list-window kit: feed lines, stored instrument sets, the lists of new windows and the refresh rule.
#include "core/ListIndexError.h"
#include "documents/WorkbookFixture.h"
#include "marketwindows/FeedLine.h"
#include "marketwindows/InstrumentIds.h"
#include "marketwindows/KotesListForm.h"
#include "marketwindows/MarketFixture.h"
#include "marketwindows/MarketRefresh.h"

#include <gtest/gtest.h>

namespace {

// Checks the parts the market windows share: splitting a feed line into typed fields, turning
// stored instrument text into a list and back, choosing the instruments of a new window, and
// deciding which windows may refresh. The first three need just text and an instrument table made
// from market(). The refresh rule needs a workbook document with sheets, which WorkbookFixture
// supplies.
TInstrumentList market()
{
    TInstrumentList list;
    list.Add(Instrument(1, QStringLiteral("BUX index"), 2, QStringLiteral("index")));
    list.Add(Instrument(10, QStringLiteral("Dunamenti Bank")));
    list.Add(Instrument(12, QStringLiteral("Mátra Gyógyszer")));
    list.Add(Instrument(31, QStringLiteral("EUR/HUF"), 3, QStringLiteral("deviza")));
    list.Add(Instrument(98, QStringLiteral("BUMIX index"), 2, QStringLiteral("index")));
    return list;
}

QList<int> ids(const TInstrumentList &list)
{
    QList<int> result;
    // Order and duplicates are kept, since the tests compare both.
    for (const TInstData &record : list)
        result << record.Id;
    return result;
}

TEST(FeedLine, FieldsAreReadWithACheck)
{
    // Six fields, numbered from 0: spaces around 12 are ignored, "1,5" is read with a decimal
    // comma, and "x" and the empty field give no number instead of 0.
    const FeedLine line(QStringLiteral("7; 12 ;1,5;x;;-3"));
    EXPECT_EQ(line.Count(), 6);
    EXPECT_EQ(line.Int(1), 12);
    EXPECT_EQ(line.Float(2), 1.5);
    EXPECT_EQ(line.Int(3), std::nullopt);
    EXPECT_EQ(line.Float(4), std::nullopt);
    EXPECT_EQ(line.Int(5), -3);
    EXPECT_TRUE(line.Field(6).isEmpty());
    // An index outside the line gives an empty result, not an error. Even an empty line counts as
    // one field.
    EXPECT_EQ(line.Int(40), std::nullopt);
    EXPECT_EQ(line.Text(-1), QString());
    EXPECT_EQ(FeedLine(QString()).Count(), 1);
}

TEST(InstrumentIds, WrittenAsIdsAndReadBackByIdOrName)
{
    const InstrumentTable instruments(market());
    TInstrumentList list;
    // The double space adds no piece of its own, otherwise a further 1 would stand after the 10.
    ParseInstrumentIds(QStringLiteral("10  Mátra Gyógyszer 98"), instruments.table, list);
    // "Mátra" and "Gyógyszer" are pieces of their own: neither names an instrument, so each is id 1.
    EXPECT_EQ(ids(list), QList<int>({10, 1, 1, 98}));
    EXPECT_EQ(InstrumentIdsText(list), QStringLiteral("10 1 1 98"));

    TInstrumentList byName;
    // A name without a space stays in one piece, so EUR/HUF is found and gives id 31.
    ParseInstrumentIds(QStringLiteral("10 EUR/HUF 12"), instruments.table, byName);
    EXPECT_EQ(ids(byName), QList<int>({10, 31, 12}));
    EXPECT_EQ(byName.GetItem(1).Name, QStringLiteral("EUR/HUF"));

    TInstrumentList empty;
    ParseInstrumentIds(QStringLiteral("  "), instruments.table, empty);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(InstrumentIdOfPiece(QString(), instruments.table), 1);
}

TEST(InstrumentIds, AnIdWithoutAnInstrumentFailsAndAddsNothing)
{
    const InstrumentTable instruments(market());
    // These ids fail in three ways: 11 is a gap between known ids, 500 lies past the last one, 98,
    // and -2 is negative.
    for (const QString &text : {QStringLiteral("10 11"), QStringLiteral("10 500"), QStringLiteral("-2")}) {
        TInstrumentList list;
        EXPECT_THROW(ParseInstrumentIds(text, instruments.table, list), ListIndexError) << text.toStdString();
    }
}

TEST(MarketWindows, NewWindowsListTheSharesAndTheIndexFirst)
{
    const InstrumentTable instruments(market());
    // The currency and both indexes are left out of a trade list; the quote board puts id 1 in
    // front of the same shares.
    EXPECT_EQ(ids(NewTradeListInstruments(instruments.table)), QList<int>({10, 12}));
    EXPECT_EQ(ids(NewQuoteBoardInstruments(instruments.table)), QList<int>({1, 10, 12}));
    const InstrumentTable noIndex([] {
        TInstrumentList list;
        list.Add(Instrument(10, QStringLiteral("Dunamenti Bank")));
        return list;
    }());
    // Without an instrument of id 1 the quote board begins with the shares and does not fail.
    EXPECT_EQ(ids(NewQuoteBoardInstruments(noIndex.table)), QList<int>({10}));
}

class RefreshRule : public testing::Test, public WorkbookFixture
{
};

TEST_F(RefreshRule, OnlyTheActiveSheetsWindowsAndFloatingOnesRefresh)
{
    doc.NewSheet(QString());
    doc.NewSheet(QString());
    doc.SetActiveSheet(0);
    TKotesListForm onFirst(ftKotesList, {}, nullptr, false);
    // SheetIndex is set by hand because these windows are built directly and not placed on a
    // sheet.
    onFirst.SheetIndex = 0;
    TKotesListForm onSecond(ftKotesList, {}, nullptr, false);
    onSecond.SheetIndex = 1;
    EXPECT_TRUE(MarketRefresh::MayRefresh(onFirst));
    EXPECT_FALSE(MarketRefresh::MayRefresh(onSecond));
    doc.SetActiveSheet(1);
    EXPECT_FALSE(MarketRefresh::MayRefresh(onFirst));
    EXPECT_TRUE(MarketRefresh::MayRefresh(onSecond));
    // Sheet 1 is still active and the window keeps index 0, so floating alone now allows its
    // refresh.
    onFirst.MakeFloating();
    EXPECT_TRUE(MarketRefresh::MayRefresh(onFirst));
    EXPECT_EQ(MarketRefresh::OwnDocument(onFirst), MainDoc);
}

} // namespace
