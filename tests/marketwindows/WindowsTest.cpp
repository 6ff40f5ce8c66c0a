// The market windows against the stand-in service with the real feed workers: filling, refreshing, the
// feeds' error states and a new trading day.
#include "core/DownLoadProgress.h"
#include "core/XrChangeMgr.h"
#include "marketwindows/AjanlatForm.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/FeedLine.h"
#include "marketwindows/KotesListForm.h"
#include "marketwindows/MarketFixture.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/TeenForm.h"
#include "marketwindows/TradeRows.h"
#include "platform/ContextMenuOnRelease.h"
#include "platform/HunFormat.h"

#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The notice is compared as a whole list, so both lines and their order matter.
const QStringList LoggedOut = {QStringLiteral("Nincs bejelentkezve a felhasználó!"),
                               QStringLiteral("Indítsa újra a programot!")};

class StandinWindows : public testing::Test, public StandinMarket
{
protected:
    // A failed assertion in SetUp keeps the test body from running, so no test starts against a
    // service that did not come up.
    void SetUp() override { ASSERT_TRUE(ready); }

    // Trade lines of the data module whose instrument is one of ids.
    int tradesOf(const QSet<int> &ids) const
    {
        int count = 0;
        for (const QString &line : trades()) {
            // Field 2 carries the instrument's id. A line where it cannot be read has no value
            // here and is not counted.
            const std::optional<int> id = FeedLine(line).Int(2);
            count += id && ids.contains(*id) ? 1 : 0;
        }
        return count;
    }
    static QSet<int> idsOf(const TInstrumentList &list)
    {
        QSet<int> ids;
        for (const TInstData &record : list)
            ids.insert(record.Id);
        return ids;
    }
};

TEST_F(StandinWindows, TradeListFillsOnceThenTakesOnlyNewTrades)
{
    const TInstrumentList shares = NewTradeListInstruments(table);
    // The window is built before the feed starts, so it has nothing to show yet: NeedFullFill
    // stays set and the spinner turns until the first fill.
    TKotesListForm window(ftKotesList, shares, nullptr, false);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KÖTÉSLISTA"));
    EXPECT_TRUE(window.Spinner->IsSpinning());
    conn.StartIntra();
    ASSERT_TRUE(waitFor([&] { return !window.NeedFullFill; }));
    EXPECT_FALSE(window.Spinner->IsSpinning());
    EXPECT_EQ(window.Rows()->rowCount(), tradesOf(idsOf(shares)));
    // Without this the comparison above could pass with no trades at all, 0 against 0.
    EXPECT_GT(window.Rows()->rowCount(), 0);

    ASSERT_TRUE(control("clock", "advance=300"));
    // LinesRead counts the lines the window has gone through, including those of instruments it
    // does not show, so it is compared with the whole trade list and not with the row count.
    ASSERT_TRUE(waitFor([&] { return window.LinesRead == trades().size() && window.LinesRead > 0; }));
    ASSERT_TRUE(waitFor([&] { return window.Rows()->rowCount() == tradesOf(idsOf(shares)); }));
    // Newest first: the top row is the newest trade of a share.
    const QStringList held = trades();
    // The data module appends new trades at the end while the window puts them on top. The first
    // share met when going backwards is therefore the one in row 0, and the loop stops there.
    for (int i = held.size() - 1; i >= 0; --i) {
        const FeedLine line(held.at(i));
        if (idsOf(shares).contains(line.Int(2).value_or(-1))) {
            EXPECT_EQ(window.Rows()->CellText(0, 1), line.Text(3));
            break;
        }
    }
}

TEST_F(StandinWindows, ANewTradingDayShowsTheNoticeThenStartsFromTheFirstTrade)
{
    TInstrumentList one;
    one.Add(table.GetItem(1));
    TKotesListForm window(ftKotesList, one, nullptr, false);
    // A list of one instrument is titled with that instrument's name, unlike the general title of
    // the share list in the test above.
    EXPECT_EQ(window.windowTitle(), table.GetItem(1).Name);
    conn.StartIntra();
    // Rows must be there before the rollover, otherwise the emptied list checked below would prove
    // nothing.
    ASSERT_TRUE(waitFor([&] { return !window.NeedFullFill && window.Rows()->rowCount() > 0; }));

    ASSERT_TRUE(control("rollover", ""));
    ASSERT_TRUE(waitFor([&] {
        return window.List()->Notice() == QStringList{QStringLiteral("Nincs még napon belüli adat!")};
    }));
    EXPECT_EQ(window.Rows()->rowCount(), 0);
    ASSERT_TRUE(control("clock", "advance=600"));
    // LinesRead has to match the new day's list, so the window must count again from its first
    // trade instead of going on from the old day's position.
    ASSERT_TRUE(
        waitFor([&] { return window.Rows()->rowCount() > 0 && window.LinesRead == trades().size(); }));
    EXPECT_TRUE(window.List()->Notice().isEmpty());
    EXPECT_EQ(window.Rows()->rowCount(), tradesOf({1}));
}

