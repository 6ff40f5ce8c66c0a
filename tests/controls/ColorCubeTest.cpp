/*
 * Checks the two colour pickers by fixed points: the honeycomb's cell positions, hit test and
 * colour look-up, and the spectrum panel's layout and picture. Cell colours are held as 0xBBGGRR,
 * so 0x2100A5 is red 165, green 0, blue 33.
 */
#include "controls/ColorCube.h"

#include "controls/ColorPickerPanels.h"

#include <gtest/gtest.h>

// Cells count from 1. Seven rows of 7 to 13 cells make 70, so row 8 starts at 71.
TEST(ColorCube, CellsFormASymmetricHoneycombWithWhiteInTheMiddle)
{
    const TColorCubeCells &cells = ColorCubeCells();
    EXPECT_EQ(cells[1].X, 55);
    EXPECT_EQ(cells[1].Y, 20);
    EXPECT_EQ(cells[1].Color, 0x663300u);
    EXPECT_EQ(cells[64].X, 91);
    EXPECT_EQ(cells[64].Y, 80);
    EXPECT_EQ(cells[64].Color, 0xFFFFFFu);
    EXPECT_EQ(cells[127].X, 127);
    EXPECT_EQ(cells[127].Y, 140);
    EXPECT_EQ(cells[127].Color, 0x2100A5u);
    EXPECT_EQ(cells[71].Color, 0x006633u); // first of row 8
    // Opposite cells mirror each other about x 91, so their sum is 2 * 91 = 182; cell 64 pairs
    // with itself.
    for (int i = 1; i <= ColorCubeCellCount; ++i)
        EXPECT_EQ(cells[size_t(i)].X + cells[size_t(128 - i)].X, 182) << i;
}

TEST(ColorCube, HitsAndColourLookUp)
{
    EXPECT_EQ(ColorCubeCellAt(QPoint(91, 80)), 64);
    // A distance of exactly 6 still hits.
    EXPECT_EQ(ColorCubeCellAt(QPoint(91 + 6, 80)), 64);
    EXPECT_EQ(ColorCubeCellAt(QPoint(91 + 5, 80 + 4)), -1); // 25 + 16 > 36
    EXPECT_EQ(ColorCubeCellAt(QPoint(0, 0)), -1);
    EXPECT_EQ(ColorCubeCellOfColor(0xFFFFFF), 64);
    EXPECT_EQ(ColorCubeCellOfColor(0x123456), -1);
    EXPECT_EQ(TQvColorCubePanel::RgbHint(0xFFFFFF), "Red: 255,  Green: 255,  Blue: 255");
    EXPECT_EQ(TQvColorCubePanel::RgbHint(0x2100A5), "Red: 165,  Green: 0,  Blue: 33");
}

TEST(ColorSpectrum, SwatchesAndPictureFollowTheLayout)
{
    TQvColorSpectrumPanel panel;
    EXPECT_EQ(panel.size(), QSize(150, 174));
    EXPECT_EQ(panel.ImageRect(), QRect(11, 10, 128, 128));
    // Both corner points belong to the rectangle: 10 to 72 is 63 pixels wide.
    EXPECT_EQ(panel.SelectedSwatch(), QRect(QPoint(10, 146), QPoint(72, 165)));
    EXPECT_EQ(panel.HoverSwatch(), QRect(QPoint(77, 146), QPoint(139, 165)));
    const QImage &image = TQvColorSpectrumPanel::SpectrumImage();
    EXPECT_EQ(image.pixel(0, 63), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 127), qRgb(0, 0, 0));
    // Hue runs across: 43 of 128 columns is about 121 degrees.
    EXPECT_EQ(qGreen(image.pixel(43, 64)), 255); // a third of the way round: green
}
