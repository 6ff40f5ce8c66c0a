/*
 * Compares a text cache with direct measuring and painting: one cache serves all combinations of
 * font, device and text, and each height, width and painted image must equal what Qt gives without
 * it. Sharing the cache is the point, since an answer kept under too coarse a key would turn up
 * for the wrong font or resolution.
 */
#include "chartengine/TextCache.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Answers asked for in turns, over fonts that differ in one property each and devices of two resolutions, are
// those of QFontMetricsF and QPainter::drawText for that font on that device: nothing is answered for another
// font's or resolution's text.
TEST(TextCache, AnswersAsFontMetricsAndDrawsAsDrawTextForEachFontAndResolution)
{
    QImage screen(160, 30, QImage::Format_RGB32), printer(160, 30, QImage::Format_RGB32);
    // About 300 dots per inch, so a font sized in points measures differently here than on the
    // screen image.
    printer.setDotsPerMeterX(11811);
    printer.setDotsPerMeterY(11811);
    QFont plain(QStringLiteral("Arial"), 8), bold = plain, large = plain, italic = plain;
    bold.setBold(true);
    large.setPointSize(12);
    italic.setItalic(true);
    const QStringList texts{QStringLiteral("2024.03.12"), QStringLiteral("Záró: 100,5"), QString()};
    TextCache cache;
    // The second round repeats every question after all the other fonts and both devices have been
    // asked about.
    for (int round = 0; round < 2; ++round) {
        for (const QImage *device : {&screen, &printer}) {
            for (const QFont &font : {plain, bold, large, italic}) {
                const QFontMetricsF fm(font, device);
                EXPECT_EQ(cache.lineHeight(font, device), fm.height());
                for (const QString &text : texts) {
                    SCOPED_TRACE(qPrintable(font.toString() + QLatin1Char(' ') + text));
                    EXPECT_EQ(cache.width(font, device, text), fm.horizontalAdvance(text));
                    // Copies keep the device's resolution, and filling them leaves the device
                    // itself untouched.
                    QImage drawn = *device, laid = *device;
                    drawn.fill(Qt::white);
                    laid.fill(Qt::white);
                    const QPointF at(3.5, 2);
                    {
                        QPainter p(&drawn);
                        p.setFont(font);
                        // The rectangle is exactly the text's size, so centring puts the text at
                        // the same corner as drawStaticText.
                        p.drawText(QRectF(at, QSizeF(fm.horizontalAdvance(text), fm.height())),
                                   Qt::AlignCenter | Qt::TextDontClip, text);
                    }
                    {
                        QPainter p(&laid);
                        p.setFont(font);
                        p.drawStaticText(at, cache.laidOut(font, device, text));
                    }
                    EXPECT_TRUE(drawn == laid);
                }
            }
        }
    }
}

} // namespace
