/*
 * Checks the list of XML snapshots behind undo and redo. PushSnapshot puts a new document at the
 * front and returns it for the caller to fill, and the list drops its oldest entry beyond ten. The
 * tests also follow the signals sent after changes and make sure that assigned copies share no
 * nodes with their source.
 */
#include "core/DrawToolHistoryList.h"
#include "core/ListIndexError.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Marks a pushed snapshot so it can be recognised later.
void tag(XmlDocument &doc, int n)
{
    // Works because the node returned by firstChild refers to the document's own data, so the
    // attribute lands in the stored snapshot.
    doc.documentElement().firstChild("History").setAttribute("n", QString::number(n));
}

int tagOf(TCustomHistItem *item)
{
    return item->Document().documentElement().firstChild("History").attribute("n").toInt();
}

TEST(DrawToolHistListTest, KeepsTheTenNewestNewestFirst)
{
    TDrawToolHistList list;
    // Eleven pushes are one more than the list holds: tag 11 ends up at index 0, tag 2 at index 9,
    // and tag 1 is dropped.
    for (int n = 1; n <= 11; ++n)
        tag(list.PushSnapshot(), n);
    ASSERT_EQ(list.Count(), 10);
    EXPECT_EQ(tagOf(list.GetItem(0)), 11);
    EXPECT_EQ(tagOf(list.GetItem(9)), 2) << "the oldest is gone";
    EXPECT_THROW(list.GetItem(10), ListIndexError);
    EXPECT_THROW(list.Delete(-1), ListIndexError);
}

TEST(DrawToolHistListTest, PushedDocumentIsRootWithAnEmptyHistory)
{
    TDrawToolHistList list;
    const XmlNode root = list.PushSnapshot().documentElement();
    EXPECT_EQ(root.name(), QStringLiteral("root"));
    const QList<XmlNode> children = root.childElements();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0].name(), QStringLiteral("History"));
    EXPECT_TRUE(children[0].childElements().isEmpty());
    EXPECT_TRUE(children[0].attributes().isEmpty());
}

TEST(DrawToolHistListTest, AnnouncesEmptyAndNotEmptyAfterEveryChange)
{
    TDrawToolHistList list;
    QSignalSpy empty(&list, &TDrawToolHistList::OnEmpty);
    QSignalSpy notEmpty(&list, &TDrawToolHistList::OnNotEmpty);

    list.PushSnapshot();
    EXPECT_EQ(notEmpty.count(), 1);
    EXPECT_EQ(notEmpty.at(0).at(0).value<TDrawToolHistList *>(), &list);
    list.PushSnapshot();
    list.PushSnapshot();
    list.Delete(0);
    // Three pushes and one delete make four. The signal reports the state after each change, not
    // just the step from empty to filled, and the delete still leaves two entries.
    EXPECT_EQ(notEmpty.count(), 4);
    EXPECT_EQ(empty.count(), 0);

    list.Clear();
    EXPECT_EQ(empty.count(), 1);
    EXPECT_EQ(list.Count(), 0);

    // Fills the list to its limit, so that the next push both inserts and drops an entry.
    for (int n = 0; n < 10; ++n)
        list.PushSnapshot();
    notEmpty.clear();
    list.PushSnapshot();
    EXPECT_EQ(notEmpty.count(), 2) << "the insert and the drop of the oldest";
}

TEST(DrawToolHistListTest, AssignMakesAnIndependentCopy)
{
    TDrawToolHistList list;
    XmlNode history = list.PushSnapshot().documentElement().firstChild("History");
    XmlNode tool = history.appendChild("MainChart").appendChild("DrawTool0");
    for (int n = 0; n < 3; ++n)
        tool.appendChild("DrawObject").setAttribute("DrawType", QString::number(n + 1));

    TCustomHistItem copy;
    copy.Assign(*list.GetItem(0));
    XmlNode copiedTool = copy.Document().documentElement().firstChild("History").firstChild("MainChart");
    copiedTool = copiedTool.firstChild("DrawTool0");
    ASSERT_EQ(copiedTool.childElements().size(), 3);
    EXPECT_EQ(copiedTool.childElements()[2].attribute("DrawType"), QStringLiteral("3"));

    // Once the copy's first object is gone, index 0 is the former second one, with DrawType 2.
    // Changing it to 9 must leave the source with three objects and its own 2.
    copiedTool.removeChild(copiedTool.childElements()[0]);
    copiedTool.childElements()[0].setAttribute("DrawType", "9");
    EXPECT_EQ(tool.childElements().size(), 3);
    EXPECT_EQ(tool.childElements()[1].attribute("DrawType"), QStringLiteral("2"));

    TCustomHistItem blank;
    // Assigning an item without a document replaces the old content with nothing instead of
    // keeping it.
    copy.Assign(blank);
    EXPECT_TRUE(copy.Document().documentElement().isNull());
}

TEST(DrawToolHistListTest, HistoryHoldsAnUndoAndARedoList)
{
    QObject owner;
    auto *history = new TDrawToolHistoryList(&owner);
    // Two separate lists are needed, or a push for undo would also show up as a redo step.
    ASSERT_NE(history->UndoList(), history->RedoList());
    history->UndoList()->PushSnapshot();
    EXPECT_EQ(history->UndoList()->Count(), 1);
    EXPECT_EQ(history->RedoList()->Count(), 0);
}

} // namespace