TEST_F(StandinWindows, AMalformedTradeIsSkippedAndEveryFeedRuns)
{
    // Named trades1 because a local called trades would hide the fixture's trades(), which the
    // lambdas below call.
    TInstrumentList one;
    one.Add(table.GetItem(1));
    TKotesListForm trades1(ftKotesList, one, nullptr, false);
    TBetTablaForm board(ftBetTabla, NewQuoteBoardInstruments(table), nullptr, false);
    conn.StartWorkers(true);
    ASSERT_TRUE(waitFor([&] { return !trades1.NeedFullFill && board.Rows()->rowCount() > 0; }));
    // The fourth field of this line is a word where a number belongs. With count=1 the fault is
    // used once, so later answers are good again.
    ASSERT_TRUE(control("fault", "page=intraday.php&malformed=1;40546,5;1;nemszam;10&count=1"));
    ASSERT_TRUE(control("fault", "page=bettable.php&malformed=1;x;y&at=0&count=1"));
    ASSERT_TRUE(control("clock", "advance=300"));
    ASSERT_TRUE(waitFor(
        [&] { return trades1.LinesRead == trades().size() && tradesOf({1}) == trades1.Rows()->rowCount(); }));
    // Taken after the faulty answers were ordered and compared after one more advance: the board
    // must neither gain nor lose a row.
    const int boardRows = board.Rows()->rowCount();
    // The second advance shows that the feeds still deliver after a bad line, not just that they
    // survived it.
    ASSERT_TRUE(control("clock", "advance=300"));
    ASSERT_TRUE(waitFor(
        [&] { return trades1.LinesRead == trades().size() && tradesOf({1}) == trades1.Rows()->rowCount(); }));
    EXPECT_TRUE(conn.WorkersRunning());
    EXPECT_EQ(board.Rows()->rowCount(), boardRows);
}

TEST_F(StandinWindows, QuoteBoardRowsCaptionAndIndexFirst)
{
    conn.StartArfolyam();
    ASSERT_TRUE(waitFor([&] { return !quoteLines().isEmpty(); }));
    // The quotes are already held when the board is built, and the rows are checked without
    // waiting, so the constructor itself has to fill it.
    TBetTablaForm board(ftBetTabla, NewQuoteBoardInstruments(table), nullptr, false);
    ASSERT_GT(board.Rows()->rowCount(), 1);
    EXPECT_EQ(board.Rows()->CellText(0, 0), table.GetItem(1).Name);
    EXPECT_TRUE(board.windowTitle().startsWith(QStringLiteral("BÉT TÁBLA -- Összforgalom: ")));
    EXPECT_TRUE(board.windowTitle().endsWith(QStringLiteral(" Ft")));
    // A width of 0 hides the column, so the status column starts out hidden.
    EXPECT_EQ(board.List()->ColumnWidth(TBetTablaForm::StatusColumn), 0);
    // A share that is not on the board's list never shows.
    TInstrumentList two;
    two.Add(table.GetItem(10));
    two.Add(table.GetItem(11));
    TBetTablaForm small(ftBetTabla, two, nullptr, false);
    // The feed carries more instruments than these two, and the row count follows the window's own
    // list.
    EXPECT_EQ(small.Rows()->rowCount(), 2);
}

TEST_F(StandinWindows, QuoteBoardKeepsItsScrollPositionAcrossRefills)
{
    conn.StartArfolyam();
    ASSERT_TRUE(waitFor([&] { return !quoteLines().isEmpty(); }));
    TBetTablaForm board(ftBetTabla, NewQuoteBoardInstruments(table), nullptr, false);
    // Small enough for the rows and columns to overflow both ways, since a list that fits cannot
    // be scrolled.
    board.resize(300, 120);
    board.show();
    board.FillBoard();
    ASSERT_TRUE(board.FirstRowTop.has_value());
    board.List()->ScrollBy(40, 30);
    const QPoint scrolled = board.List()->ScrollPosition();
    // Proves that the list really moved on both axes. At 0, 0 the comparison after the refill
    // would pass even if the position were lost.
    ASSERT_GT(scrolled.x(), 0);
    ASSERT_GT(scrolled.y(), 0);
    board.FillBoard();
    EXPECT_EQ(board.List()->ScrollPosition(), scrolled);
}

