#include "controls/OfficeDraw.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The pixels that are not white, as x,y pairs.
std::vector<std::pair<int, int>> inkOf(const QImage &image)
{
    std::vector<std::pair<int, int>> ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink.emplace_back(x, y);
    return ink;
}

} // namespace

TEST(AdjustColorPercent, DarkensByPercentAndNeverLightensAChannel)
{
    EXPECT_EQ(AdjustColorPercent(0xF5C8AD, -10, -10, 0), 0xF5B49Cu);
    EXPECT_EQ(AdjustColorPercent(0xFFF8F4, -10, -10, 0), 0xFFDFDCu);
    EXPECT_EQ(AdjustColorPercent(0x808080, 20, 20, 20), 0x808080u);
    // A zero channel takes a non-negative percent as its value.
    EXPECT_EQ(AdjustColorPercent(0x000000, 20, -5, 0), RGBColor(20, 0, 0));
    // 5 * 0.5 = 2.5 goes to the even 2.
    EXPECT_EQ(AdjustColorPercent(RGBColor(5, 7, 0), -50, -50, 0), RGBColor(2, 4, 0));
}

TEST(DrawOfficeFace, KeepsTheFlatEdgesAndLinearParts)
{
    QImage image = blankImage(20, 11);
    QPainter painter(&image);
    DrawOfficeFace(painter, image.rect(), RGBColor(200, 0, 0), RGBColor(0, 0, 200), RGBColor(0, 200, 0),
                   RGBColor(0, 0, 0), clNone, ggVertical, ggVertical, false);
    painter.end();
    // Top row and left column keep the flat fills; no frame with clNone.
    EXPECT_EQ(image.pixel(10, 0), qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(0, 2), qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(0, 8), qRgb(0, 200, 0));
    // The main gradient reaches into the first mirror row (h = 5: rows 1 to 5).
    EXPECT_NE(image.pixel(10, 5), qRgb(0, 200, 0));
    // Odd height: the last row keeps the flat mirror colour.
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 200, 0));
    EXPECT_NE(image.pixel(10, 8), qRgb(0, 200, 0));
}

TEST(DrawOfficeFace, RadialGlowIsBrightestAtTheEdgeMiddleAndFramed)
{
    QImage image = blankImage(40, 20);
    QPainter painter(&image);
    DrawOfficeFace(painter, image.rect(), RGBColor(0, 0, 0), RGBColor(255, 255, 255), RGBColor(0, 0, 0),
                   RGBColor(255, 255, 255), RGBColor(255, 0, 0), ggRadial, ggRadial, false);
    painter.end();
    EXPECT_GT(qGreen(image.pixel(20, 1)), 200);
    EXPECT_LT(qGreen(image.pixel(3, 8)), qGreen(image.pixel(20, 8)));
    EXPECT_GT(qGreen(image.pixel(20, 17)), 150);
    EXPECT_EQ(qGreen(image.pixel(20, 17)), qGreen(image.pixel(20, 2))); // the halves mirror each other
    // The anti-aliased frame half covers the edge pixels, as the platform's 2D layer draws it.
    EXPECT_GT(qRed(image.pixel(0, 10)), 100);
    EXPECT_EQ(qGreen(image.pixel(0, 10)), 0);
}

TEST(DrawGradientBands, StepsOverTheWholeWidth)
{
    QImage image = blankImage(40, 4);
    QPainter painter(&image);
    DrawGradientBands(painter, RGBColor(0, 0, 0), RGBColor(0, 0, 200), 4, image.rect(), true);
    painter.end();
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(9, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(10, 0), qRgb(0, 0, 50)); // band 1 overlaps band 0's last pixel
    EXPECT_EQ(image.pixel(39, 3), qRgb(0, 0, 150));

    QImage one = blankImage(10, 10);
    QPainter p1(&one);
    DrawGradientBands(p1, RGBColor(9, 8, 7), RGBColor(200, 200, 200), 0, one.rect(), false);
    p1.end();
    EXPECT_EQ(one.pixel(9, 9), qRgb(9, 8, 7));
}

TEST(DrawDropArrowAndCross, DrawTheirExactPixels)
{
    QImage image = blankImage(10, 10);
    QPainter painter(&image);
    DrawDropArrow(painter, 2, 3, clBlack);
    painter.end();
    const std::vector<std::pair<int, int>> arrow = {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3},
                                                    {3, 4}, {4, 4}, {5, 4}, {4, 5}};
    EXPECT_EQ(inkOf(image), arrow);

    QImage cross = blankImage(15, 15);
    QPainter p2(&cross);
    DrawCross(p2, cross.rect(), clBlack, 7);
    p2.end();
    const auto ink = inkOf(cross);
    // Two strokes two pixels thick, mirror images of each other, inside the 7 + 2 pixel box at (4, 4).
    EXPECT_GE(ink.size(), 2u * 2u * 6u);
    for (auto [x, y] : ink) {
        EXPECT_GE(x, 4);
        EXPECT_LE(x, 11);
        EXPECT_GE(y, 3);
        EXPECT_LE(y, 10);
        EXPECT_NE(cross.pixel(15 - x, y), qRgb(255, 255, 255)) << x << "," << y;
    }
}

TEST(ReplaceBitmapColor, ReplacesOnlyTheExactColour)
{
    QImage image = blankImage(3, 1);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(1, 0, 0));
    ReplaceBitmapColor(image, clBlack, clRed);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(1, 0, 0));
    EXPECT_EQ(image.pixel(2, 0), qRgb(255, 255, 255));
    QImage none;
    ReplaceBitmapColor(none, clBlack, clRed);
    EXPECT_TRUE(none.isNull());
}

TEST(DrawSmoothText, DrawsInsideTheRectangleOnBothPaths)
{
    for (TAntiAlias aa : {aaNone, aaAntiAlias}) {
        QImage image = blankImage(80, 30);
        QPainter painter(&image);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(8);
        painter.setFont(font);
        DrawSmoothText(painter, taLeftJustify, QRect(10, 5, 50, 20), QStringLiteral("Ábra"), font, clBlack,
                       true, aa);
        painter.end();
        const auto ink = inkOf(image);
        ASSERT_FALSE(ink.empty());
        for (auto [x, y] : ink) {
            EXPECT_GE(x, 10);
            EXPECT_LT(x, 60);
            EXPECT_GE(y, 5);
            EXPECT_LT(y, 25);
        }
    }
}
