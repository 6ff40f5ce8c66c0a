// The quote board's and top-ten tables' rows and colours, headless.
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/MarketFixture.h"
#include "marketwindows/TeenForm.h"

#include <gtest/gtest.h>

namespace {

// Checks how quote lines become table cells and how a row's cells and number choose its colours.
// boardLine builds a line, BoardRows turns the readable lines of chosen instruments into cells,
// and RowColor takes those cells with the row number. market() serves both as the list of chosen
// instruments and as the source of the lookup table. The fixture registers that table in
// ProgramState, from where the colour test fetches it.
TInstrumentList market()
{
    TInstrumentList list;
    list.Add(Instrument(1, QStringLiteral("BUX index"), 2, QStringLiteral("index")));
    list.Add(Instrument(10, QStringLiteral("Dunamenti Bank")));
    list.Add(Instrument(11, QStringLiteral("Tiszai Olaj")));
    return list;
}

// A quote-board line of 18 fields: id, time, then numbers; change in forints and status as given.
QString boardLine(int id, const QString &change, const QString &status = QStringLiteral("1"))
{
    QStringList fields = {QString::number(id), QStringLiteral("10:05:00")};
    // Each number field holds its own index, so a cell's text tells which field it came from: a
    // cell reading 16 was filled from field 16. Fields 3 and 17 are then overwritten with the
    // change and the status.
    for (int f = 2; f < 18; ++f)
        fields << QString::number(f);
    fields[3] = change;
    fields[17] = status;
    return fields.join(u';');
}

class BoardRows : public testing::Test
{
protected:
    InstrumentTable instruments{market()};
};

TEST_F(BoardRows, ChosenReadableLinesWithTheIndexFirst)
{
    const QStringList lines = {
        boardLine(10, QStringLiteral("5")), boardLine(11, QStringLiteral("-5")),
        boardLine(1, QStringLiteral("0")),
        QStringLiteral("10;10:05:00;1;2"), // too few fields
        boardLine(99, QStringLiteral("1")), QStringLiteral("x") + boardLine(10, QStringLiteral("1"))};
    // Six lines go in and three rows come out: the four-field line, the id 99 that market() lacks
    // and the unreadable id "x10" are dropped without an error. The index line arrives third but
    // must lead.
    const QList<QStringList> rows = TBetTablaForm::BoardRows(lines, market(), instruments.table);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value(0), QStringLiteral("BUX index"));
    EXPECT_EQ(rows[1].value(0), QStringLiteral("Dunamenti Bank"));
    EXPECT_EQ(rows[2].value(0), QStringLiteral("Tiszai Olaj"));
    ASSERT_EQ(rows[1].size(), 16);
    EXPECT_EQ(rows[1].value(1), QStringLiteral("10:05:00"));
    EXPECT_EQ(rows[1].value(14), QStringLiteral("16")); // P/E is field 16
}

TEST_F(BoardRows, ColoursOfBothViewsAndTheGreyStatus)
{
    TBetTablaForm board(ftBetTabla, market(), nullptr, false);
    // Sends a single line through BoardRows, so RowColor is tested on cells in the layout the
    // board itself produces.
    const auto cells = [](const QString &change, const QString &status = QStringLiteral("1")) {
        return TBetTablaForm::BoardRows({boardLine(10, change, status)}, market(),
                                        ProgramState::Instruments())
            .value(0);
    };
    // In view 0 the row number picks the background, even or odd, and the sign of the change picks
    // the text colour. An unreadable change such as "?" counts as unchanged.
    board.View = 0;
    EXPECT_EQ(board.RowColor(0, cells(QStringLiteral("5"))).Background, board.EvenColor);
    EXPECT_EQ(board.RowColor(0, cells(QStringLiteral("5"))).Text, board.FontUpColor);
    EXPECT_EQ(board.RowColor(1, cells(QStringLiteral("-5"))).Background, board.OddColor);
    EXPECT_EQ(board.RowColor(1, cells(QStringLiteral("-5"))).Text, board.FontDownColor);
    EXPECT_EQ(board.RowColor(2, cells(QStringLiteral("0"))).Text, board.FontUnColor);
    EXPECT_EQ(board.RowColor(2, cells(QStringLiteral("?"))).Text, board.FontUnColor);
    // In view 1 the change picks the background instead: "-0,5", with a decimal comma, gives
    // DownColor, and the unchanged row has black text.
    board.View = 1;
    EXPECT_EQ(board.RowColor(0, cells(QStringLiteral("5"))).Background, board.UpColor);
    EXPECT_EQ(board.RowColor(1, cells(QStringLiteral("-0,5"))).Background, board.DownColor);
    EXPECT_EQ(board.RowColor(2, cells(QStringLiteral("0"))).Background, board.UnColor);
    EXPECT_EQ(board.RowColor(2, cells(QStringLiteral("0"))).Text, clBlack);
    for (quint8 view : {0, 1}) {
        board.View = view;
        // Status 0 outranks both rules: a change of 5 would otherwise give UpColor in view 1, and
        // row 3 would give OddColor in view 0.
        EXPECT_EQ(board.RowColor(3, cells(QStringLiteral("5"), QStringLiteral("0"))).Background, 0x808080u);
    }
}

TEST_F(BoardRows, TopTenRowsAlternateAndTextFollowsTheChange)
{
    TTeenForm table(ftTeenLegjobb, nullptr, false);
    // A top-ten row carries its change in the fourth cell; the two cells before it may be empty
    // without affecting the colour.
    const QStringList up = {QStringLiteral("A"), QString(), QString(), QStringLiteral("0,5")};
    const QStringList down = {QStringLiteral("B"), QString(), QString(), QStringLiteral("-0,5")};
    const QStringList flat = {QStringLiteral("C"), QString(), QString(), QStringLiteral("0")};
    EXPECT_EQ(table.RowColor(0, up).Background, table.EvenColor);
    EXPECT_EQ(table.RowColor(0, up).Text, 0x008000u);
    EXPECT_EQ(table.RowColor(1, down).Background, table.OddColor);
    EXPECT_EQ(table.RowColor(1, down).Text, 0x0000FFu);
    EXPECT_EQ(table.RowColor(2, flat).Text, clBlack);
}

} // namespace
