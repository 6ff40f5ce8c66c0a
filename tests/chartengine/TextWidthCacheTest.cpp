#include "chartengine/TextWidthCache.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Widths asked for in turns, over fonts that differ in one property each and devices of two resolutions, are
// the widths QFontMetricsF gives for that font on that device: nothing is answered for another font's or
// resolution's text.
TEST(TextWidthCache, AnswersAsFontMetricsForEachFontAndResolution)
{
    QImage screen(10, 10, QImage::Format_RGB32), printer(10, 10, QImage::Format_RGB32);
    printer.setDotsPerMeterX(11811);
    printer.setDotsPerMeterY(11811);
    QFont plain(QStringLiteral("Arial"), 8), bold = plain, large = plain, italic = plain;
    bold.setBold(true);
    large.setPointSize(12);
    italic.setItalic(true);
    const QStringList texts{QStringLiteral("2024.03.12"), QStringLiteral("Záró: 100,5"), QString()};
    TextWidthCache cache;
    for (int round = 0; round < 2; ++round) {
        for (const QImage *device : {&screen, &printer}) {
            for (const QFont &font : {plain, bold, large, italic}) {
                for (const QString &text : texts) {
                    SCOPED_TRACE(qPrintable(font.toString() + QLatin1Char(' ') + text));
                    EXPECT_EQ(cache.width(font, device, text),
                              QFontMetricsF(font, device).horizontalAdvance(text));
                }
            }
        }
    }
}

} // namespace
