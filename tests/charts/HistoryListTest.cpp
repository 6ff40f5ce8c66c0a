/*
 * Exercises the chart history from the bottom up: a single list of stored views, the pair of back
 * and forward lists, their XML form and the window that shows them. Two helpers write and read a
 * start day in an item's XML, so an item can still be recognised by caption and day after it was
 * moved, saved or reread. Signal spies count the announcements that a list is empty or not, and
 * where a spy is created decides which changes it counts. The window tests work on real widgets,
 * so they need a running QApplication.
 */
#include "charts/HistoryList.h"

#include "charts/HistoryForm.h"
#include "core/ListIndexError.h"
#include "core/Reszveny.h"
#include "platform/ContextMenuOnRelease.h"
#include "support/WholeTexts.h"

#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Bar i has date 45000 + i, close 10.5 + i and volume 100 x i, so expected values can be worked
// out by hand: with three bars the last one has date 45002, open 12, close 12.5 and volume 200.
TReszveny instrumentWithBars(int bars)
{
    TReszveny r;
    // The counter is a double because the sums below initialise fields inside braces, where
    // turning a non-constant int into a floating-point value is a narrowing error.
    for (double i = 0; i < bars; ++i)
        r.DataList.AddData({.Date = 45000 + i,
                            .Low = 9 + i,
                            .High = 11 + i,
                            .Open = 10 + i,
                            .Close = 10.5 + i,
                            .Volume = 100 * i});
    // Count is larger than the number of loaded bars on purpose. The x values then start at Count
    // - bars, for three bars at 497, and a mix-up between the counts shows.
    r.Count = 500;
    r.LoadedCount = r.SeriesCount = bars;
    r.XValueList.addRange(r.Count - bars, bars);
    r.TradePos = 42;
    // Must follow the loop: the Last... values checked after a restore are those of the bar added
    // last.
    r.takeLastBar();
    return r;
}

// Pushes an item whose view XML names its start day.
void pushView(THistList &list, const QString &caption, int startDay, const TReszveny *instrument = nullptr)
{
    // Push returns the document of the item already in the list, so the view is written straight
    // into the stored item. The path expects a root element with a History child to be there.
    XmlDocument &doc = list.Push(caption, instrument);
    doc.documentElement()
        .firstChild(QStringLiteral("History"))
        .appendChild(QStringLiteral("View"))
        .setAttribute(QStringLiteral("StartDate"), QString::number(startDay));
}

// Follows the same element path as pushView; the two have to change together.
QString startDayOf(const THistItem *item)
{
    return item->Document()
        .documentElement()
        .firstChild(QStringLiteral("History"))
        .firstChild(QStringLiteral("View"))
        .attribute(QStringLiteral("StartDate"));
}

TEST(HistList, PushKeepsTenNewestFirstAndAnnouncesItsState)
{
    THistList list;
    QSignalSpy empty(&list, &THistList::OnEmpty);
    QSignalSpy notEmpty(&list, &THistList::OnNotEmpty);
    // Eleven pushes into a list that keeps ten: v0 drops out, v10 stands at index 0 and v1 at
    // index 9. The push that drops an item announces OnNotEmpty like the others, hence 11.
    for (int i = 0; i < 11; ++i)
        pushView(list, QStringLiteral("v%1").arg(i), i);
    ASSERT_EQ(list.Count(), 10);
    EXPECT_EQ(list.GetItem(0)->Caption(), u"v10");
    EXPECT_EQ(list.GetItem(9)->Caption(), u"v1");
    EXPECT_EQ(startDayOf(list.GetItem(0)), u"10");
    EXPECT_EQ(notEmpty.count(), 11);
    EXPECT_EQ(empty.count(), 0);
    EXPECT_THROW(list.GetItem(10), ListIndexError);

    // Nine items remain after the deletion, so the list reports OnNotEmpty a twelfth time; OnEmpty
    // comes with Clear.
    list.Delete(0);
    EXPECT_EQ(notEmpty.count(), 12);
    list.Clear();
    EXPECT_EQ(empty.count(), 1);
}