// A right click on a row only opens the board's menu, where the button comes up; the pointer slipping onto
// the first item between press and release runs nothing.
TEST_F(StandinWindows, ARightClickOnAQuoteBoardRowOnlyOpensItsMenu)
{
    // Has to live as long as the test, as it holds the menu back until the button's release.
    const ContextMenuOnRelease contextMenus(qApp);
    conn.StartArfolyam();
    ASSERT_TRUE(waitFor([&] { return !quoteLines().isEmpty(); }));
    TBetTablaForm board(ftBetTabla, NewQuoteBoardInstruments(table), nullptr, false);
    board.resize(600, 300);
    board.show();
    // The mouse events below go to the native window, which has to be on screen before it can take
    // them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    QSignalSpy shown(board.PopupMenu, &QMenu::aboutToShow);
    QSignalSpy triggered(board.PopupMenu, &QMenu::triggered);
    const QRect row = board.List()->visualRect(board.Rows()->index(2, 0));
    // The row's rectangle is in viewport coordinates, while events sent to the window handle need
    // those of the whole window.
    const QPoint pressed = board.List()->viewport()->mapTo(&board, row.center());
    // The small slip puts the pointer where the first menu item would lie if the menu had opened
    // at the press.
    const QPoint released = pressed + QPoint(12, 8);

    QTest::mousePress(board.windowHandle(), Qt::RightButton, {}, pressed);
    EXPECT_FALSE(board.PopupMenu->isVisible());
    QTest::mouseMove(board.windowHandle(), released);
    QTest::mouseRelease(board.windowHandle(), Qt::RightButton, {}, released);
    EXPECT_EQ(triggered.count(), 0);

    // The menu may open only after the release call has returned, so it is waited for.
    ASSERT_TRUE(waitFor([&] { return board.PopupMenu->isVisible(); }));
    EXPECT_EQ(shown.count(), 1);
    // The menu stands at the release point, 12 and 8 pixels away from the press.
    EXPECT_EQ(board.PopupMenu->pos(), board.mapToGlobal(released));
    board.PopupMenu->close();
    EXPECT_EQ(triggered.count(), 0);
}

TEST_F(StandinWindows, NotLoggedInClearsEveryWindowWithTheNotice)
{
    TInstrumentList one;
    one.Add(table.GetItem(10));
    TKotesListForm trades1(ftKotesList, one, nullptr, false);
    conn.StartWorkers(true);
    TBetTablaForm board(ftBetTabla, NewQuoteBoardInstruments(table), nullptr, false);
    TTeenForm best(ftTeenLegjobb, nullptr, false);
    TAjanlatForm book(ftAjanlat, table.GetItem(10), nullptr, false);
    // The board and the order book must hold rows first, so that there is something for the logout
    // to clear.
    ASSERT_TRUE(waitFor([&] { return board.Rows()->rowCount() > 0 && book.Rows()->rowCount() == 5; }));
    ASSERT_TRUE(control("logout-all", ""));
    ASSERT_TRUE(waitFor([&] { return !conn.IsLoggedIn(); }));
    // The list type is spelled out because the three pointers differ in class and no common type
    // would be deduced.
    for (TListForm *window : std::initializer_list<TListForm *>{&board, &best, &book}) {
        // DataChanged is called directly, so the check does not depend on when a feed next
        // reports. The order book gets ckBest5, the two quote windows ckArfolyam.
        window->DataChanged(window == &book ? ckBest5 : ckArfolyam);
        EXPECT_EQ(window->List()->Notice(), LoggedOut);
        EXPECT_EQ(window->List()->RowCount(), 0);
    }
    // The trade list is checked apart from the others because it is told about changes with
    // ckIntra.
    trades1.DataChanged(ckIntra);
    EXPECT_EQ(trades1.List()->Notice(), LoggedOut);
    EXPECT_EQ(trades1.Rows()->rowCount(), 0);
}

