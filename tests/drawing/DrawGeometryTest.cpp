/*
 * Checks the pixel arithmetic under the drawings: angles and distances between points, hit regions
 * built from bands, rectangles and ellipses, and the cutting of lines to an area. It also checks
 * how stored pen and font settings become Qt pens and fonts. Angles and bands run as parameterised
 * tables, one row per case, while the rest are single tests. The pixel limits matter in both
 * directions, so many cases probe the last pixel inside and the first one outside.
 */
#include "drawing/DrawGeometry.h"

#include "drawing/DrawStyle.h"
#include "drawing/HitRegion.h"

#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// One table row: the vector runs from p to q, and angle is the expected result in radians.
struct AngleCase
{
    QPoint p, q;
    double angle;
};

class VectorAngleTable : public testing::TestWithParam<AngleCase>
{
};

TEST_P(VectorAngleTable, InPixelSpaceWithYDown)
{
    const AngleCase c = GetParam();
    // Since y grows downward, (0,0) to (0,3) gives Pi / 2. Results run on past Pi instead of
    // turning negative, so straight up is 3 * Pi / 2, and two equal points give the marker value
    // -111.
    EXPECT_NEAR(VectorAngle(c.p, c.q), c.angle, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Quadrants, VectorAngleTable,
                         testing::Values(AngleCase{{5, 5}, {5, 5}, -111}, AngleCase{{0, 0}, {3, 0}, 0},
                                         AngleCase{{0, 0}, {-3, 0}, Pi}, AngleCase{{0, 0}, {0, 3}, Pi / 2},
                                         AngleCase{{0, 0}, {0, -3}, 3 * Pi / 2},
                                         AngleCase{{0, 0}, {2, 2}, Pi / 4},
                                         AngleCase{{0, 0}, {-2, 2}, 3 * Pi / 4},
                                         AngleCase{{0, 0}, {-2, -2}, 5 * Pi / 4},
                                         AngleCase{{0, 0}, {2, -2}, 7 * Pi / 4}));

TEST(DrawGeometry, DistanceAndDegrees)
{
    EXPECT_DOUBLE_EQ(PointDistance({0, 0}, {30, 40}), 50);
    EXPECT_DOUBLE_EQ(RadiansToDegrees(Pi / 2), 90);
}

// One table row: a band is laid from one point to the other, and hit tells whether probe lies in
// it.
struct BandCase
{
    QPoint from, to, probe;
    bool hit;
};

class BandTable : public testing::TestWithParam<BandCase>
{
};

TEST_P(BandTable, FourPixelsWideAndAsLongAsTheSegment)
{
    const BandCase c = GetParam();
    HitRegion region;
    region.addBand(c.from, c.to);
    EXPECT_EQ(region.contains(c.probe), c.hit) << c.probe.x() << "," << c.probe.y();
}

INSTANTIATE_TEST_SUITE_P(
    Segments, BandTable,
    testing::Values(BandCase{{10, 10}, {20, 10}, {10, 10}, true},
                    BandCase{{10, 10}, {20, 10}, {19, 10}, true},
                    BandCase{{10, 10}, {20, 10}, {20, 10}, false}, // as long as the segment, no longer
                    BandCase{{10, 10}, {20, 10}, {9, 10}, false},
                    BandCase{{10, 10}, {20, 10}, {15, 8}, true}, // 2 pixels on one side
                    BandCase{{10, 10}, {20, 10}, {15, 7}, false},
                    BandCase{{10, 10}, {20, 10}, {15, 11}, true},
                    BandCase{{10, 10}, {20, 10}, {15, 12}, false},
                    // Right to left: the band lies along the segment, not beside it.
                    BandCase{{20, 10}, {10, 10}, {12, 10}, true},
                    BandCase{{20, 10}, {10, 10}, {22, 10}, false}, BandCase{{0, 0}, {30, 40}, {15, 20}, true},
                    BandCase{{0, 0}, {30, 40}, {15, 24}, false}, BandCase{{0, 0}, {30, 40}, {18, 23}, true},
                    // Two points on one pixel make no band.
                    BandCase{{7, 7}, {7, 7}, {7, 7}, false}));

TEST(HitRegion, RectanglesEllipsesAndRings)
{
    HitRegion rect;
    // The corners may come in either order; the right and bottom edges, x 40 and y 30, are
    // outside.
    rect.addRect({40, 30}, {10, 10});
    EXPECT_TRUE(rect.contains({10, 10}));
    EXPECT_TRUE(rect.contains({39, 29}));
    EXPECT_FALSE(rect.contains({40, 29}));
    EXPECT_FALSE(rect.contains({39, 30}));

    HitRegion ring;
    // The second rectangle cuts a hole, which leaves a ring about 4 pixels thick around a circle
    // 100 pixels wide: the centre falls in the hole and (50,-5) beyond the rim.
    ring.addEllipse(QRectF(-2, -2, 104, 104), QRectF(2, 2, 96, 96));
    EXPECT_TRUE(ring.contains({50, 0}));
    EXPECT_TRUE(ring.contains({0, 50}));
    EXPECT_FALSE(ring.contains({50, 50}));
    EXPECT_FALSE(ring.contains({50, -5}));

    HitRegion upperHalf;
    // The third argument limits the ring to rows -4 to 49, so its lowest part at y 100 is gone.
    upperHalf.addEllipse(QRectF(-2, -2, 104, 104), QRectF(2, 2, 96, 96), QRect(-4, -4, 108, 54));
    EXPECT_TRUE(upperHalf.contains({50, 0}));
    EXPECT_FALSE(upperHalf.contains({50, 100}));
    EXPECT_TRUE(HitRegion().isEmpty());
}

TEST(DrawGeometry, LinesAreCutToTheArea)
{
    const QRectF area(0, 0, 100, 100);
    const auto cut = ClipLine(QLineF(-1e9, 50, 1e9, 50), area);
    ASSERT_TRUE(cut);
    EXPECT_DOUBLE_EQ(cut->x1(), 0);
    EXPECT_DOUBLE_EQ(cut->x2(), 100);
    // This line stays left of x 0 over its whole length, so there is no piece to return and the
    // result is empty.
    EXPECT_FALSE(ClipLine(QLineF(-10, -10, -5, 200), area));
    const auto inside = ClipLine(QLineF(10, 10, 20, 30), area);
    ASSERT_TRUE(inside);
    EXPECT_EQ(*inside, QLineF(10, 10, 20, 30));
}

TEST(DrawStyle, PenBelowTwoPixelsDrawsPlainFromTwoSmoothWithTheSameColourAndDashes)
{
    // Stored colours keep red in the lowest byte, so 0x0000FF comes out as QColor(255, 0, 0).
    const PenPath thin = DrawStyle::PenPathFor(DrawPen{0x0000FF, 1, 1});
    EXPECT_FALSE(thin.smooth);
    EXPECT_EQ(thin.pen.color(), QColor(255, 0, 0));
    EXPECT_EQ(thin.pen.style(), Qt::DashLine);
    const PenPath wide = DrawStyle::PenPathFor(DrawPen{0x0000FF, 2, 1});
    EXPECT_TRUE(wide.smooth);
    EXPECT_EQ(wide.pen.color(), thin.pen.color());
    EXPECT_EQ(wide.pen.style(), Qt::DashLine);
    EXPECT_DOUBLE_EQ(wide.pen.widthF(), 2.0);
    // The second argument decides the dashes here: the pen's own style is 0, yet 2 gives dots.
    EXPECT_EQ(DrawStyle::PenPathFor(DrawPen{0, 3, 0}, 2).pen.style(), Qt::DotLine);
}

TEST(DrawStyle, LabelFontKeepsBoldAndItalicAndDropsUnderline)
{
    // All four style bits are set, so the two missing effects are dropped by LabelFont and not
    // merely absent from the input. With a scale of 1.0 the size is taken as pixels.
    const QFont font = DrawStyle::LabelFont(DrawFont{QStringLiteral("Arial"), 12, 0, 1 | 2 | 4 | 8}, 1.0);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.underline());
    EXPECT_FALSE(font.strikeOut());
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(DrawStyle::ClampPenWidth(50), 10);
    EXPECT_EQ(DrawStyle::ClampPenStyle(-3), 0);
    EXPECT_EQ(DrawStyle::ClampFontSize(99), 30);
}

} // namespace