TEST(HistList, ItemKeepsACopyOfTheBarsAndRestoresThem)
{
    TReszveny shown = instrumentWithBars(3);
    THistList list;
    pushView(list, QStringLiteral("OTP"), 1, &shown);
    // Emptying the source after the push proves that the item holds its own bars and x values and
    // doesn't refer to the instrument.
    shown.DataList.clear();
    shown.XValueList.clear();

    TReszveny restored;
    list.GetItem(0)->RestoreTo(restored);
    ASSERT_EQ(restored.DataList.count(), 3);
    EXPECT_EQ(restored.DataList.GetClose(2), 12.5);
    EXPECT_EQ(restored.XValueList.GetValue(0), 497);
    EXPECT_EQ(restored.Count, 500);
    EXPECT_EQ(restored.LoadedCount, 3);
    EXPECT_EQ(restored.SeriesCount, 3);
    EXPECT_EQ(restored.TradePos, 42);
    EXPECT_EQ(restored.LastDate, 45002);
    EXPECT_EQ(restored.LastOpen, 12);
    EXPECT_EQ(restored.LastLow, 11);
    EXPECT_EQ(restored.LastHigh, 13);
    EXPECT_EQ(restored.LastClose, 12.5);
    EXPECT_EQ(restored.LastVolume, 200);
}

// Back items A (newest) and B: jumping to B moves A to the forward list; B is then the newest back item.
TEST(HistoryList, MovesCopyItemsBetweenTheLists)
{
    TReszveny shown = instrumentWithBars(2);
    THistoryList history;
    QSignalSpy prevEmpty(history.PrevList(), &THistList::OnEmpty);
    pushView(*history.PrevList(), QStringLiteral("B"), 2);
    pushView(*history.PrevList(), QStringLiteral("A"), 1, &shown);
    pushView(*history.NextList(), QStringLiteral("present"), 0);

    // Index 1 is B, the item jumped to. It stays, while the newer A goes to the front of the
    // forward list, ahead of "present", taking its XML, bars and counts along.
    history.MovePrevToNext(1);
    ASSERT_EQ(history.PrevList()->Count(), 1);
    ASSERT_EQ(history.NextList()->Count(), 2);
    EXPECT_EQ(history.PrevList()->GetItem(0)->Caption(), u"B");
    const THistItem *moved = history.NextList()->GetItem(0);
    EXPECT_EQ(moved->Caption(), u"A");
    EXPECT_EQ(startDayOf(moved), u"1");
    EXPECT_EQ(moved->Bars().count(), 2);
    EXPECT_EQ(moved->Prop().Count, 500);

    // An index past the end moves the whole forward list. A goes over first and "present" after
    // it, so the back list reads present, A, B.
    history.MoveNextToPrev(5);
    EXPECT_EQ(history.NextList()->Count(), 0);
    EXPECT_EQ(history.PrevList()->GetItem(0)->Caption(), u"present");
    EXPECT_EQ(history.PrevList()->GetItem(2)->Caption(), u"B");
    // B never left the back list, so it was at no point empty.
    EXPECT_EQ(prevEmpty.count(), 0);
}

TEST(HistoryList, XmlKeepsOrderAndCaptionsButNoBars)
{
    TReszveny shown = instrumentWithBars(2);
    THistoryList saved;
    // Pushed from 3 down to 1, because the newest goes to the front: back1 ends at index 0 and is
    // written as the first element.
    for (int i = 3; i >= 1; --i)
        pushView(*saved.PrevList(), QStringLiteral("back%1").arg(i), i, &shown);
    pushView(*saved.NextList(), QStringLiteral("fwd"), 9);

    XmlDocument doc;
    XmlNode histList =
        doc.createDocumentElement(QStringLiteral("Form0")).appendChild(QStringLiteral("HistList"));
    saved.ToXML(histList);
    const QList<XmlNode> lists = histList.childElements();
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[0].name(), u"PrevList");
    EXPECT_EQ(lists[1].name(), u"NextList");
    ASSERT_EQ(lists[0].childElements().size(), 3);
    EXPECT_EQ(lists[0].childElements()[2].name(), u"Item2");
    EXPECT_EQ(lists[0].childElements()[0].attribute(QStringLiteral("Caption")), u"back1");
    EXPECT_EQ(lists[0].childElements()[0].childElements()[0].name(), u"History");

    // Changes doc through the node handle, so the bytes written below lack this caption and the
    // reader has to fall back to "Instrumentum".
    lists[1].childElements()[0].removeAttribute(QStringLiteral("Caption"));
    XmlDocument reread;
    ASSERT_TRUE(reread.loadFromBytes(doc.toBytes()));
    THistoryList read;
    read.FromXML(reread.documentElement().firstChild(QStringLiteral("HistList")));
    ASSERT_EQ(read.PrevList()->Count(), 3);
    // Reading has to keep the stored order; pushing the elements to the front one by one would
    // turn it round. Bars and Count are zero although the saved items had two bars.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.PrevList()->GetItem(i)->Caption(), QStringLiteral("back%1").arg(i + 1));
        EXPECT_EQ(startDayOf(read.PrevList()->GetItem(i)), QString::number(i + 1));
        EXPECT_EQ(read.PrevList()->GetItem(i)->Bars().count(), 0);
        EXPECT_EQ(read.PrevList()->GetItem(i)->Prop().Count, 0);
    }
    ASSERT_EQ(read.NextList()->Count(), 1);
    EXPECT_EQ(read.NextList()->GetItem(0)->Caption(), u"Instrumentum");
    EXPECT_EQ(startDayOf(read.NextList()->GetItem(0)), u"9");
}

