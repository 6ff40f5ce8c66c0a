/*
 * Checks the shared painting helpers for colours, gradients, outlines and captions. The painting
 * tests draw on a small white image, end the painter, and then read back pixels or the text
 * rectangle the helper filled in; the colour and caption-fitting tests compare return values.
 * Colours passed in are TColor values with red in the low byte, while the pixels read back are
 * Qt's ARGB, hence the separate qRgb expectations.
 */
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

// A pixel size keeps the metrics independent of the screen's DPI.
QFont pinnedFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

} // namespace

// The percentage is the share of the first colour: at 25, red is 255 * 0.25 = 63.75, so 64, and
// blue is 255 * 0.75 = 191.25, so 191. At 50 the half 127.5 goes to the even 128, which is 0x80. A
// negative percentage acts as 0.
TEST(MixColors, BlendsPerChannelWithHalvesToEven)
{
    EXPECT_EQ(MixColors(0x000000, 0xFFFFFF, 50), 0x808080u);
    EXPECT_EQ(MixColors(RGBColor(255, 0, 0), RGBColor(0, 0, 255), 25), RGBColor(64, 0, 191));
    EXPECT_EQ(MixColors(clBtnFace, clWhite, 100), clBtnFace);
    EXPECT_EQ(MixColors(clWhite, clHighlight, 0), clHighlight);
    EXPECT_EQ(MixColors(clWhite, clHighlight, -5), clHighlight);
}

TEST(ColorToArgb, IsOpaqueWithRedInTheThirdByte)
{
    EXPECT_EQ(ColorToArgb(RGBColor(0x12, 0x34, 0x56)), 0xFF123456u);
    EXPECT_EQ(ColorToArgb(clBtnFace) >> 24, 0xFFu);
}

// Zero steps must neither divide by zero nor leave the rectangle unpainted, so two opposite
// corners are read.
TEST(PaintBandGradient, ZeroStepsPaintsOneBandOfTheStartColour)
{
    QImage image = blankImage(40, 10);
    QPainter painter(&image);
    PaintBandGradient(painter, RGBColor(10, 20, 30), RGBColor(200, 200, 200), 0, image.rect(), true);
    painter.end();
    EXPECT_EQ(image.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(39, 9), qRgb(10, 20, 30));
}

// Each band is 10 / 64 of a pixel wide, so several start in one column and the later ones cover
// the earlier. With a step of 128 / 64 = 2, band 3 leaves 3 * 2 = 6 at x 0.
TEST(PaintBandGradient, NarrowRectangleStillGetsEveryBandAndStopsOneStepShort)
{
    QImage image = blankImage(10, 20);
    QPainter painter(&image);
    PaintBandGradient(painter, RGBColor(0, 0, 0), RGBColor(0, 0, 128), 64, image.rect(), true);
    painter.end();
    // The last band is From + Round(63 * 2): one step (2) short of 128.
    EXPECT_EQ(image.pixel(9, 5), qRgb(0, 0, 126));
    EXPECT_EQ(image.pixel(0, 5), qRgb(0, 0, 6)); // bands 0 to 3 all start at x 0
}

TEST(PaintBandGradient, VerticalBandsRunDown)
{
    QImage image = blankImage(5, 64);
    QPainter painter(&image);
    // The final false stacks the bands from top to bottom: 64 rows hold 4 bands of 16, so row 63
    // lies in band 3.
    PaintBandGradient(painter, RGBColor(0, 0, 0), RGBColor(0, 255, 0), 4, image.rect(), false);
    painter.end();
    EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(2, 63), qRgb(0, 191, 0)); // 3 * 63.75 = 191.25
}

TEST(GetXpColorScheme, HasNoThemeServiceToAsk)
{
    EXPECT_EQ(GetXpColorScheme(), xcsNone);
}

TEST(DrawRoundRectOutline, CornersAreRounded)
{
    QImage image = blankImage(40, 30);
    QPainter painter(&image);
    DrawRoundRectOutline(painter, QPen(Qt::black, 1), 2, 2, 30, 20, 5);
    DrawRectOutline(painter, QPen(Qt::red, 1), 35, 2, 3, 20);
    painter.end();
    // The rounded outline leaves its corner pixel white, while the plain one at x 35 inks its own.
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(15, 2), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(2, 12), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(35, 2), qRgb(255, 255, 255));
}

