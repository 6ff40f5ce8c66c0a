// The market windows' own elements in the workbook file: written, read back, and read with the reader's
// defaults; and the copy a window hands to another sheet.
#include "core/ListIndexError.h"
#include "core/XmlAttr.h"
#include "marketwindows/AjanlatForm.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/KotesListForm.h"
#include "marketwindows/MarketFixture.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/SmallGrafForm.h"
#include "marketwindows/TeenForm.h"
#include "marketwindows/TradeRows.h"
#include "support/XmlNumbers.h"

#include <QHeaderView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks that each market window's settings survive its XML element, that missing or extreme
// values can be read, and that unknown instruments are refused. written() takes the element that
// ToXML makes, bare() builds one with next to nothing in it, and a second window then reads it
// through FromXML. Reading looks ids and names up in the instrument table, so the fixture keeps
// that table registered during each test. The last two tests cover copying between windows and the
// scrolling of the trade list.
TInstrumentList market()
{
    TInstrumentList list;
    list.Add(Instrument(1, QStringLiteral("BUX index"), 2, QStringLiteral("index")));
    list.Add(Instrument(10, QStringLiteral("Dunamenti Bank")));
    list.Add(Instrument(11, QStringLiteral("Tiszai Olaj")));
    return list;
}

class Persistence : public testing::Test
{
protected:
    // The window's "Form"0 element after ToXML.
    XmlNode written(TQvForm &form)
    {
        // Each call starts a new document element in the shared doc; the tests finish with one
        // node before asking for the next. Index 0 gives the child its name, Form0.
        XmlNode root = doc.createDocumentElement(QStringLiteral("Page"));
        form.ToXML(doc, root, 0);
        return root.firstChild(QStringLiteral("Form0"));
    }
    // A "Form"0 element holding one empty element of the name, with an empty "Columns".
    XmlNode bare(const QString &name)
    {
        // The element carries no attributes, so whatever a window shows after reading it comes
        // from the reader's defaults.
        XmlNode form = doc.createDocumentElement(QStringLiteral("Form0"));
        form.appendChild(name).appendChild(QStringLiteral("Columns"));
        return form;
    }

    InstrumentTable instruments{market()};
    XmlDocument doc;
};

TEST_F(Persistence, TradeListRoundTrip)
{
    // The ids are deliberately out of numeric order: the stored text must be "10 1", not sorted.
    TInstrumentList two;
    two.Add(instruments.table.GetItem(10));
    two.Add(instruments.table.GetItem(1));
    TKotesListForm source(ftKotesList, two, nullptr, false);
    source.Rows()->UpColor = 0x010203;
    source.Rows()->SetSort(1);
    source.Rows()->View = 1;
    source.List()->SetGridLines(true);
    source.List()->SetFontSize(11);
    // Width 0 hides the column, and the hidden state must survive the round trip as well.
    source.List()->SetColumnWidth(2, 0);
    const XmlNode node = written(source);
    const XmlNode own = node.childElements().value(0);
    EXPECT_EQ(own.name(), QStringLiteral("KotesList"));
    EXPECT_EQ(own.attribute(QStringLiteral("Instrumentum")), QStringLiteral("10 1"));
    // A switched-on flag is stored as -1, not 1.
    EXPECT_EQ(own.attribute(QStringLiteral("GridLines")), QStringLiteral("-1"));
    EXPECT_EQ(own.childElements().value(0).childElements().size(), 4);

    // Built with an empty list, so the two instruments found later can only come from the file.
    TKotesListForm read(ftKotesList, {}, nullptr, false);
    read.FromXML(node, 0);
    EXPECT_EQ(read.InstList.Count(), 2);
    // With two instruments the title is the general one; a single instrument would give its own
    // name.
    EXPECT_EQ(read.windowTitle(), QStringLiteral("KÖTÉSLISTA"));
    EXPECT_EQ(read.Rows()->UpColor, 0x010203u);
    EXPECT_EQ(read.Rows()->Sort(), 1);
    EXPECT_EQ(read.Rows()->View, 1);
    EXPECT_TRUE(read.List()->GridLines());
    EXPECT_EQ(read.SavedFontSize, 11);
    EXPECT_EQ(read.List()->ColumnWidth(2), 0);
    EXPECT_EQ(read.List()->ColumnWidth(0), source.List()->ColumnWidth(0));
}

