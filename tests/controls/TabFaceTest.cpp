#include "controls/OfficeDraw.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const TColor kFrom = RGBColor(200, 0, 0);
const TColor kTo = RGBColor(0, 0, 200);
const TColor kMirror = RGBColor(0, 200, 0);
const TColor kMirrorTo = RGBColor(200, 200, 0);

TabFaceColors colors(TGDIPGradient kind, TColor border = clNone)
{
    return {kFrom, kTo, kMirror, kMirrorTo, border, kind, kind};
}

QImage clearImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Distance of a pixel from a colour, summed over the channels.
int distance(QRgb pixel, TColor color)
{
    const QColor c = ToQColor(color);
    return std::abs(qRed(pixel) - c.red()) + std::abs(qGreen(pixel) - c.green()) +
           std::abs(qBlue(pixel) - c.blue());
}

QImage face(const QSize &size, TabFaceColors c, TTabPosition position, FaceVariant variant,
            bool fullMirror = true, bool round = false)
{
    QImage image = clearImage(size.width(), size.height());
    QPainter painter(&image);
    PaintGradientFace(painter, image.rect(), c, round, position, variant, fullMirror);
    return image;
}

} // namespace

TEST(BuildTabPath, OutlinesFollowShapeAndPosition)
{
    const QRect r(0, 0, 60, 23);
    struct Case
    {
        TQvTabShape shape;
        int rounding;
        TTabPosition position;
        QPointF inside, outside;
    };
    // Rounding 1 with H div 3 = 7: a bottom ramp tab is full width at its top and 10 pixels in at the
    // bottom; rounding 0 gives a plain rectangle; side tabs ramp along their height.
    const Case cases[] = {
        {tsLeftRightRamp, 1, tpBottom, {3, 2}, {3, 21}}, {tsLeftRightRamp, 1, tpBottom, {30, 21}, {57, 21}},
        {tsLeftRightRamp, 1, tpTop, {3, 21}, {3, 2}},    {tsLeftRamp, 1, tpTop, {57, 1}, {2, 2}},
        {tsRightRamp, 1, tpTop, {2, 2}, {58, 2}},        {tsRectangle, 0, tpTop, {0.5, 0.5}, {61, 5}},
        {tsRectangle, 3, tpTop, {30, 1}, {0.5, 0.5}},    {tsRectangle, 3, tpBottom, {0.5, 0.5}, {0.5, 22.5}},
    };
    for (const Case &c : cases) {
        const QPainterPath path = BuildTabPath(r, c.shape, c.rounding, true, c.position);
        EXPECT_TRUE(path.contains(c.inside)) << c.shape << " " << c.position;
        EXPECT_FALSE(path.contains(c.outside)) << c.shape << " " << c.position;
        EXPECT_EQ(path.boundingRect().toAlignedRect(), r) << c.shape << " " << c.position;
    }
    // Rounding 0 collapses the curves onto the corners: the rectangle's own corners belong to it.
    EXPECT_EQ(QPointF(BuildTabPath(r, tsRectangle, 0, true, tpBottom).elementAt(0)), QPointF(0, 0));
}

TEST(BuildTabPath, SideRampsTakeTheirLengthFromTheRotation)
{
    // A left tab 30 wide and 90 high: turned, its ramps run W div 3 = 10; upright H div 3 = 30.
    const QRect r(0, 0, 30, 90);
    const QPainterPath turned = BuildTabPath(r, tsLeftRightRamp, 0, true, tpLeft);
    const QPainterPath upright = BuildTabPath(r, tsLeftRightRamp, 0, false, tpLeft);
    EXPECT_TRUE(turned.contains(QPointF(1, 20)));
    EXPECT_FALSE(upright.contains(QPointF(1, 20)));
    EXPECT_TRUE(upright.contains(QPointF(1, 45)));
}

