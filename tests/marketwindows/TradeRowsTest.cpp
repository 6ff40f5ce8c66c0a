// The trade list's rows as a model: which lines become rows, their texts, their order and their colours.
#include "marketwindows/TradeRows.h"

#include "marketwindows/MarketFixture.h"

#include <gtest/gtest.h>

namespace {

// Feeds text lines to the row model through AddLines and reads the result back as cell texts and
// background colours. The fixture chooses two of three known instruments and gives the model three
// distinct colours, so a background tells which rule was applied. The rows start newest first;
// SetSort(1) turns them round, and the colours must stay with their trades. Colouring depends on
// the earlier prices of the same instrument, so the order in which lines are added matters.
constexpr TColor Up = 0x111111, Down = 0x222222, Un = 0x333333;

// Holds a third instrument, GAMMA, that the fixture does not choose: its lines name a known id and
// must still be dropped.
TInstrumentList twoShares()
{
    TInstrumentList list;
    list.Add(Instrument(10, QStringLiteral("ALFA")));
    list.Add(Instrument(11, QStringLiteral("BETA")));
    list.Add(Instrument(12, QStringLiteral("GAMMA")));
    return list;
}

// A trade line of the data module: seq; day number; id; price; quantity.
QString trade(int id, const QString &price, const QString &time = QStringLiteral("40546,4201388889"))
{
    // All three texts are filled in by one arg call. The default time is 10:05:00, as 0,4201388889
    // of a day is 36300 seconds; numbers use a decimal comma.
    return QStringLiteral("1;%1;%2;%3;10").arg(time, QString::number(id), price);
}

class TradeRowsTest : public testing::Test
{
protected:
    TradeRowsTest() : instruments(twoShares())
    {
        TInstrumentList chosen;
        chosen.Add(Instrument(10, QStringLiteral("ALFA")));
        chosen.Add(Instrument(11, QStringLiteral("BETA")));
        rows.SetInstruments(chosen);
        rows.UpColor = Up;
        rows.DownColor = Down;
        rows.UnColor = Un;
    }

    // Reads from the top row down, so the expected lists follow the current sort order and not the
    // order of arrival.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 0; r < rows.rowCount(); ++r)
            texts << rows.CellText(r, c);
        return texts;
    }
    QList<TColor> colours() const
    {
        QList<TColor> list;
        for (int r = 0; r < rows.rowCount(); ++r)
            list << rows.RowColor(r).Background;
        return list;
    }

    InstrumentTable instruments;
    TTradeRows rows;
};

TEST_F(TradeRowsTest, OnlyReadableLinesOfChosenInstrumentsBecomeRows)
{
    const QStringList lines = {trade(10, QStringLiteral("100")),
                               trade(12, QStringLiteral("5")),         // not chosen
                               QStringLiteral("1;40546,5;10;100"),     // too few fields
                               QStringLiteral("1;40546,5;x;100;10"),   // id no integer
                               QStringLiteral("1;40546,5;99;100;10"),  // no such instrument
                               QStringLiteral("1;40546,5;10;1.5;10"),  // price with a point
                               QStringLiteral("1;40546,5;10;100;ten"), // quantity no number
                               QStringLiteral("1;tegnap;10;100;10"),   // time no number
                               trade(11, QStringLiteral("2,5"))};
    // Only the first and last lines pass, and AddLines returns the number of rows made, not of
    // lines read. A bad line is skipped without stopping those after it.
    EXPECT_EQ(rows.AddLines(lines, instruments.table), 2);
    EXPECT_EQ(column(0), QStringList({QStringLiteral("BETA"), QStringLiteral("ALFA")}));
    EXPECT_EQ(column(1), QStringList({QStringLiteral("2,5"), QStringLiteral("100")}));
    EXPECT_EQ(column(2), QStringList({QStringLiteral("10"), QStringLiteral("10")}));
}

TEST_F(TradeRowsTest, TimeOfDayIsTheFractionOfTheDayNumber)
{
    // The results below stand in reverse, newest first. The fraction 0,9999999 is 86399.99 seconds
    // and must be cut to 23:59:59, not rounded up to midnight; a day number without a fraction is
    // 0:00:00.
    rows.AddLines({trade(10, QStringLiteral("1"), QStringLiteral("40546,4201388889")),
                   trade(10, QStringLiteral("1"), QStringLiteral("40547,9999999")),
                   trade(10, QStringLiteral("1"), QStringLiteral("40546"))},
                  instruments.table);
    EXPECT_EQ(column(3), QStringList({QStringLiteral("0:00:00"), QStringLiteral("23:59:59"),
                                      QStringLiteral("10:05:00")}));
}