TEST_F(Persistence, ReadersTakeTheirDefaults)
{
    TKotesListForm trades(ftKotesList, {}, nullptr, false);
    XmlNode form = bare(QStringLiteral("KotesList"));
    // A column element without attributes exercises the default width, expected below as 60.
    form.firstChild(QStringLiteral("KotesList"))
        .firstChild(QStringLiteral("Columns"))
        .appendChild(QStringLiteral("Column0"));
    trades.FromXML(form, 0);
    EXPECT_EQ(trades.Rows()->UpColor, 0x0CE4D8u);
    EXPECT_EQ(trades.Rows()->DownColor, 0x8080FFu);
    EXPECT_EQ(trades.Rows()->UnColor, 0x90FFFFu);
    EXPECT_EQ(trades.Rows()->Sort(), 0);
    EXPECT_FALSE(trades.List()->GridLines());
    EXPECT_EQ(trades.SavedFontSize, 8);
    EXPECT_EQ(trades.List()->ColumnWidth(0), 60);
    // A missing instrument attribute gives an empty list here, whereas the order book below falls
    // back to one instrument.
    EXPECT_EQ(trades.InstList.Count(), 0);

    TBetTablaForm board(ftBetTabla, {}, nullptr, false);
    board.FromXML(bare(QStringLiteral("BetTabla")), 0);
    EXPECT_EQ(board.UpColor, 0x0CE4D8u);
    EXPECT_EQ(board.OddColor, 0xFFCCCCu);
    EXPECT_EQ(board.FontUnColor, 0u);

    TAjanlatForm book(ftAjanlat, {}, nullptr, false);
    book.FromXML(bare(QStringLiteral("AjanlatList")), 0);
    EXPECT_EQ(book.Inst.Id, 1); // no "RvNev": the index, never slot 0
    EXPECT_TRUE(book.List()->GridLines());
    EXPECT_EQ(book.ListColor(), 0xFFFF80u);
}

// Every whole number a market window keeps in its element (colours, views, sorts, font sizes, column
// widths, pen and grid widths) at the limits of its type: read back and drawn without overflow. The
// instruments stay as written (an unknown id refuses the window), and the placement is the host's.
TEST_F(Persistence, EveryWholeNumberAtTheLimits)
{
    TInstrumentList two;
    two.Add(instruments.table.GetItem(10));
    two.Add(instruments.table.GetItem(1));
    // Refers to the record inside the fixture's table, which must stay unchanged while the
    // factories use it.
    const TInstData &bank = instruments.table.GetItem(10);
    // Factories rather than finished windows, because each limit needs a fresh window to read
    // into. The lambdas hold references to two and bank, so they must not outlive this test.
    const std::vector<std::function<std::unique_ptr<TQvForm>()>> kinds{
        [&] { return std::make_unique<TKotesListForm>(ftKotesList, two, nullptr, false); },
        [&] { return std::make_unique<TBetTablaForm>(ftBetTabla, two, nullptr, false); },
        [&] { return std::make_unique<TAjanlatForm>(ftAjanlat, bank, nullptr, false); },
        [&] { return std::make_unique<TSmallGrafForm>(ftSmallGraf, bank, nullptr, false); },
        [] { return std::make_unique<TTeenForm>(ftTeenLegjobb, nullptr, false); },
    };
    const QStringList kept{QStringLiteral("Instrumentum"), QStringLiteral("RvNev")};
    for (const auto &make : kinds) {
        const std::unique_ptr<TQvForm> source = make();
        SCOPED_TRACE(source->metaObject()->className());
        for (const char *limit : {"-2147483648", "2147483647", "-1", "0"}) {
            SCOPED_TRACE(limit);
            // A new document for each limit, since SetWholeNumbersBelow overwrites the numbers in
            // place.
            XmlDocument file;
            XmlNode root = file.createDocumentElement(QStringLiteral("Page"));
            source->ToXML(file, root, 0);
            const XmlNode form = root.firstChild(QStringLiteral("Form0"));
            SetWholeNumbersBelow(form, QLatin1String(limit), kept);
            const std::unique_ptr<TQvForm> read = make();
            // Gives the window a real area before reading, so that grab() has something to draw.
            read->resize(600, 400);
            read->FromXML(form, 0);
            // grab() renders the window without showing it, which takes the extreme values through
            // the painting code too.
            EXPECT_FALSE(read->grab().isNull());
        }
    }
}

