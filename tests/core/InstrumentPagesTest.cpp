/*
 * Checks how a flat list of instrument lines becomes pages, each with a tree of up to three
 * levels. The lines are parsed into a list, Build sorts them under their parents, and the items
 * are compared as short texts.
 */
#include "core/InstrumentPages.h"

#include <gtest/gtest.h>

namespace {

TInstrumentList parse(const QStringList &lines)
{
    TInstrumentList list;
    // The parse result is dereferenced unchecked, so each line given here must be well formed.
    for (const QString &line : lines)
        list.Add(*ParseInstData(line, u';'));
    return list;
}

QString describe(const QStandardItem *item)
{
    // Joins caption, id and picture number, so "OTP/112/1" checks all three at once; 0 is the
    // folder picture and 1 the instrument picture.
    return item->text() + u'/' + QString::number(item->data(InstrumentPages::IdRole).toInt()) + u'/' +
           QString::number(item->data(InstrumentPages::ImageRole).toInt());
}

TEST(InstrumentPages, BuildsPagesAndThreeLevelTrees)
{
    const InstrumentPages pages = InstrumentPages::Build(parse({
        "7;3;1;X;Before any page;;rv;1;0",
        "100;0;0;;Budapest;;menu;0;0",
        "1;100;0;BUX;BUX;;index;11111111;0",
        "110;100;0;;Shares;;menu;0;0",
        "111;110;0;;Prime;;menu;0;0",
        "112;111;1;OTP;OTP;;rv;11111111;0",
        "113;110;1;MOL;MOL;;index;11111111;0",
        "114;999;1;ZZZ;Orphan;;rv;1;0",
        "200;0;0;;Deriv;;menu;0;0",
        "201;200;2;F;Futures;;future;1;0",
    }));

    ASSERT_EQ(pages.Count(), 2);
    const InstrumentPages::Page &first = pages.GetPage(0);
    EXPECT_EQ(first.Caption, "Budapest");
    EXPECT_EQ(first.ComponentName, "Panel0");
    EXPECT_EQ(pages.GetPage(1).ComponentName, "Panel1");
    const QStandardItemModel &tree = *first.Tree;
    ASSERT_EQ(tree.rowCount(), 2);
    EXPECT_EQ(describe(tree.item(0)), "BUX/1/0"); // a top-level index is a folder picture
    const QStandardItem *shares = tree.item(1);
    EXPECT_EQ(describe(shares), "Shares/110/0");
    ASSERT_EQ(shares->rowCount(), 2);
    const QStandardItem *prime = shares->child(0);
    EXPECT_EQ(describe(prime), "Prime/111/0");
    ASSERT_EQ(prime->rowCount(), 1);
    EXPECT_EQ(describe(prime->child(0)), "OTP/112/1");  // level 3 hangs under its own level-2 parent
    EXPECT_EQ(describe(shares->child(1)), "MOL/113/1"); // a level-2 index is an instrument picture
    EXPECT_EQ(describe(pages.GetPage(1).Tree->item(0)), "Futures/201/1");
}

} // namespace