TEST_F(StandinWindows, OrderBookFillsItsInstrumentAndShowsTheNoRightNotice)
{
    const TInstData share = table.GetItem(10);
    TAjanlatForm book(ftAjanlat, share, nullptr, false);
    EXPECT_EQ(book.windowTitle(), QStringLiteral("AjanlatForm"));
    // Before the feed has started the book shows the no-right notice and a placeholder title.
    EXPECT_EQ(book.List()->Notice(), QStringList{TAjanlatForm::NoRightNotice});
    conn.StartIntra();
    conn.StartBest5();
    // The five rows alone are not enough: the title also needs a text from GetUtolsoKotes, which
    // may arrive at another time, so all conditions are waited for together.
    ASSERT_TRUE(waitFor([&] {
        return book.Rows()->rowCount() == 5 && !conn.GetUtolsoKotes(share.Id).isEmpty() &&
               book.windowTitle() == share.Name + u' ' + conn.GetUtolsoKotes(share.Id);
    }));
    EXPECT_TRUE(book.List()->Notice().isEmpty());
    QStringList lines;
    conn.Best5Get(lines);
    for (const QString &text : lines) {
        const FeedLine line(text);
        if (line.Int(1) == share.Id) {
            EXPECT_EQ(book.Rows()->CellText(0, 0), line.Text(4) + u'/' + line.Text(5));
            // Field 22 + 16 = 38 is the value for row 4: 16 is four rows further at four fields a
            // row.
            EXPECT_EQ(book.Rows()->CellText(4, 3), line.Text(22 + 16));
        }
    }

    // The high count keeps the error coming back on request after request until clear-faults ends
    // it.
    ASSERT_TRUE(control("fault", "page=best5.php&error=ERR08&count=1000"));
    ASSERT_TRUE(waitFor([&] { return !conn.Best5Allowed(); }));
    ASSERT_TRUE(waitFor([&] { return !book.List()->Notice().isEmpty(); }));
    // Losing the right puts a notice up but keeps the rows, whereas a logout empties the list.
    EXPECT_EQ(book.Rows()->rowCount(), 5);
    ASSERT_TRUE(control("clear-faults", ""));
    ASSERT_TRUE(waitFor([&] { return book.List()->Notice().isEmpty(); }));
}

TEST_F(StandinWindows, TopTenTablesRankTheTradedShares)
{
    conn.StartIntra();
    conn.StartArfolyam();
    // Moves the day on so that shares have turnover. Those without any are left out of the
    // ranking.
    ASSERT_TRUE(control("clock", "advance=1800"));
    ASSERT_TRUE(waitFor([&] { return !quoteLines().isEmpty(); }));
    TTeenForm best(ftTeenLegjobb, nullptr, false);
    TTeenForm worst(ftTeenLegrosszabb, nullptr, false);
    TTeenForm traded(ftTeenForgalom, nullptr, false);
    EXPECT_EQ(best.windowTitle(), QStringLiteral("10 legjobb részvény"));
    EXPECT_EQ(worst.windowTitle(), QStringLiteral("10 legrosszabb részvény"));
    EXPECT_EQ(traded.windowTitle(), QStringLiteral("10 legforgalmasabb részvény"));

    QList<double> changes;
    for (const QString &text : quoteLines()) {
        const FeedLine line(text);
        // The expected ranking is rebuilt from the raw quotes: shares only, and only those whose
        // field 5, the traded amount, is not zero. Field 4 holds the change to rank by.
        if (table.GetItem(line.Int(0).value_or(0)).Kind == QStringLiteral("rv") &&
            line.Int(5).value_or(0) != 0)
            changes << line.Float(4).value_or(0);
    }
    ASSERT_FALSE(changes.isEmpty());
    // When fewer shares than Ranked have traded, the tables are that much shorter.
    const int shown = std::min(int(changes.size()), TTeenForm::Ranked);
    ASSERT_EQ(best.Rows()->rowCount(), shown);
    ASSERT_EQ(worst.Rows()->rowCount(), shown);
    ASSERT_EQ(best.InstList.Count(), shown);
    // After the ascending sort the last change belongs to the top of the best table and the first
    // one to the top of the worst.
    std::sort(changes.begin(), changes.end());
    EXPECT_EQ(HunFormat::strToFloat(best.Rows()->CellText(0, 3)), changes.last());
    EXPECT_EQ(HunFormat::strToFloat(worst.Rows()->CellText(0, 3)), changes.first());
    // Neighbours may be equal, so the order is checked as not rising.
    for (int r = 1; r < shown; ++r)
        EXPECT_GE(HunFormat::strToFloat(best.Rows()->CellText(r - 1, 3)),
                  HunFormat::strToFloat(best.Rows()->CellText(r, 3)));
    // Turnover without decimals, grouped.
    EXPECT_FALSE(traded.Rows()->CellText(0, 4).contains(u','));
    // InstList has to follow the ranking, so that row 0 and item 0 are the same share.
    EXPECT_EQ(best.Rows()->CellText(0, 0), best.InstList.GetItem(0).Name);
}

} // namespace