TEST(PaintGradientFace, BottomFacePutsColorAtTheFreeEdgeAndMirrorToAtThePage)
{
    const QImage image = face({40, 23}, colors(ggVertical), tpBottom, FaceVariant::TabSet);
    EXPECT_LT(distance(image.pixel(20, 1), kMirrorTo), 40);
    EXPECT_LT(distance(image.pixel(20, 21), kFrom), 40);
    EXPECT_LT(distance(image.pixel(20, 11), kTo), 60);
    EXPECT_LT(distance(image.pixel(20, 10), kMirror), 60);
}

TEST(PaintGradientFace, VariantsDifferOnlyInTheBaseFillOfAnOddFace)
{
    // hh = 11: the tab set fills the mirror base down to row 22, the workbook only to row 21; column 0
    // lies outside every gradient fill.
    const QImage tabSet = face({40, 23}, colors(ggVertical), tpTop, FaceVariant::TabSet);
    const QImage book = face({40, 23}, colors(ggVertical), tpTop, FaceVariant::WorkBook);
    EXPECT_EQ(tabSet.pixel(0, 22), ToQColor(kMirror).rgb());
    EXPECT_EQ(qAlpha(book.pixel(0, 22)), 0);
    EXPECT_EQ(tabSet.pixel(20, 15), book.pixel(20, 15));
    // The mirror gradient's rectangle is hh high: its last row repeats the start colour.
    EXPECT_LT(distance(book.pixel(20, 22), kMirror), 30);
    // FullMirror off leaves that last row of the workbook face unpainted.
    const QImage shortMirror = face({40, 23}, colors(ggVertical), tpTop, FaceVariant::WorkBook, false);
    EXPECT_EQ(qAlpha(shortMirror.pixel(20, 22)), 0);
}

TEST(PaintGradientFace, RadialHalvesKeepTheBaseColourOutsideTheirEllipse)
{
    const QImage image = face({60, 23}, colors(ggRadial), tpTop, FaceVariant::TabSet);
    EXPECT_EQ(image.pixel(1, 10), ToQColor(kFrom).rgb());
    EXPECT_LT(distance(image.pixel(30, 1), kTo), 60);
    EXPECT_LT(distance(image.pixel(30, 22), kMirrorTo), 60);
}

TEST(PaintGradientFace, BorderClNoneDrawsNoOutlineAndBlackDoes)
{
    const QImage plain = face({40, 23}, colors(ggVertical), tpBottom, FaceVariant::TabSet);
    const QImage framed = face({40, 23}, colors(ggVertical, clBlack), tpBottom, FaceVariant::TabSet);
    EXPECT_GT(distance(plain.pixel(0, 15), clBlack), 100);
    EXPECT_LT(distance(framed.pixel(0, 15), clBlack), 120);
    EXPECT_LT(distance(framed.pixel(20, 22), clBlack), 120);
}

TEST(PaintTabShape, PaintsOnlyInsideTheOutlineAndStrokesIt)
{
    QImage image = clearImage(60, 23);
    QPainter painter(&image);
    PaintTabShape(painter, image.rect(), colors(ggVertical, clBlack), tsLeftRightRamp, 1, true, tpBottom);
    painter.end();
    EXPECT_EQ(qAlpha(image.pixel(2, 21)), 0);
    EXPECT_EQ(qAlpha(image.pixel(58, 21)), 0);
    EXPECT_LT(distance(image.pixel(30, 11), kTo), 80);
    // The top edge is the outline's straight line.
    EXPECT_LT(distance(image.pixel(30, 0), clBlack), 150);
}

TEST(PaintTabShape, UprightSideTabsFillAsTopTabs)
{
    QImage image = clearImage(30, 90);
    QPainter painter(&image);
    PaintTabShape(painter, image.rect(), colors(ggVertical), tsRectangle, 0, false, tpLeft);
    painter.end();
    // Halves split top and bottom: Color at the top, the mirror colours below the middle.
    EXPECT_EQ(image.pixel(0, 1), ToQColor(kFrom).rgb());
    EXPECT_EQ(image.pixel(0, 80), ToQColor(kMirror).rgb());
}