TEST_F(Persistence, OrderBookAndQuoteBoardRoundTrip)
{
    TAjanlatForm book(ftAjanlat, instruments.table.GetItem(11), nullptr, false);
    book.SetListColor(0x123456);
    const XmlNode bookNode = written(book);
    // The order book keeps its instrument on the form element itself, while the trade list keeps
    // its own on the child element.
    EXPECT_EQ(bookNode.attribute(QStringLiteral("RvNev")), QStringLiteral("11"));
    TAjanlatForm readBook(ftAjanlat, {}, nullptr, false);
    readBook.FromXML(bookNode, 0);
    EXPECT_EQ(readBook.Inst.Name, QStringLiteral("Tiszai Olaj"));
    EXPECT_EQ(readBook.ListColor(), 0x123456u);

    XmlNode byName = bare(QStringLiteral("AjanlatList"));
    // RvNev holds one instrument, so a name with a space is matched whole. The trade list's
    // Instrumentum would be split at that space.
    SetAttrStr(byName, QStringLiteral("RvNev"), QStringLiteral("Dunamenti Bank"));
    readBook.FromXML(byName, 0);
    EXPECT_EQ(readBook.Inst.Id, 10);

    TBetTablaForm board(ftBetTabla, NewQuoteBoardInstruments(instruments.table), nullptr, false);
    board.View = 1;
    board.FontDownColor = 0x0A0B0C;
    board.List()->SetColumnWidth(4, 0);
    TBetTablaForm readBoard(ftBetTabla, {}, nullptr, false);
    readBoard.FromXML(written(board), 0);
    // The index and the two shares of market() make 3.
    EXPECT_EQ(readBoard.InstList.Count(), 3);
    EXPECT_EQ(readBoard.View, 1);
    EXPECT_EQ(readBoard.FontDownColor, 0x0A0B0Cu);
    EXPECT_EQ(readBoard.List()->ColumnWidth(4), 0);
    // The status column stays hidden after reading, along with column 4, which was hidden before
    // writing.
    EXPECT_EQ(readBoard.List()->ColumnWidth(TBetTablaForm::StatusColumn), 0);

    TTeenForm table(ftTeenForgalom, nullptr, false);
    table.OddColor = 0x0F0F0F;
    TTeenForm readTable(ftTeenForgalom, nullptr, false);
    readTable.FromXML(written(table), 0);
    EXPECT_EQ(readTable.OddColor, 0x0F0F0Fu);
    EXPECT_EQ(readTable.windowTitle(), QStringLiteral("10 legforgalmasabb részvény"));
}