TEST(FitCaption, ShortensToTheAvailableLength)
{
    // The rectangles are sized from the measured width, so the limits hold whatever font is found.
    const QFontMetrics fm(pinnedFont());
    const QString caption = QStringLiteral("OTP Bank napi grafikon");
    const int full = fm.horizontalAdvance(caption);

    EXPECT_EQ(FitCaption(caption, QRect(0, 0, full + 3, 20), CaptionMeasure::GdiPlus, fm, true, tpTop),
              caption);
    // GDI+ needs two pixels of slack, GDI none.
    EXPECT_NE(FitCaption(caption, QRect(0, 0, full + 2, 20), CaptionMeasure::GdiPlus, fm, true, tpTop),
              caption);
    EXPECT_EQ(FitCaption(caption, QRect(0, 0, full + 1, 20), CaptionMeasure::Gdi, fm, true, tpTop), caption);

    // Half the width forces a cut, and the dots count towards the limit too.
    const QString cut = FitCaption(caption, QRect(0, 0, full / 2, 20), CaptionMeasure::Gdi, fm, true, tpTop);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("...")));
    EXPECT_LT(fm.horizontalAdvance(cut), full / 2);
    EXPECT_TRUE(caption.startsWith(cut.chopped(3)));

    const QString bare =
        FitCaption(caption, QRect(0, 0, full / 2, 20), CaptionMeasure::Gdi, fm, false, tpTop);
    EXPECT_FALSE(bare.endsWith(QStringLiteral("...")));
    EXPECT_TRUE(caption.startsWith(bare));

    // Left and right tabs measure along their height.
    EXPECT_EQ(FitCaption(caption, QRect(0, 0, 5, full + 1), CaptionMeasure::Gdi, fm, true, tpLeft), caption);
    // When not even the dots fit in 2 pixels, they are still returned rather than an empty text.
    EXPECT_EQ(FitCaption(caption, QRect(0, 0, 2, 2), CaptionMeasure::Gdi, fm, true, tpTop),
              QStringLiteral("..."));
}

TEST(DrawOfficeCaption, EmptyCaptionDrawsNothing)
{
    QImage image = blankImage(60, 20);
    QPainter painter(&image);
    // Arbitrary values, to show that an empty caption leaves the caller's rectangle alone.
    QRect textRect(1, 2, 3, 4);
    DrawOfficeCaption(painter, taLeftJustify, image.rect(), QString(), pinnedFont(), clBlack, true,
                      aaClearType, tpTop, true, textRect);
    painter.end();
    EXPECT_EQ(textRect, QRect(1, 2, 3, 4));
    EXPECT_EQ(image, blankImage(60, 20));
}

TEST(DrawOfficeCaption, DisabledTextIsGreyAndRightTabsRunDownwards)
{
    QImage image = blankImage(120, 120);
    QPainter painter(&image);
    QRect flat, vertical;
    DrawOfficeCaption(painter, taLeftJustify, QRect(0, 0, 120, 20), QStringLiteral("Ablak"), pinnedFont(),
                      RGBColor(255, 0, 0), false, aaAntiAlias, tpTop, false, flat);
    DrawOfficeCaption(painter, taLeftJustify, QRect(0, 30, 20, 90), QStringLiteral("Ablak"), pinnedFont(),
                      clBlack, true, aaClearType, tpRight, false, vertical);
    painter.end();
    EXPECT_GT(flat.width(), flat.height());
    EXPECT_GT(vertical.height(), vertical.width());
    bool anyRed = false, anyGrey = false;
    // The second caption starts at y 30, so these rows hold just the disabled one. Grey needs
    // equal channels below 200, which keeps the white background out.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 120; ++x) {
            const QColor c = image.pixelColor(x, y);
            anyRed |= c.red() > c.green() + 40;
            anyGrey |= c.red() < 200 && c.red() == c.green() && c.green() == c.blue();
        }
    }
    EXPECT_FALSE(anyRed);
    EXPECT_TRUE(anyGrey);
}

TEST(DrawOfficeCaption, PlainTextVariantsPlaceTheTextRectDifferently)
{
    QImage image = blankImage(120, 60);
    QPainter painter(&image);
    painter.setFont(pinnedFont());
    const QRect rect(10, 30, 100, 24);
    QRect tabSet, workBook;
    DrawOfficeCaption(painter, taLeftJustify, rect, QStringLiteral("Ablak"), pinnedFont(), clBlack, true,
                      aaNone, tpTop, true, tabSet, CaptionVariant::TabSet);
    DrawOfficeCaption(painter, taLeftJustify, rect, QStringLiteral("Ablak"), pinnedFont(), clBlack, true,
                      aaNone, tpTop, true, workBook, CaptionVariant::WorkBook);
    painter.end();
    const int h = QFontMetrics(pinnedFont()).height();
    // TabSet centres the text in the height: with a font height of 14, the top is 30 + (24 - 14) /
    // 2 = 35. The width is not checked here.
    EXPECT_EQ(tabSet, QRect(10, 30 + (24 - h) / 2, tabSet.width(), h));
    EXPECT_EQ(workBook.top(), 30);
    EXPECT_EQ(workBook.top() + workBook.height(), h);
}
