/*
 * Checks how one delimited text line becomes a TInstData and how two containers then hold such
 * records. ParseInstData gives a value or nothing, TInstrumentList keeps records in the order they
 * were added until SortById runs, and InstrumentsById is filled from such a list so that a
 * record's position is its id. FindInstrumentByName searches either container and answers with an
 * empty record when the name is absent.
 */
#include "core/InstData.h"
#include "core/InstrumentList.h"
#include "core/InstrumentsById.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TInstData record(int id, const QString &name = {})
{
    TInstData data;
    data.Id = id;
    data.Name = name;
    return data;
}

TEST(ParseInstData, ReadsNineOrTenTrimmedFields)
{
    const auto nine = ParseInstData(u"12;0;3;OTP;OTP Bank;x;menu;11111111;y", u';');
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->Id, 12);
    EXPECT_EQ(nine->ParentId, 0);
    EXPECT_EQ(nine->InstType, 3);
    EXPECT_EQ(nine->Code, "OTP");
    EXPECT_EQ(nine->Name, "OTP Bank");
    EXPECT_EQ(nine->Field5, "x");
    EXPECT_EQ(nine->Kind, "menu");
    EXPECT_EQ(nine->PeriodFlags, "11111111");
    EXPECT_EQ(nine->Field8, "y");
    EXPECT_TRUE(nine->Field9.isEmpty());

    // White space around a field goes before the value is used: \t0 still parses as a number and
    // 1011\r compares equal to four characters.
    const auto ten = ParseInstData(u" 12 ;\t0; 3 ; OTP ; OTP Bank ;x; rv ;1011\r;y; extra \n", u';');
    ASSERT_TRUE(ten);
    EXPECT_EQ(ten->Id, 12);
    EXPECT_EQ(ten->Name, "OTP Bank");
    EXPECT_EQ(ten->Kind, "rv");
    EXPECT_EQ(ten->PeriodFlags, "1011");
    EXPECT_EQ(ten->Field9, "extra");
}

TEST(ParseInstData, TrailingSeparatorAddsNoField)
{
    // Nine fields and a trailing separator: still nine, field 9 empty.
    const auto trailing = ParseInstData(u"1;0;1;A;Alpha;;index;1;;", u';');
    ASSERT_TRUE(trailing);
    EXPECT_TRUE(trailing->Field9.isEmpty());
    // Eight fields and a trailing separator are too few.
    EXPECT_FALSE(ParseInstData(u"1;0;1;A;Alpha;;index;1;", u';'));
}

TEST(ParseInstData, RejectsShortLinesAndBadNumbers)
{
    // Each line breaks one rule: no fields, eight fields, a word as id, an empty parent, a
    // fraction as type, and an id of 2^32, which a 32-bit cut-off would turn into 0.
    const char16_t *bad[] = {
        u"",
        u"1;0;1;A;Alpha;;index;1",
        u"x;0;1;A;Alpha;;index;1;0",
        u"1;;1;A;Alpha;;index;1;0",
        u"1;0;1.5;A;Alpha;;index;1;0",
        u"4294967296;0;1;A;Alpha;;index;1;0",
    };
    for (const char16_t *line : bad)
        EXPECT_FALSE(ParseInstData(line, u';')) << QString::fromUtf16(line).toStdString();
    const auto negative = ParseInstData(u"-5;0;1;A;Alpha;;index;1;0", u';');
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->Id, -5);
}

// An id is a slot of the list, whose count is the largest id + 1: that count must fit in 32 bits.
TEST(ParseInstData, IdsAtTheIntegerLimitAreSkippedAndTheListCountStaysInRange)
{
    // 2147483647 + 1 does not fit in an int, so the parser refuses it as id and as parent.
    // 2147483646 still passes and gives a count of 2147483647.
    EXPECT_FALSE(ParseInstData(u"2147483647;0;1;A;Alpha;;rv;1;0", u';'));
    EXPECT_FALSE(ParseInstData(u"5;2147483647;1;A;Alpha;;rv;1;0", u';'));
    const auto largest = ParseInstData(u"2147483646;0;1;A;Alpha;;rv;1;0", u';');
    ASSERT_TRUE(largest);

    TInstrumentList list;
    list.Add(record(3, QStringLiteral("Three")));
    list.Add(*largest);
    // Add takes this id without the parser's check, so AssignById has to leave it out itself.
    list.Add(record(std::numeric_limits<int>::max(), QStringLiteral("No slot")));
    InstrumentsById byId;
    byId.AssignById(list);
    EXPECT_EQ(byId.Count(), std::numeric_limits<int>::max());
    EXPECT_TRUE(byId.Contains(3));
    EXPECT_EQ(byId.GetItem(2147483646).Name, u"Alpha");
    EXPECT_FALSE(byId.Contains(std::numeric_limits<int>::max()));
}

TEST(TInstrumentList, CopyFromAppendsAndSortOrdersById)
{
    TInstrumentList list;
    for (int id : {5, 1, 3})
        list.Add(record(id));
    TInstrumentList source;
    source.Add(record(9));
    list.CopyFrom(source);
    // Copying a list into itself doubles it, here from 4 to 8. An append that followed the growing
    // count would not end.
    list.CopyFrom(list);
    ASSERT_EQ(list.Count(), 8);
    EXPECT_EQ(list.GetItem(3).Id, 9);

    list.SortById();
    std::vector<int> ids;
    for (const TInstData &data : list)
        ids.push_back(data.Id);
    EXPECT_EQ(ids, (std::vector<int>{1, 1, 3, 3, 5, 5, 9, 9}));
}

TEST(InstrumentsById, SlotsFollowIdsWithEmptyGaps)
{
    TInstrumentList list;
    list.Add(record(500, "Last"));
    list.Add(record(2, "Two"));
    list.Add(record(-1, "Negative"));
    // Of two records with one id the later takes the slot; the negative id gets none, so two of
    // the four records remain.
    list.Add(record(2, "Two again"));
    InstrumentsById byId;
    byId.AssignById(list);

    EXPECT_EQ(byId.Count(), 501);
    EXPECT_EQ(byId.GetItem(500).Name, "Last");
    EXPECT_EQ(byId.GetItem(2).Name, "Two again");
    EXPECT_EQ(byId.Instruments().size(), 2u);
    // Slots without a record (0, 3, 499) and positions outside the list (501, -1) both give the
    // empty record with id 0 instead of an error.
    for (int gap : {0, 3, 499, 501, -1}) {
        EXPECT_EQ(byId.GetItem(gap).Id, 0) << gap;
        EXPECT_TRUE(byId.GetItem(gap).Name.isEmpty()) << gap;
        EXPECT_FALSE(byId.Contains(gap)) << gap;
    }
}

TEST(FindInstrumentByName, FirstExactMatchElseEmpty)
{
    TInstrumentList list;
    list.Add(record(7, "Richter"));
    list.Add(record(8, "Richter"));
    EXPECT_EQ(FindInstrumentByName("Richter", list).Id, 7);
    EXPECT_EQ(FindInstrumentByName("richter", list).Id, 0);
    EXPECT_TRUE(FindInstrumentByName("richter", list).Name.isEmpty());

    InstrumentsById byId;
    byId.AssignById(list);
    EXPECT_EQ(FindInstrumentByName("Richter", byId).Id, 7);
    EXPECT_EQ(FindInstrumentByName("MOL", byId).Id, 0);
}

} // namespace