TEST_F(Persistence, AnIdWithoutAnInstrumentFailsTheRead)
{
    XmlNode form = bare(QStringLiteral("KotesList"));
    // 10 is known and 77 is not. One unknown id fails the whole read, and the list stays empty
    // instead of keeping the 10.
    SetAttrStr(form.firstChild(QStringLiteral("KotesList")), QStringLiteral("Instrumentum"),
               QStringLiteral("10 77"));
    TKotesListForm trades(ftKotesList, {}, nullptr, false);
    EXPECT_THROW(trades.FromXML(form, 0), ListIndexError);
    EXPECT_EQ(trades.InstList.Count(), 0);

    XmlNode book = bare(QStringLiteral("AjanlatList"));
    // An explicit 0 is refused, unlike a missing RvNev, which gives the index.
    SetAttrStr(book, QStringLiteral("RvNev"), QStringLiteral("0"));
    TAjanlatForm orders(ftAjanlat, {}, nullptr, false);
    EXPECT_THROW(orders.FromXML(book, 0), ListIndexError);
}

TEST_F(Persistence, ACopyTakesTheListAndTheLook)
{
    TInstrumentList one;
    one.Add(instruments.table.GetItem(11));
    TKotesListForm source(ftKotesList, one, nullptr, false);
    source.Rows()->DownColor = 0x445566;
    source.List()->SetFontSize(12);
    // The copy starts with both shares, so its single instrument and its title can only come from
    // CopyProp.
    TKotesListForm copy(ftKotesList, NewTradeListInstruments(instruments.table), nullptr, false);
    copy.CopyProp(&source);
    EXPECT_EQ(copy.InstList.Count(), 1);
    EXPECT_EQ(copy.windowTitle(), QStringLiteral("Tiszai Olaj"));
    EXPECT_EQ(copy.Rows()->DownColor, 0x445566u);
    EXPECT_EQ(copy.SavedFontSize, 12);
    EXPECT_TRUE(copy.NeedFullFill);
}

} // namespace

namespace {

TEST_F(Persistence, TimeHeaderTurnsTheOrderAndFollowsTheEnd)
{
    TKotesListForm trades(ftKotesList, NewTradeListInstruments(instruments.table), nullptr, false);
    // The window is kept low so that 60 rows cannot fit and the list has to scroll. It must be
    // exposed before its header can be clicked.
    trades.resize(300, 200);
    trades.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&trades));
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("%1;40546,5;%2;%3;1").arg(i).arg(10 + i % 2).arg(100 + i);
    trades.Rows()->AddLines(lines, instruments.table);
    // With the default order the last line added, 100 + 59, stands at the top.
    ASSERT_EQ(trades.Rows()->CellText(0, 1), QStringLiteral("159"));

    QHeaderView *header = trades.List()->header();
    const auto clickHeader = [header](int column) {
        // The click goes to the header's viewport, which receives its mouse events, five pixels
        // inside the section so that it does not hit the border.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // Column 0 must leave the order alone; the click on column 3 turns it.
    clickHeader(0);
    EXPECT_EQ(trades.Rows()->Sort(), 0);
    clickHeader(3);
    EXPECT_EQ(trades.Rows()->Sort(), 1);
    // The newest row is now at the bottom, so the window has to move there and note that it
    // follows the end.
    EXPECT_TRUE(trades.AtEnd);
    EXPECT_EQ(trades.Rows()->CellText(0, 1), QStringLiteral("100"));
    EXPECT_TRUE(trades.List()->LastRowInView());

    // Scrolls back to the top by the negated current position. The handler is then called
    // directly, and AtEnd must be cleared because the user has left the last row.
    trades.List()->ScrollBy(0, -trades.List()->ScrollPosition().y());
    trades.KotesListScroll();
    EXPECT_FALSE(trades.AtEnd);
    // Turning the order back puts the newest row on top, so the list stays at position 0 and does
    // not follow the end.
    trades.KotesListColumnClick(3);
    EXPECT_EQ(trades.Rows()->Sort(), 0);
    EXPECT_FALSE(trades.AtEnd);
    EXPECT_EQ(trades.List()->ScrollPosition().y(), 0);
}

} // namespace