TEST(HistoryForm, DeletesAndOpensItemsOfTheActiveList)
{
    THistoryList history;
    pushView(*history.PrevList(), QStringLiteral("B"), 2);
    pushView(*history.PrevList(), QStringLiteral("A"), 1);
    pushView(*history.NextList(), QStringLiteral("F"), 5);
    // Created after the pushes, so it counts what the form's deletions cause.
    QSignalSpy prevEmpty(history.PrevList(), &THistList::OnEmpty);

    auto form = std::make_unique<THistoryForm>();
    form->SetHistoryList(&history);
    form->show();
    ASSERT_EQ(form->PrevListBox->count(), 2);
    EXPECT_EQ(form->PrevListBox->item(0)->text(), u"A");
    EXPECT_EQ(form->AdvOfficePager1->tabText(1), u"Előre");

    // A right click selects the item under the mouse in its box and opens the menu where the button comes
    // up; the pointer slipping onto "Töröl" before the release deletes nothing. "Töröl" deletes the item.
    const ContextMenuOnRelease contextMenus(qApp);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QListWidget *box = form->PrevListBox;
    // The events go to the window handle, so the centre of row 1 (B) is converted from the box's
    // viewport to form coordinates.
    const QPoint pressed = box->viewport()->mapTo(form.get(), box->visualItemRect(box->item(1)).center());
    const QPoint released = pressed + QPoint(12, 8);
    QTest::mousePress(form->windowHandle(), Qt::RightButton, {}, pressed);
    QTest::mouseMove(form->windowHandle(), released);
    QTest::mouseRelease(form->windowHandle(), Qt::RightButton, {}, released);
    EXPECT_EQ(history.PrevList()->Count(), 2);
    // The menu may open a little after the release, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->AdvPopupMenu1->isVisible(); }));
    EXPECT_EQ(form->AdvPopupMenu1->pos(), form->mapToGlobal(released));
    EXPECT_EQ(box->currentRow(), 1);
    form->AdvPopupMenu1->close();
    form->rl1->trigger();
    ASSERT_EQ(history.PrevList()->Count(), 1);
    EXPECT_EQ(history.PrevList()->GetItem(0)->Caption(), u"A");
    EXPECT_EQ(form->PrevListBox->count(), 1);
    // Clears the rest of the active list in one go, which gives the single OnEmpty.
    form->Mindettrl1->trigger();
    EXPECT_EQ(history.PrevList()->Count(), 0);
    EXPECT_EQ(prevEmpty.count(), 1);

    QString opened;
    QObject::connect(form.get(), &THistoryForm::OpenInNewWindow,
                     [&opened](const THistItem &item) { opened = startDayOf(&item); });
    // Page 1 holds the forward list; the same menu actions now work on that one.
    form->AdvOfficePager1->setCurrentIndex(1);
    form->NextListBox->setCurrentRow(0);
    // The item has left the list when trigger returns, so the lambda copies its start day while
    // the signal is being delivered.
    form->Megnyitsjablakban1->trigger();
    EXPECT_EQ(opened, u"5");
    EXPECT_EQ(history.NextList()->Count(), 0);
    EXPECT_FALSE(form->isVisible());
}

} // namespace

namespace {

TEST(HistoryForm, ShowsItsTextsWhole)
{
    const ProgramFont pinned;
    THistoryForm form;
    form.show();
    // Lets the pending show and layout events run before the texts are measured.
    QApplication::processEvents();
    // Joined into one string, so that a failure prints the texts concerned and not just their
    // number.
    EXPECT_EQ(CutTexts(&form).join(u'\n').toStdString(), "");
}

} // namespace
