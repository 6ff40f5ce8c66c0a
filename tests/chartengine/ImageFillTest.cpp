/*
 * Checks the direct pixel fill against QPainter as the reference. The same list of rectangles is
 * painted into two equal images, once through ImageFill and once with drawRects, and the images
 * must match. A second test sets painters up in ways the fill has to decline, where ImageFill::of
 * returns no value.
 */
#include "chartengine/ImageFill.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Rectangles inside, across and beyond a 90 x 70 image, some of them of negative or no size.
std::vector<QRect> someRects()
{
    // The fixed seed gives both calls of filled() the same rectangles; without it the two images
    // could not be compared.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> at(-30, 110), size(-12, 40);
    // Chosen edge cases: a strip that overhangs both sides, a rectangle of no width, one of
    // negative size, and the last pixel of the image.
    std::vector<QRect> rects{{-5, -5, 200, 3}, {10, 10, 0, 5}, {20, 20, -4, -6}, {89, 69, 1, 1}};
    for (int i = 0; i < 200; ++i)
        rects.emplace_back(at(random), at(random), size(random), size(random));
    return rects;
}

QImage filled(QImage::Format format, const std::function<void(QPainter &)> &setUp, bool direct)
{
    QImage image(90, 70, format);
    image.fill(qRgba(10, 20, 30, 255));
    QPainter painter(&image);
    setUp(painter);
    const std::vector<QRect> rects = someRects();
    const QRgb colour = qRgb(200, 40, 90);
    if (direct) {
        // Asked only after setUp has run, because the answer depends on the painter's shift, clip
        // and modes.
        const std::optional<ImageFill> fill = ImageFill::of(painter);
        EXPECT_TRUE(fill.has_value());
        if (fill)
            fill->fill(colour, rects.data(), qsizetype(rects.size()));
    } else {
        // Without a pen, drawRects sets only the inside of each rectangle, which is what the fill
        // is compared with.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(colour));
        painter.drawRects(rects.data(), int(rects.size()));
    }
    painter.end();
    return image;
}

// Written straight into the image, the rectangles set exactly the pixels the painter sets, whether it shifts
// or clips them and in every 32-bit format it takes.
TEST(ImageFill, SetsThePixelsThePainterWould)
{
    const struct
    {
        const char *name;
        QImage::Format format;
        std::function<void(QPainter &)> setUp;
    } cases[] = {
        {"plain", QImage::Format_RGB32, [](QPainter &) {}},
        {"shifted", QImage::Format_ARGB32_Premultiplied, [](QPainter &p) { p.translate(-7, 12); }},
        {"clipped", QImage::Format_ARGB32,
         [](QPainter &p) {
             // The clip is given in shifted coordinates: its corner at 15, 9 falls on pixel 18, 5
             // of the image.
             p.translate(3, -4);
             p.setClipRect(QRect(15, 9, 40, 33));
         }},
        {"opaque source", QImage::Format_RGB32,
         [](QPainter &p) { p.setCompositionMode(QPainter::CompositionMode_Source); }},
    };
    for (const auto &c : cases)
        EXPECT_EQ(filled(c.format, c.setUp, true), filled(c.format, c.setUp, false)) << c.name;
}

// Where writing the pixels would not give the painter's, the painter does the work.
TEST(ImageFill, LeavesEveryOtherPainterToItself)
{
    // Each set-up departs from a plain painter in one way: scale, part-pixel shift, opacity,
    // antialiasing, blending mode, and a clip made of two separate rectangles.
    const std::function<void(QPainter &)> setUps[] = {
        [](QPainter &p) { p.scale(2, 2); },
        [](QPainter &p) { p.translate(0.5, 0); },
        [](QPainter &p) { p.setOpacity(0.5); },
        [](QPainter &p) { p.setRenderHint(QPainter::Antialiasing); },
        [](QPainter &p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); },
        [](QPainter &p) { p.setClipRegion(QRegion(0, 0, 10, 10) + QRegion(20, 20, 10, 10)); },
    };
    for (const auto &setUp : setUps) {
        QImage image(40, 40, QImage::Format_RGB32);
        QPainter painter(&image);
        setUp(painter);
        EXPECT_FALSE(ImageFill::of(painter).has_value());
    }
    QImage other(40, 40, QImage::Format_RGB16);
    QPainter painter(&other);
    EXPECT_FALSE(ImageFill::of(painter).has_value());
    QImage hiDpi(40, 40, QImage::Format_RGB32);
    // At a ratio of 2 one painter unit covers two pixels each way, so the painter is scaled
    // although nobody called scale().
    hiDpi.setDevicePixelRatio(2);
    QPainter scaled(&hiDpi);
    EXPECT_FALSE(ImageFill::of(scaled).has_value());
}

} // namespace
