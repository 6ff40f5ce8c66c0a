/*
 * Checks the settings of one drawing kind in three ways: loading and saving them through a
 * settings section, editing the list of percent levels, and looking up kind names. The tests that
 * load or save declare a DrawingIni first and then read through it what was written. The level
 * tests need no settings, because InsertLevel and DeleteLevel work on the Levels list alone.
 * Levels are texts with a decimal comma and one decimal, so comparing and ordering them means
 * reading each text as a number.
 */
#include "drawing/DrawData.h"

#include "drawing/DrawComponent.h"
#include "drawing/DrawingFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawData, EmptySettingsGiveTheDefaults)
{
    DrawingIni ini;
    TDrawData data;
    // The number passed in becomes DrawType and also picks the section: 7 reads and writes
    // "DrawObject7".
    data.LoadFromIni(6);
    EXPECT_EQ(data.DrawType, 6);
    EXPECT_EQ(data.Levels.join('|'), "23,6|38,2|50,0|61,8|161,8|261,8|423,6");
    EXPECT_EQ(data.PenColor, 0xFF0000);
    EXPECT_EQ(data.PenWidth, 1);
    EXPECT_EQ(data.PenStyle, 0);
    EXPECT_EQ(data.FontColor, 0xFF0000);
    EXPECT_EQ(data.FontSize, 12);
    EXPECT_EQ(data.FontName, "Arial");
    EXPECT_EQ(data.FontStyle, 0);
    EXPECT_EQ(data.ValueTypes, 1);
    EXPECT_EQ(data.TextSide, 0);
}

TEST(DrawData, SectionRoundTripInKeyOrder)
{
    DrawingIni ini;
    TDrawData data;
    data.LoadFromIni(7);
    // The empty middle level must survive the trip, so the list has to come back with three
    // entries and not two.
    data.Levels = QStringList{"10,0", "", "45,5"};
    data.PenColor = 0x123456;
    data.PenWidth = 3;
    data.PenStyle = 2;
    data.FontColor = 0x654321;
    data.FontSize = 9;
    data.FontName = "Tahoma";
    data.FontStyle = 3;
    data.ValueTypes = 2;
    data.TextSide = 3;
    ASSERT_TRUE(data.SaveToIni());
    EXPECT_EQ(ini.ini().readSection("DrawObject7"),
              QStringList({"PerCentList", "PenColor", "PenWidth", "PenStyle", "FontColor", "FontName",
                           "FontStyle", "FontSize", "ValueTypes", "TextSide"}));
    // Each level followed by a blank, the ends trimmed: an empty level gives two blanks in a row.
    EXPECT_EQ(ini.ini().readString("DrawObject7", "PerCentList", ""), "10,0  45,5");

    // A second object proves that the values come from the settings and are not left over in the
    // first one.
    TDrawData back;
    back.LoadFromIni(7);
    EXPECT_EQ(back.Levels, data.Levels);
    EXPECT_EQ(back.PenColor, 0x123456);
    EXPECT_EQ(back.FontName, "Tahoma");
    EXPECT_EQ(back.FontStyle, 3);
    EXPECT_EQ(back.TextSide, 3);
}

TEST(DrawData, LevelsInsertInOrder)
{
    struct Case
    {
        double value;
        bool added;
        QString levels;
    };
    const QString defaults = "23,6 38,2 50,0 61,8 161,8 261,8 423,6";
    // The value is rounded to one decimal before it is judged: 0.04 becomes 0,0 and is refused
    // like 0, while 10.25 is stored as 10,3. A refused value must leave the list as it was.
    const Case cases[] = {
        {50, false, defaults},
        {49.96, false, defaults}, // rounds to 50,0
        {45, true, "23,6 38,2 45,0 50,0 61,8 161,8 261,8 423,6"},
        {0, false, defaults},
        {0.04, false, defaults},
        {100, false, defaults},
        {700, true, defaults + " 700,0"},
        {10.25, true, "10,3 " + defaults},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        TDrawData data;
        data.Levels = TextToPercentList(defaults);
        EXPECT_EQ(data.InsertLevel(c.value), c.added);
        EXPECT_EQ(PercentListToText(data.Levels), c.levels);
    }

    TDrawData empty;
    // 100 is refused even by an empty list, so the refusal does not depend on a duplicate.
    EXPECT_FALSE(empty.InsertLevel(100));
    EXPECT_TRUE(empty.Levels.isEmpty());
    EXPECT_TRUE(empty.InsertLevel(12));
    EXPECT_EQ(empty.Levels, QStringList({"12,0"}));
}

TEST(DrawData, LevelsThatAreNoNumberArePassedOver)
{
    TDrawData data;
    data.Levels = QStringList{"10,0", "abc", "-5,0", "0,0", "30,0"};
    // 20 goes in front of the first larger number, 30,0, and so lands at index 4; the text that is
    // no number and the levels at or below 0 keep their places.
    EXPECT_TRUE(data.InsertLevel(20));
    EXPECT_EQ(data.Levels, QStringList({"10,0", "abc", "-5,0", "0,0", "20,0", "30,0"}));
    // The level list shows the levels above 0; its rows stand for these stored indexes.
    EXPECT_EQ(data.LevelsAboveZero(), QList<int>({0, 4, 5}));
    // DeleteLevel takes a stored index, not a row of the shown list: 4 is 20,0, which stands in
    // row 1 there. An index past the end, such as 99, changes nothing.
    data.DeleteLevel(4);
    data.DeleteLevel(99);
    EXPECT_EQ(data.Levels, QStringList({"10,0", "abc", "-5,0", "0,0", "30,0"}));
}

TEST(DrawData, KindNames)
{
    EXPECT_EQ(DrawTypeName(1), "Vonal");
    EXPECT_EQ(DrawTypeName(7), "Függőleges Fibonacci");
    EXPECT_EQ(DrawTypeName(18), "Fibonacci Extension");
    // Codes 15 to 17 have no name although 18 does, so the named codes are not one unbroken run.
    for (int code : {0, 15, 16, 17, 19})
        EXPECT_TRUE(DrawTypeName(code).isEmpty()) << code;
    EXPECT_EQ(NamedDrawTypes().size(), 15);
}

} // namespace