TEST_F(TradeRowsTest, NewestFirstInsertsAtTheTopOldestFirstAppends)
{
    // Lines within one call are taken in order too, so "2" ends up above "1" before the next call
    // puts "3" on top.
    rows.AddLines({trade(10, QStringLiteral("1")), trade(10, QStringLiteral("2"))}, instruments.table);
    rows.AddLines({trade(10, QStringLiteral("3"))}, instruments.table);
    EXPECT_EQ(column(1), QStringList({QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    rows.SetSort(1);
    EXPECT_EQ(column(1), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // After SetSort(1) a new trade goes to the bottom, so the existing rows need no second sort.
    rows.AddLines({trade(10, QStringLiteral("4"))}, instruments.table);
    EXPECT_EQ(column(1).last(), QStringLiteral("4"));
}

// Prices of ALFA oldest first, with BETA's trades between them; each case under both orders.
struct ColourCase
{
    // Selects the colouring rule: 0 compares with the previous price only, 1 keeps the last
    // direction while the price stands still, and the 7 tried below gives white.
    quint8 view;
    QStringList alfaPrices;
    TColor newest;
};

class RowColourTest : public TradeRowsTest, public testing::WithParamInterface<ColourCase>
{
};

TEST_P(RowColourTest, NewestAlfaTradeHasItsColourInBothOrders)
{
    const ColourCase &c = GetParam();
    rows.View = c.view;
    // BETA trades at 500 after each ALFA trade. A model that compared neighbouring rows instead of
    // prices of one instrument would see ALFA fall every time.
    for (const QString &price : c.alfaPrices)
        rows.AddLines({trade(10, price), trade(11, QStringLiteral("500"))}, instruments.table);
    // Newest first: ALFA's newest trade is row 1, below BETA's.
    EXPECT_EQ(rows.RowColor(1).Background, c.newest);
    rows.SetSort(1);
    // Oldest first, the last row is BETA's, so ALFA's newest trade is the one before it.
    EXPECT_EQ(rows.RowColor(rows.rowCount() - 2).Background, c.newest);
}

// Under view 1 the prices 102, 101, 101, 101 stay Down, since the fall carries over both equal
// trades. A first trade has no direction to keep and counts as Up there, but as unchanged under
// view 0.
INSTANTIATE_TEST_SUITE_P(
    Views, RowColourTest,
    testing::Values(ColourCase{0, {QStringLiteral("100")}, Un},
                    ColourCase{0, {QStringLiteral("100"), QStringLiteral("101")}, Up},
                    ColourCase{0, {QStringLiteral("101"), QStringLiteral("100")}, Down},
                    ColourCase{0, {QStringLiteral("100"), QStringLiteral("100")}, Un},
                    ColourCase{1, {QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("101")}, Up},
                    ColourCase{
                        1, {QStringLiteral("102"), QStringLiteral("101"), QStringLiteral("101")}, Down},
                    ColourCase{1,
                               {QStringLiteral("102"), QStringLiteral("101"), QStringLiteral("101"),
                                QStringLiteral("101")},
                               Down},
                    ColourCase{1, {QStringLiteral("101")}, Up},
                    ColourCase{1, {QStringLiteral("101"), QStringLiteral("101")}, Up},
                    ColourCase{7, {QStringLiteral("100"), QStringLiteral("101")}, clWhite}));

TEST_F(TradeRowsTest, ColoursOfEveryRowUnderBothOrders)
{
    rows.View = 0;
    rows.AddLines({trade(10, QStringLiteral("100")), trade(11, QStringLiteral("50")),
                   trade(10, QStringLiteral("101")), trade(11, QStringLiteral("49")),
                   trade(10, QStringLiteral("101"))},
                  instruments.table);
    // In order of arrival: ALFA 100 and BETA 50 have no earlier price, ALFA 101 is up, BETA 49 is
    // down, and the second ALFA 101 is unchanged. Newest first shows this reversed.
    EXPECT_EQ(colours(), QList<TColor>({Un, Down, Up, Un, Un}));
    rows.SetSort(1);
    EXPECT_EQ(colours(), QList<TColor>({Un, Un, Up, Down, Un}));
}

TEST_F(TradeRowsTest, ClearForgetsThePreviousPrices)
{
    rows.AddLines({trade(10, QStringLiteral("100"))}, instruments.table);
    rows.Clear();
    // Had 100 been remembered, 101 would be coloured as a rise; after Clear it counts as a first
    // trade.
    rows.AddLines({trade(10, QStringLiteral("101"))}, instruments.table);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.RowColor(0).Background, Un);
}

} // namespace
