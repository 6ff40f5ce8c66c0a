/*
 * Compares the shortcuts in DrawStyle with plain QPainter output, image against image. The pixel
 * tests paint the same line or text twice on white images, once through QPainter directly and once
 * through DrawStyle, and ask for equal pictures. A last test covers the lines that FillRectilinear
 * has to turn down: it returns false and leaves the image untouched, so that a caller can still
 * stroke the line itself.
 */
#include "drawing/DrawStyle.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The size leaves room for the smoothed test lines even after the shift by (3, -2): the longest
// reach x = 210 + 3 = 213 of 240 and y = 180 - 2 = 178 of 200.
QImage blank()
{
    QImage image(240, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QPen smoothPen(int width, Qt::PenStyle style)
{
    QPen pen(QColor(20, 40, 230), width, style);
    // Flat caps stop exactly at the end points. The square caps that QPen has by default would
    // lengthen the line by half the pen width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

// The filled rectangles must give exactly the pixels of the smoothed stroke they replace.
TEST(FillRectilinear, SameImageAsTheSmoothedStroke)
{
    const QLineF lines[] = {{10, 20, 210, 20}, {210, 30, 13, 30}, {50, 5, 50, 180},
                            {60, 177, 60, 9},  {5, 40, 6, 40},    {7, 50, 7, 50}};
    // Even widths on whole coordinates cover whole pixels: width 4 around y = 20 fills 18 to 22.
    // Smoothing then leaves no tinted edge, and a filled rectangle can match the stroke.
    for (int width : {2, 4, 10})
        for (Qt::PenStyle style :
             {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine})
            for (const QLineF &line : lines)
                for (const QPoint shift : {QPoint(0, 0), QPoint(3, -2)}) {
                    const QPen pen = smoothPen(width, style);
                    QImage stroked = blank(), filled = blank();
                    {
                        // The inner braces end each painter before its image is compared.
                        QPainter painter(&stroked);
                        painter.translate(shift);
                        painter.setRenderHint(QPainter::Antialiasing);
                        painter.setPen(pen);
                        painter.drawLine(line);
                    }
                    {
                        QPainter painter(&filled);
                        painter.translate(shift);
                        painter.setRenderHint(QPainter::Antialiasing);
                        painter.setPen(pen);
                        ASSERT_TRUE(DrawStyle::FillRectilinear(painter, line, pen));
                        // A caller goes on with the same painter, so its pen and smoothing must be
                        // as they were before the call.
                        EXPECT_EQ(painter.pen(), pen);
                        EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
                    }
                    EXPECT_EQ(stroked, filled)
                        << "width " << width << " style " << int(style) << " line " << line.x1() << ","
                        << line.y1() << " " << line.x2() << "," << line.y2();
                }
}

TEST(FillRectilinear, HairlinesGiveTheSamePixelsAsThePlainStroke)
{
    QPen hairline(QColor(20, 40, 230), 1);
    hairline.setCosmetic(true);
    hairline.setCapStyle(Qt::SquareCap);
    // The last line starts 20 pixels left of the image and ends 60 pixels past its width of 240,
    // so the cut at both borders has to match as well.
    const QLineF lines[] = {{10, 20, 210, 20}, {210, 30, 13, 30}, {50, 5, 50, 180},
                            {60, 177, 60, 9},  {7, 50, 7, 50},    {-20, 60, 300, 60}};
    for (const QLineF &line : lines) {
        QImage stroked = blank(), filled = blank();
        {
            QPainter painter(&stroked);
            painter.setPen(hairline);
            painter.drawLine(line);
        }
        {
            QPainter painter(&filled);
            painter.setPen(hairline);
            ASSERT_TRUE(DrawStyle::FillRectilinear(painter, line, hairline));
        }
        EXPECT_EQ(stroked, filled) << line.x1() << "," << line.y1() << " " << line.x2() << "," << line.y2();
    }
}

// Labels are drawn from their kept layout by the top left corner; the pixels are those of the plain
// text drawn on its baseline.
TEST(LabelFace, KeptLayoutDrawsThePlainTextsPixels)
{
    QFont zones(QStringLiteral("Arial"), 7);
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(16);
    bold.setBold(true);
    for (const QFont &font : {zones, bold, DrawStyle::LabelFont(DrawFont(), 1.0)}) {
        const DrawStyle::LabelFace face{font, QFontMetricsF(font)};
        for (const QString &text :
             {QStringLiteral("2011.01.05"), QStringLiteral("61,8"), QStringLiteral("Ábra")}) {
            QImage plain = blank(), kept = blank();
            const QPoint at(33, 47);
            {
                QPainter painter(&plain);
                painter.setFont(font);
                painter.setPen(Qt::blue);
                // drawText wants the baseline and drawStaticText the top left corner, hence the
                // added ascent: an ascent of 12 would put the baseline at 47 + 12 = 59.
                painter.drawText(QPointF(at.x(), at.y() + face.metrics.ascent()), text);
            }
            {
                QPainter painter(&kept);
                // The painter needs the font of the face, because Qt lays a static text out again
                // when the painter's font differs.
                painter.setFont(font);
                painter.setPen(Qt::blue);
                painter.drawStaticText(at, face.Text(text));
            }
            EXPECT_EQ(plain, kept) << text.toStdString();
        }
    }
}

TEST(FillRectilinear, LeavesOtherLinesToTheStroke)
{
    struct Case
    {
        const char *name;
        QLineF line;
        QPen pen;
        QTransform transform;
    };
    QPen square = smoothPen(2, Qt::SolidLine);
    square.setCapStyle(Qt::SquareCap);
    QPen dottedHairline(QColor(20, 40, 230), 1, Qt::DotLine);
    dottedHairline.setCosmetic(true);
    // Width 3 around y = 10 covers 8.5 to 11.5, and width 2 around y = 10.5 covers 9.5 to 11.5.
    // Both leave half-covered pixel rows, which a fill of whole pixels cannot reproduce.
    const Case cases[] = {
        {"slanted", {10, 10, 100, 60}, smoothPen(2, Qt::SolidLine), {}},
        {"odd width", {10, 10, 100, 10}, smoothPen(3, Qt::SolidLine), {}},
        {"half pixel", {10, 10.5, 100, 10.5}, smoothPen(2, Qt::SolidLine), {}},
        {"square ends", {10, 10, 100, 10}, square, {}},
        {"scaled", {10, 10, 100, 10}, smoothPen(2, Qt::SolidLine), QTransform::fromScale(2, 2)},
        {"half-pixel shift",
         {10, 10, 100, 10},
         smoothPen(2, Qt::SolidLine),
         QTransform::fromTranslate(0.5, 0)},
        {"dotted hairline", {10, 10, 100, 10}, dottedHairline, {}},
    };
    for (const Case &c : cases) {
        QImage image = blank();
        QPainter painter(&image);
        painter.setTransform(c.transform);
        EXPECT_FALSE(DrawStyle::FillRectilinear(painter, c.line, c.pen)) << c.name;
        // This painter shares the scope of the comparison, so it is ended by hand first. After a
        // refusal the image must still be blank, or a stroke drawn next would lie on top of
        // leftovers.
        painter.end();
        EXPECT_EQ(image, blank()) << c.name;
    }
}
