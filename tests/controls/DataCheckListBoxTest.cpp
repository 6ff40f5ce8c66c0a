/*
 * Checks a check list box that stores a pointer-sized number with each item. The fixture fills the
 * list with three items whose values are the addresses of its own Indicator members, then shows it
 * and waits until it is on screen, because the mouse tests aim at item rectangles. Two spies count
 * what the list reports, so the tests can tell changes made by the program, which are silent, from
 * those made by mouse or keyboard.
 */
#include "controls/DataCheckListBox.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Indicator
{
    QString name;
};

quintptr Of(const Indicator &indicator)
{
    return reinterpret_cast<quintptr>(&indicator);
}

struct DataCheckListBoxTest : ::testing::Test
{
    // The items hold the addresses of these members, so they are declared before the list and
    // outlive it. The spies come after the list because they attach to it.
    Indicator macd{"MACD"}, rsi{"RSI"}, stoch{"Stochastic"};
    TDataCheckListBox list;
    QSignalSpy clicks{&list, &TDataCheckListBox::OnClick};
    QSignalSpy checks{&list, &TDataCheckListBox::OnClickCheck};

    void SetUp() override
    {
        list.AddItem(macd.name, Of(macd));
        list.AddItem(rsi.name, Of(rsi));
        list.AddItem(stoch.name, Of(stoch));
        list.resize(200, 120);
        list.show();
        // A failed ASSERT in SetUp keeps the test body from running, so no click is sent to a list
        // that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    QPoint ItemCentre(int index) const { return list.visualItemRect(list.item(index)).center(); }
    // The check box sits at the left of the item.
    QPoint CheckBoxOf(int index) const
    {
        const QRect rect = list.visualItemRect(list.item(index));
        // Half a row height in from the left: in a row 20 pixels high the click lands 10 pixels
        // from the edge.
        return {rect.left() + rect.height() / 2, rect.center().y()};
    }
};

TEST_F(DataCheckListBoxTest, EachItemKeepsItsPointerSizedValue)
{
    EXPECT_EQ(list.GetItemData(1), Of(rsi));
    EXPECT_EQ(reinterpret_cast<const Indicator *>(list.GetItemData(2))->name, "Stochastic");
    EXPECT_FALSE(list.Checked(0));

    // A value that does not fit into 32 bits comes back whole.
    const quintptr wide = sizeof(quintptr) > 4 ? quintptr(0xFEDCBA9876543210ull) : quintptr(0xFEDCBA98u);
    // With 64-bit pointers, a value cut to 32 bits would come back as 0x76543210.
    list.SetItemData(0, wide);
    EXPECT_EQ(list.GetItemData(0), wide);

    list.addItem("Plain");
    // An item added through plain addItem has no value and reads as 0, the same answer as for the
    // indexes 4 and -1, which have no item.
    EXPECT_EQ(list.GetItemData(3), 0u);
    EXPECT_EQ(list.GetItemData(4), 0u);
    EXPECT_EQ(list.GetItemData(-1), 0u);
    list.SetItemData(7, 5);
    // Setting a value at index 7 creates no item.
    EXPECT_EQ(list.count(), 4);
}

TEST_F(DataCheckListBoxTest, DeleteSelectedKeepsTheOtherItemsAndTheirValues)
{
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(1);
    list.SetChecked(2, true);
    list.DeleteSelected();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.GetItemData(0), Of(macd));
    // Stochastic moved up from index 2 to 1 and took its value and its tick along.
    EXPECT_EQ(list.GetItemData(1), Of(stoch));
    EXPECT_TRUE(list.Checked(1));
    // Qt reports a text change through the same itemChanged signal as a tick, yet it must not
    // count as OnClickCheck.
    list.item(1)->setText("Sztochasztikus");
    EXPECT_EQ(list.GetItemData(1), Of(stoch));
    EXPECT_EQ(checks.count(), 0);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(DataCheckListBoxTest, TheUsersTickRaisesOnClickCheckAndTheProgramsDoesNot)
{
    list.SetChecked(1, true);
    EXPECT_TRUE(list.Checked(1));
    EXPECT_EQ(checks.count(), 0);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CheckBoxOf(0));
    EXPECT_TRUE(list.Checked(0));
    EXPECT_EQ(checks.count(), 1);

    // Space acts on the current item, which the click before made item 0.
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_FALSE(list.Checked(0));
    EXPECT_EQ(checks.count(), 2);
}

TEST_F(DataCheckListBoxTest, PickingAnItemRaisesOnClickAndSettingTheIndexDoesNot)
{
    list.SetItemIndex(0);
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, ItemCentre(2));
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(clicks.count(), 1);
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks.count(), 2);
    // A key that moves nothing picks nothing.
    QTest::keyClick(&list, Qt::Key_Home);
    // Home went from item 1 to 0 and made the third click; Up from the first row has nowhere to
    // go.
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(clicks.count(), 3);
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(DataCheckListBoxTest, UpdateBracketsNest)
{
    list.BeginUpdate();
    list.BeginUpdate();
    list.AddItem("ADX", 0);
    list.EndUpdate();
    EXPECT_FALSE(list.updatesEnabled());
    list.EndUpdate();
    EXPECT_TRUE(list.updatesEnabled());
    // One EndUpdate too many is ignored and leaves updates enabled.
    list.EndUpdate();
    EXPECT_TRUE(list.updatesEnabled());
    EXPECT_EQ(list.count(), 4);
}

} // namespace
