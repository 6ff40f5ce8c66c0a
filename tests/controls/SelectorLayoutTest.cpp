/*
 * Checks the pixel geometry of the selector's layout and hit test, with a fake text measure so
 * that the expected numbers don't depend on installed fonts. Each test fills an item list and
 * calls LayoutSelectorItems, which stores a Rect in the items and returns the overall size.
 * SelectorItemAtPos reads those Rects, so a layout has to come first. Later steps in a test reuse
 * the same list and settings, so their changes add up.
 */
#include "controls/SelectorLayout.h"

#include <gtest/gtest.h>

namespace {

// Every character 6 pixels wide, text 13 pixels high: below the 16 pixels the colour picker assumes.
QSize fixedMeasure(const QString &text)
{
    // size() counts UTF-16 units, so a precomposed accented letter counts once: "Kettő" is 5
    // units, 30 pixels.
    return QSize(6 * int(text.size()), 13);
}

TQvSelectorItem *addItem(TQvSelectorItems &items, TQvSelectorItemType type,
                         const QString &caption = QString())
{
    TQvSelectorItem *item = items.Add();
    item->ItemType = type;
    item->Caption = caption;
    return item;
}

} // namespace

TEST(SelectorLayout, ColourPaletteRowsBetweenFullWidthButtons)
{
    TQvSelectorItems items;
    addItem(items, itFullWidthButton, QStringLiteral("Automatic"));
    // At 8 per row these make 5 rows of 18 pixels, filling y = 24 to 113.
    for (int i = 0; i < 40; ++i)
        addItem(items, itAutoSizeButton);
    addItem(items, itFullWidthButton, QStringLiteral("More Colors..."));
    TSelectorLayoutSettings settings;
    settings.ButtonsPerRow = 8;
    settings.MinButtonWidth = settings.MinButtonHeight = 18;

    const TSelectorLayoutResult result = LayoutSelectorItems(items, settings, fixedMeasure, 0);
    // Width is 8 × 18 plus a margin of 4 on either side; height is 4 + 20 + 90 + 2 + 20 + 4, the 2
    // being the gap below the rows.
    EXPECT_EQ(result.Width, 152);
    EXPECT_EQ(result.Height, 140);
    EXPECT_EQ(items.GetItem(0)->Rect, QRect(QPoint(4, 4), QPoint(147, 23)));
    EXPECT_EQ(items.GetItem(1)->Rect, QRect(4, 24, 18, 18));
    EXPECT_EQ(items.GetItem(8)->Rect, QRect(130, 24, 18, 18));
    EXPECT_EQ(items.GetItem(9)->Rect, QRect(4, 42, 18, 18));
    // The fortieth button stands in row 4, column 7, counted from zero: x = 4 + 7 × 18, y = 24 + 4
    // × 18.
    EXPECT_EQ(items.GetItem(40)->Rect, QRect(130, 96, 18, 18));
    EXPECT_EQ(items.GetItem(41)->Rect, QRect(QPoint(4, 116), QPoint(147, 135)));

    EXPECT_EQ(SelectorItemAtPos(items, QPoint(4, 24)), 1);
    EXPECT_EQ(SelectorItemAtPos(items, QPoint(22, 24)), 2); // right edge belongs to the next
    EXPECT_EQ(SelectorItemAtPos(items, QPoint(147, 23)), 0);
    EXPECT_EQ(SelectorItemAtPos(items, QPoint(60, 115)), -1); // the 2-pixel gap
    EXPECT_EQ(SelectorItemAtPos(items, QPoint(2, 50)), -1);   // the side margin
}

TEST(SelectorLayout, FullWidthItemsStackWithoutGapsAndGripsMoveThem)
{
    TQvSelectorItems items;
    addItem(items, itFullWidthButton, QStringLiteral("Egy"));
    addItem(items, itCaption, QStringLiteral("Kettő"));
    addItem(items, itFullWidthButton, QStringLiteral("Három"));
    TSelectorLayoutSettings settings;
    TSelectorLayoutResult result = LayoutSelectorItems(items, settings, fixedMeasure, 0);
    // Items are 20 high and start at 4, so the third ends at 64 and the bottom margin makes 68.
    EXPECT_EQ(items.GetItem(1)->Rect.top(), 24);
    EXPECT_EQ(items.GetItem(2)->Rect.top(), 44);
    EXPECT_EQ(result.Height, 68);
    // Widest caption: 5 characters of 6 + 2 × 3 + 2 × 4.
    EXPECT_EQ(result.Width, 44);

    // The grip takes 8 pixels. At the top it pushes the first item from 4 to 12; at the bottom the
    // items stay put and only the height grows.
    settings.AllowFloating = true;
    result = LayoutSelectorItems(items, settings, fixedMeasure, 0);
    EXPECT_EQ(items.GetItem(0)->Rect.top(), 12);
    EXPECT_EQ(result.Height, 76);
    settings.GripPosition = gpBottom;
    result = LayoutSelectorItems(items, settings, fixedMeasure, 0);
    EXPECT_EQ(items.GetItem(0)->Rect.top(), 4);
    EXPECT_EQ(result.Height, 76);
    // GripPosition is still gpBottom, yet the items move down: floating swaps the 8-pixel grip for
    // 20 pixels above them, 68 + 20 = 88.
    settings.Floating = true;
    result = LayoutSelectorItems(items, settings, fixedMeasure, 0);
    EXPECT_EQ(items.GetItem(0)->Rect.top(), 24);
    EXPECT_EQ(result.Height, 88);
}

TEST(SelectorLayout, ButtonSizeFollowsCaptionsAndImages)
{
    TQvSelectorItems items;
    for (int i = 0; i < 3; ++i)
        addItem(items, itAutoSizeButton);
    // One caption is enough to widen all three buttons, since they share a single ButtonSize.
    items.GetItem(1)->Caption = QStringLiteral("Hosszú");
    TSelectorLayoutSettings settings;
    settings.ButtonsPerRow = 16;
    TSelectorLayoutResult result = LayoutSelectorItems(items, settings, fixedMeasure, 77);
    // "Hosszú" 36 + 2 × 3; 13 + 3 high is still the minimum 16.
    EXPECT_EQ(result.ButtonSize, QSize(42, 16));
    EXPECT_EQ(result.Width, 3 * 42 + 8); // only as wide as the buttons it has
    EXPECT_EQ(result.CaptionColumnWidth, 36);

    // The image's 99 + 12 now outweighs the caption's 42, while its 9 pixels of height leave the
    // minimum of 16 in force.
    settings.ImageSize = QSize(99, 9);
    items.GetItem(0)->ImageIndex = 0;
    result = LayoutSelectorItems(items, settings, fixedMeasure, 77);
    EXPECT_EQ(result.ButtonSize, QSize(6 + 99 + 6, 16));

    TQvSelectorItems empty;
    // With no items, the last argument comes back as the height.
    EXPECT_EQ(LayoutSelectorItems(empty, settings, fixedMeasure, 77).Height, 77);
}
