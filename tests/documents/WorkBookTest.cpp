/*
 * Drives the tab book as a user or its host would and checks what happens to the sheets and to the
 * windows that belong to them. A window carries the index of its sheet, so closing, moving or
 * dropping has to keep that number, the sheet order, the active index and the window's visibility
 * in step. The tests call the book's methods or send it mouse and key events, then compare these
 * four. Callbacks that may refuse a step are tried as well, and so are renaming and the arrow
 * keys.
 */
#include "documents/DocumentWindowFixture.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A book of sheets named A, B, C... with one window per listed sheet index, shown so that
// windows can be hidden and shown.
class WorkBookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        book.resize(600, 56);
        book.show();
    }

    void addSheets(int count)
    {
        for (int i = 0; i < count; ++i)
            book.AddPage(QString(QChar(u'A' + i)), nullptr);
    }

    TestWindow *addWindow(int sheet, const QString &caption)
    {
        // The sheet is selected first and stays active afterwards, so the order of addWindow calls
        // decides which sheet a test starts from.
        book.SelectPage(sheet);
        // The cast is unchecked and relies on the test environment creating TestWindow objects.
        auto *form = static_cast<TestWindow *>(
            book.GetPage(sheet)->TabSet()->CreateInstForm(ftRss, TInstData(), false, nullptr, false));
        // Later tests read this number to see whether the book renumbers the windows.
        form->SheetIndex = sheet;
        form->setWindowTitle(caption);
        return form;
    }

    QStringList captions() const
    {
        QStringList names;
        for (int i = 0; i < book.GetPageCount(); ++i)
            names << book.GetPage(i)->Caption();
        return names;
    }

    // Declared before the book and therefore destroyed after it, so the window area is still there
    // while the book takes its sheets down.
    DocumentWindowFixture env;
    TQvWorkBook book;
};

TEST_F(WorkBookTest, DefaultCaptionsCountEveryAddedSheet)
{
    EXPECT_EQ(book.GetActivePageIndex(), -1);
    book.AddPage(QString(), nullptr);
    book.AddPage(QStringLiteral("Saját"), nullptr);
    EXPECT_EQ(book.AddPage(QString(), nullptr), 2);
    // The number comes from the count of sheets and not of default names: the named second sheet
    // uses up 2.
    EXPECT_EQ(captions(), QStringList({"Munka1", "Saját", "Munka3"}));
    EXPECT_EQ(book.GetActivePageIndex(), 2);
    EXPECT_EQ(book.TabAtPoint(book.TabRect(1).center().x(), book.TabRect(1).center().y()), 1);
}

TEST_F(WorkBookTest, SwitchingShowsOnlyTheActiveSheetsWindows)
{
    addSheets(2);
    TestWindow *a1 = addWindow(0, "a1");
    TestWindow *a2 = addWindow(0, "a2");
    // Minimised while its sheet is shown, so that coming back to the sheet has a hidden window it
    // must leave alone.
    a1->ShowMinimizedState();
    TestWindow *b1 = addWindow(1, "b1");
    EXPECT_FALSE(a2->HostWindow()->isVisible());
    EXPECT_TRUE(b1->HostWindow()->isVisible());

    QSignalSpy changed(&book, &TQvWorkBook::changed);
    book.SelectPage(0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(b1->HostWindow()->isVisible());
    EXPECT_FALSE(a1->HostWindow()->isVisible()); // minimised stays hidden
    EXPECT_TRUE(a2->HostWindow()->isVisible());
    // Of the sheet's two windows the one used last gets the focus back, and the tab index 1 below
    // is its tab.
    EXPECT_EQ(env.area.activeSubWindow(), a2->HostWindow());
    EXPECT_EQ(book.GetPage(0)->TabSet()->GetActiveTabIndex(), 1);

    book.SelectPage(0); // the active sheet again: nothing with two sheets
    EXPECT_EQ(changed.count(), 1);

    bool allow = false;
    // The callback sees the switch before it happens and can refuse it through its last argument.
    // It holds a reference to a local variable, so it is taken off again before the test goes on.
    book.OnChanging = [&allow](int, int, bool &a) { a = allow; };
    book.SelectPage(1);
    EXPECT_EQ(book.GetActivePageIndex(), 0);
    book.OnChanging = nullptr;

    book.CloseActivePage();
    EXPECT_EQ(book.GetPageCount(), 1);
    // Closing the sheet may have sent signals of its own; they are cleared to count just the next
    // switch.
    changed.clear();
    book.SelectPage(0); // the only sheet: the switch runs again
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(b1->HostWindow()->isVisible());
}

TEST_F(WorkBookTest, ClosingSheetsFreesWindowsAndRenumbersTheRest)
{
    addSheets(3);
    addWindow(0, "a");
    // QPointer turns null when the window is destroyed, so it can be tested after the sheet is
    // closed, where a plain pointer would dangle.
    QPointer<TestWindow> b = addWindow(1, "b");
    TestWindow *c = addWindow(2, "c");
    book.SelectPage(1);
    QSignalSpy closed(&book, &TQvWorkBook::closedPage);
    book.CloseActivePage();
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(captions(), QStringList({"A", "C"}));
    // The index stays 1 but now means C, which moved up from 2; its window has to follow with its
    // own number.
    EXPECT_EQ(book.GetActivePageIndex(), 1);
    EXPECT_EQ(c->SheetIndex, 1);
    EXPECT_TRUE(c->HostWindow()->isVisible());
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toInt(), 1);

    // The last sheet: the next one is the first.
    book.CloseActivePage();
    EXPECT_EQ(captions(), QStringList({"A"}));
    EXPECT_EQ(book.GetActivePageIndex(), 0);

    bool allow = false;
    // With the refusing callback in place the sheet stays, even though the close was asked for
    // directly.
    book.OnClosePage = [&allow](int, bool &a) { a = allow; };
    book.CloseActivePage();
    EXPECT_EQ(book.GetPageCount(), 1);
    book.OnClosePage = nullptr;

    book.CloseActivePage();
    EXPECT_EQ(book.GetPageCount(), 0);
    EXPECT_EQ(book.GetActivePageIndex(), -1);
    // The signal carries the index the sheet had before it went, although the book is empty by now
    // and its active index is -1.
    EXPECT_EQ(closed.last().at(0).toInt(), 0);
    // One clean-up for each of the three windows: a doubled or missed release would change the
    // count.
    EXPECT_EQ(TestWindow::cleanUps, 3);
}

