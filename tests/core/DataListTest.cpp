/*
 * Checks the list of price bars and the plain list of x values. Bars go in as whole records and
 * can be read back by index, field by field, or as columns that hold one field for all bars.
 * Appending, assigning, moving and changing single fields must keep both views the same. An index
 * outside the list raises ListIndexError instead of reading past the data.
 */
#include "core/DataList.h"

#include "core/XValueList.h"

#include <gtest/gtest.h>

TEST(DataList, AddDataTakesDateOpenLowHighCloseVolume)
{
    TDataList list;
    // All six values differ, so a mix-up between two fields would show in the getters.
    list.AddData({.Date = 40546, .Low = 8, .High = 12, .Open = 10, .Close = 11, .Volume = 500});
    EXPECT_EQ(list.GetDate(0), 40546);
    EXPECT_EQ(list.GetOpen(0), 10);
    EXPECT_EQ(list.GetLow(0), 8);
    EXPECT_EQ(list.GetHigh(0), 12);
    EXPECT_EQ(list.GetClose(0), 11);
    EXPECT_EQ(list.GetVolume(0), 500);
    const TReszvenyData &bar = list.item(0);
    EXPECT_EQ(bar.Low, 8);
    EXPECT_EQ(bar.Open, 10);
}

TEST(DataList, SettersByIndexChangeOneField)
{
    TDataList list;
    list.AddData({.Date = 1, .Low = 3, .High = 4, .Open = 2, .Close = 5, .Volume = 6});
    list.SetOpen(0, 20);
    list.SetLow(0, 30);
    list.SetHigh(0, 40);
    list.SetClose(0, 50);
    list.SetVolume(0, 60);
    // The date was not set again and must still be 1 after the five other fields have changed.
    EXPECT_EQ(list.GetDate(0), 1);
    EXPECT_EQ(list.GetOpen(0), 20);
    EXPECT_EQ(list.GetLow(0), 30);
    EXPECT_EQ(list.GetHigh(0), 40);
    EXPECT_EQ(list.GetClose(0), 50);
    EXPECT_EQ(list.GetVolume(0), 60);
}

TEST(DataList, IndexOutsideRaisesListIndexError)
{
    TDataList list;
    list.AddData({.Date = 1, .Low = 3, .High = 4, .Open = 2, .Close = 5, .Volume = 6});
    // The two nearest wrong indexes for a list of one bar: just before the first, and equal to the
    // count.
    for (qsizetype index : {qsizetype(-1), qsizetype(1)}) {
        try {
            list.GetClose(index);
            FAIL() << index;
        } catch (const ListIndexError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("List index out of bounds (%1)").arg(index));
        }
    }
    EXPECT_THROW(list.SetClose(5, 1), ListIndexError);
    EXPECT_THROW(list.item(1), ListIndexError);
    TXValueList xs;
    // In an empty list even index 0 is outside.
    EXPECT_THROW(xs.GetValue(0), ListIndexError);
}

TEST(DataList, AddListAppendsAndAssignReplaces)
{
    TDataList a;
    a.AddData({.Date = 1, .Low = 1, .High = 1, .Open = 1, .Close = 1, .Volume = 1});
    TDataList b;
    b.AddData({.Date = 2, .Low = 2, .High = 2, .Open = 2, .Close = 2, .Volume = 2});
    b.AddData({.Date = 3, .Low = 3, .High = 3, .Open = 3, .Close = 3, .Volume = 3});

    TDataList empty;
    a.AddList(empty);
    EXPECT_EQ(a.count(), 1);
    a.AddList(b);
    ASSERT_EQ(a.count(), 3);
    EXPECT_EQ(a.GetDate(1), 2);
    EXPECT_EQ(a.GetDate(2), 3);
    // Appending a list to itself must add only the bars it had at the start: three become six. A
    // loop that followed the growing count would not end.
    a.AddList(a);
    EXPECT_EQ(a.count(), 6);

    // Replaces all six bars with the two of the source; assigning an empty list then leaves none.
    a.Assign(b);
    ASSERT_EQ(a.count(), 2);
    EXPECT_EQ(a.GetDate(0), 2);
    a.Assign(empty);
    EXPECT_TRUE(a.isEmpty());
}

TEST(XValueList, AddListAssignAndRange)
{
    TXValueList xs;
    xs.AddValue(7);
    TXValueList other;
    // The second argument is a count and not an end value: 10 and 3 give 10, 11 and 12.
    other.addRange(10, 3);
    xs.AddList(other);
    ASSERT_EQ(xs.count(), 4);
    EXPECT_EQ(xs.GetValue(0), 7);
    EXPECT_EQ(xs.GetValue(1), 10);
    EXPECT_EQ(xs.GetValue(3), 12);
    xs.Assign(other);
    ASSERT_EQ(xs.count(), 3);
    EXPECT_EQ(xs.GetValue(0), 10);
    TXValue v;
    v.SetValue(-4);
    EXPECT_EQ(v.X, -4);
}

// The columns the indicators read hold the bars' fields through every way the bars change.
TEST(DataList, ColumnsFollowTheBars)
{
    // Reads the bars through item() and compares the other columns on the way. The checks use
    // EXPECT because GoogleTest's ASSERT macros cannot stand in a function that returns a value.
    const auto closesOf = [](const TDataList &list) {
        std::vector<double> closes;
        for (qsizetype i = 0; i < list.count(); ++i) {
            const TReszvenyData bar = list.item(i);
            EXPECT_EQ(list.dates()[size_t(i)], bar.Date);
            EXPECT_EQ(list.lows()[size_t(i)], bar.Low);
            EXPECT_EQ(list.highs()[size_t(i)], bar.High);
            EXPECT_EQ(list.opens()[size_t(i)], bar.Open);
            EXPECT_EQ(list.volumes()[size_t(i)], bar.Volume);
            closes.push_back(bar.Close);
        }
        return closes;
    };
    // Copies the closes straight from the column, so it can be compared with what the bars
    // themselves say.
    const auto column = [](const TDataList &list) {
        return std::vector<double>(list.closes().begin(), list.closes().end());
    };
    TDataList a;
    for (int i = 0; i < 3; ++i)
        a.AddData({.Date = double(i), .Low = 1, .High = 9, .Open = 2, .Close = 3.0 + i, .Volume = 1});
    a.SetClose(1, 7.5);
    EXPECT_EQ(column(a), closesOf(a));
    // The list is source and target at once, so the column must double along with the bars,
    // including the changed 7.5.
    a.AddList(a);
    EXPECT_EQ(column(a), (std::vector<double>{3, 7.5, 5, 3, 7.5, 5}));
    TDataList b;
    b.AddData({.Date = 9, .Low = 1, .High = 9, .Open = 2, .Close = 8, .Volume = 1});
    b.AddList(a);
    EXPECT_EQ(column(b), closesOf(b));
    b.Assign(a);
    EXPECT_EQ(column(b), closesOf(a));
    // Only the new list is read from here on; its columns must have come along with the bars.
    TDataList moved = std::move(b);
    EXPECT_EQ(column(moved), closesOf(moved));
    moved.clear();
    EXPECT_TRUE(moved.closes().empty());
}
