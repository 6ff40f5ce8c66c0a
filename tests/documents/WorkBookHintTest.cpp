/*
 * Puts a tab book with three sheets in a real window and checks when the small key-hint windows at
 * its tabs appear and go away. The fixture's tests send the book a focus event, count the sheets
 * that hold a hint window, act on the book or its form, then look at the count and the active
 * sheet again. The hints are A, B1 and B2, so a single key can match none, one or two of them. The
 * placing arithmetic is tested apart, without widgets.
 */
#include "controls/ShortCutHintWindow.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class WorkBookHints : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.resize(600, 200);
        book->resize(600, 56);
        for (const char *hint : {"A", "B1", "B2"}) {
            book->AddPage(QString(), nullptr);
            book->GetPage(book->GetPageCount() - 1)->ShortCutHint = QString::fromLatin1(hint);
        }
        // Adding a sheet makes it the active one, so the book stands on the third sheet here; the
        // tests count on starting from index 0.
        book->SelectPage(0);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Switched on once the form stands, so that only the tests' own focus events show the hints.
        book->SetShowShortCutHints(true);
    }
    void focusIn()
    {
        // Sent straight to the book and handled before sendEvent returns, so the outcome does not
        // hang on which window the desktop has given the focus.
        QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(book, &event);
    }
    int windows() const
    {
        int count = 0;
        for (int i = 0; i < book->GetPageCount(); ++i)
            count += book->GetPage(i)->ShortCutHintWindow() ? 1 : 0;
        return count;
    }

    // The form the book sits in: its moves and resizes hide the hints.
    QWidget form;
    // The form owns the book as its parent and deletes it. It has to be declared first, because
    // this initialiser takes its address.
    TQvWorkBook *book = new TQvWorkBook(&form);
};

} // namespace

TEST(ShortCutHintPlace, CentredOnTheChosenEdge)
{
    const QRect tab(100, 200, 60, 20);
    const QSize hint(16, 10);
    // Half of the hint hangs over the edge: x = 100 + (60 - 16) / 2 = 122 and y = 200 - 10 / 2 =
    // 195.
    EXPECT_EQ(ShortCutHintPlace(tab, hint, shpTop), QPoint(122, 195));
    EXPECT_EQ(ShortCutHintPlace(tab, hint, shpBottom), QPoint(122, 215));
    EXPECT_EQ(ShortCutHintPlace(tab, hint, shpLeft), QPoint(92, 205));
    EXPECT_EQ(ShortCutHintPlace(tab, hint, shpRight), QPoint(152, 205));
}

TEST_F(WorkBookHints, FocusShowsOneHintPerTabOverItsTopEdge)
{
    book->GetPage(2)->ShortCutHintPos = shpBottom;
    focusIn();
    EXPECT_TRUE(book->ShortCutHintsShown());
    ASSERT_EQ(windows(), 3);
    const QRect tab(book->mapToGlobal(book->TabRect(0).topLeft()), book->TabRect(0).size());
    const TShortCutHintWindow *hint = book->GetPage(0)->ShortCutHintWindow();
    EXPECT_EQ(hint->Hint(), QStringLiteral("A"));
    EXPECT_EQ(hint->pos(), ShortCutHintPlace(tab, hint->size(), shpTop));
    EXPECT_TRUE(hint->isVisible());
    const QRect last(book->mapToGlobal(book->TabRect(2).topLeft()), book->TabRect(2).size());
    const TShortCutHintWindow *under = book->GetPage(2)->ShortCutHintWindow();
    // bottom() is the last row inside the tab, so adding 1 gives the edge on which the hint's
    // middle must lie.
    EXPECT_EQ(under->y() + under->height() / 2, last.bottom() + 1);

    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(book, &out);
    EXPECT_FALSE(book->ShortCutHintsShown());
    EXPECT_EQ(windows(), 0);
}

TEST_F(WorkBookHints, TypingNarrowsTheHintsAndSelectsTheSheet)
{
    focusIn();
    QSignalSpy changed(book, &TQvWorkBook::changed);
    QTest::keyClick(book, Qt::Key_B);
    // "A" does not start with "b": its hint goes, both B hints stay.
    EXPECT_EQ(book->GetPage(0)->ShortCutHintWindow(), nullptr);
    EXPECT_EQ(windows(), 2);
    EXPECT_EQ(book->GetActivePageIndex(), 0);
    // The second key is added to the first, and "b2" picks the sheet at index 2 in a single
    // change.
    QTest::keyClick(book, Qt::Key_2);
    EXPECT_EQ(book->GetActivePageIndex(), 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(book->ShortCutHintsShown());
    EXPECT_EQ(windows(), 0);
}

TEST_F(WorkBookHints, WrongKeyEscapeArrowsAndSwitchesHideThem)
{
    struct Case
    {
        const char *name;
        std::function<void(QWidget &, TQvWorkBook &)> act;
        int activeAfter;
    };
    const Case cases[] = {
        {"no hint starts so", [](QWidget &, TQvWorkBook &b) { QTest::keyClick(&b, Qt::Key_X); }, 0},
        {"escape", [](QWidget &, TQvWorkBook &b) { QTest::keyClick(&b, Qt::Key_Escape); }, 0},
        {"arrow", [](QWidget &, TQvWorkBook &b) { QTest::keyClick(&b, Qt::Key_Right); }, 1},
        {"switch", [](QWidget &, TQvWorkBook &b) { b.SelectPage(2); }, 2},
        {"form resized", [](QWidget &f, TQvWorkBook &) { f.resize(f.width() == 600 ? 500 : 600, 200); }, 0},
    };
    for (const Case &c : cases) {
        // A switch hides the hints as well, so the start sheet is chosen before the focus event,
        // not after it.
        book->SelectPage(0);
        focusIn();
        ASSERT_EQ(windows(), 3) << c.name;
        c.act(form, *book);
        EXPECT_FALSE(book->ShortCutHintsShown()) << c.name;
        EXPECT_EQ(windows(), 0) << c.name;
        EXPECT_EQ(book->GetActivePageIndex(), c.activeAfter) << c.name;
    }
}

TEST_F(WorkBookHints, OffUnlessAsked)
{
    book->SetShowShortCutHints(false);
    focusIn();
    EXPECT_FALSE(book->ShortCutHintsShown());
    EXPECT_EQ(windows(), 0);
}