TEST_F(WorkBookTest, FreeingASheetBeforeTheActiveOneKeepsTheActiveSheet)
{
    addSheets(3);
    TQvWorkSheet *last = book.GetPage(2);
    book.SelectPage(2);
    // The temporary pointer deletes the sheet at the end of this statement, without asking the
    // book to close it. The book has to notice by itself and lower its active index from 2 to 1,
    // so that it still means the same sheet.
    std::unique_ptr<TQvWorkSheet>{book.GetPage(0)};
    EXPECT_EQ(book.ActivePage(), last);
    EXPECT_EQ(book.GetActivePageIndex(), 1);
    book.FreeAllPages();
    EXPECT_EQ(book.GetPageCount(), 0);
    EXPECT_EQ(book.GetActivePageIndex(), -1);
}

TEST_F(WorkBookTest, MovingSheetsRenumbersTheirWindows)
{
    struct Case
    {
        int from, to;
        QStringList order;
        // Entry i is the new sheet of the window that started on sheet i. Moving 0 to 3 gives B,
        // C, D, A, so window 0 goes to 3 and windows 1 to 3 each drop by one.
        QList<int> windowSheets;
    };
    const Case cases[] = {{0, 3, {"B", "C", "D", "A"}, {3, 0, 1, 2}},
                          {3, 0, {"D", "A", "B", "C"}, {1, 2, 3, 0}},
                          {1, 2, {"A", "C", "B", "D"}, {0, 2, 1, 3}}};
    for (const Case &c : cases) {
        book.FreeAllPages();
        addSheets(4);
        QList<TestWindow *> windows;
        for (int sheet = 0; sheet < 4; ++sheet)
            windows << addWindow(sheet, QString::number(sheet));
        book.SelectPage(c.from);
        QSignalSpy moved(&book, &TQvWorkBook::tabMoved);
        book.MoveSheet(c.from, c.to);
        EXPECT_EQ(captions(), c.order);
        // The active index follows the moved sheet to its new place.
        EXPECT_EQ(book.GetActivePageIndex(), c.to);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(windows[i]->SheetIndex, c.windowSheets[i]) << c.from << "->" << c.to << " window " << i;
        EXPECT_EQ(moved.count(), 1);
        // The windows are freed before the next round, which starts by emptying the book.
        for (TestWindow *w : windows)
            w->Free();
    }
}

TEST_F(WorkBookTest, ClickSwitchesAndASecondPressDragsTheTab)
{
    addSheets(4);
    book.SelectPage(0);
    // Tab centres are taken once, before the sheets change places. They name places in the row
    // from here on, not particular sheets.
    const QPoint zero = book.TabRect(0).center();
    const QPoint two = book.TabRect(2).center();

    // A click on another tab switches and starts no drag.
    QTest::mousePress(&book, Qt::LeftButton, {}, two);
    QTest::mouseMove(&book, zero);
    QTest::mouseRelease(&book, Qt::LeftButton, {}, zero);
    EXPECT_EQ(captions(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(book.GetActivePageIndex(), 2);

    // Press on the active tab, move past the threshold, release over the first tab.
    QTest::mousePress(&book, Qt::LeftButton, {}, two);
    // Built by hand so that it carries the held left button; a drag can start only while that
    // button is down.
    QMouseEvent move(QEvent::MouseMove, QPointF(two + QPoint(-5, 0)),
                     book.mapToGlobal(QPointF(two + QPoint(-5, 0))), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&book, &move);
    QTest::mouseRelease(&book, Qt::LeftButton, {}, zero);
    // The tab is taken out at 2 and put in at 0, so A and B move up by one and D keeps its place.
    EXPECT_EQ(captions(), QStringList({"C", "A", "B", "D"}));
    EXPECT_EQ(book.GetActivePageIndex(), 0);

    QSignalSpy rightClick(&book, &TQvWorkBook::tabRightClick);
    QTest::mouseRelease(&book, Qt::RightButton, {}, two);
    ASSERT_EQ(rightClick.count(), 1);
    EXPECT_EQ(rightClick.at(0).at(0).toInt(), two.x());
}

TEST_F(WorkBookTest, WindowTabDroppedOnASheetTabMovesTheWindow)
{
    addSheets(2);
    // The order matters: the second call leaves sheet 0 shown, and a drag is taken from the shown
    // sheet's tabs only.
    TestWindow *stays = addWindow(1, "stays");
    TestWindow *moves = addWindow(0, "moves");
    TQvOfficeMDITabSet *from = book.GetPage(0)->TabSet();
    TQvOfficeMDITabSet *to = book.GetPage(1)->TabSet();

    EXPECT_FALSE(book.DragOverFrom(to, book.TabRect(0).center())); // only the shown sheet's tabs
    EXPECT_TRUE(book.DragOverFrom(from, book.TabRect(1).center()));
    book.DragDropFrom(from, book.TabRect(0).center()); // its own sheet: nothing
    EXPECT_EQ(from->GetTabCount(), 1);

    book.DragDropFrom(from, book.TabRect(1).center());
    EXPECT_EQ(from->GetTabCount(), 0);
    ASSERT_EQ(to->GetTabCount(), 2);
    // The dropped tab is appended behind the one already there, so it stands at index 1.
    EXPECT_EQ(TQvOfficeMDITabSet::TabForm(to->GetTab(1)), moves);
    EXPECT_EQ(moves->SheetIndex, 1);
    // The book follows the window to its new sheet, which is why both windows are visible
    // afterwards.
    EXPECT_EQ(book.GetActivePageIndex(), 1);
    EXPECT_TRUE(moves->HostWindow()->isVisible());
    EXPECT_TRUE(stays->HostWindow()->isVisible());

    // The moved window now belongs to its new tab set only: closing it removes that tab.
    moves->Free();
    EXPECT_EQ(to->GetTabCount(), 1);
    EXPECT_EQ(TestWindow::cleanUps, 1);
}

TEST_F(WorkBookTest, RenameEditsTheCaptionLive)
{
    addSheets(2);
    book.EditPageCaption(true);
    ASSERT_TRUE(book.CaptionEditor());
    // Selecting the old name makes the first typed letter replace it instead of adding to it.
    book.CaptionEditor()->selectAll();
    QTest::keyClicks(book.CaptionEditor(), "Napi");
    EXPECT_EQ(book.ActivePage()->Caption(), "Napi");
    QTest::keyClick(book.CaptionEditor(), Qt::Key_Escape);
    EXPECT_FALSE(book.Renaming());
    // Escape only closes the editor. Each key has already changed the caption, and the old name is
    // not brought back.
    EXPECT_EQ(book.ActivePage()->Caption(), "Napi");

    // A press on another tab ends a running rename first.
    book.EditPageCaption(true);
    // The press both ends the rename and selects the tab, so the click is not lost.
    QTest::mousePress(&book, Qt::LeftButton, {}, book.TabRect(0).center());
    EXPECT_FALSE(book.Renaming());
    EXPECT_EQ(book.GetActivePageIndex(), 0);
}

TEST_F(WorkBookTest, TheRenameEditorShowsTheWholeName)
{
    book.AddPage(QStringLiteral("Munka4"), nullptr);
    book.EditPageCaption(true);
    QLineEdit *editor = book.CaptionEditor();
    ASSERT_TRUE(editor);
    // Scrolled sideways, the cursor at the end of the text would stand left of the text's own width. The
    // editor works out its scroll as it paints.
    const auto wholeTextShows = [editor] {
        // Needed before the cursor is asked for, since painting is what brings the editor's scroll
        // up to date.
        editor->grab();
        const QRect cursor = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return cursor.center().x() >= editor->fontMetrics().horizontalAdvance(editor->text());
    };
    EXPECT_TRUE(wholeTextShows());
    // Puts the cursor behind the last letter without selecting, so that the typing extends the
    // name. The editor then has to widen with the text.
    editor->end(false);
    QTest::keyClicks(editor, " - napi grafikonok");
    EXPECT_TRUE(wholeTextShows());
}

TEST_F(WorkBookTest, ArrowsCycleThroughSelectableSheets)
{
    addSheets(4);
    book.GetPage(1)->SetTabEnabled(false);
    book.GetPage(2)->SetTabVisible(false);
    book.SelectPage(0);
    QTest::keyClick(&book, Qt::Key_Right);
    // From 0 the step passes the disabled sheet 1 and the hidden sheet 2. The next step to the
    // right wraps to 0, and one to the left wraps back to 3.
    EXPECT_EQ(book.GetActivePageIndex(), 3);
    QTest::keyClick(&book, Qt::Key_Right);
    EXPECT_EQ(book.GetActivePageIndex(), 0);
    QTest::keyClick(&book, Qt::Key_Left);
    EXPECT_EQ(book.GetActivePageIndex(), 3);
}

} // namespace
