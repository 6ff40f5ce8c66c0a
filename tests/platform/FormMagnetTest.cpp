/*
 * Checks where TacFormMagnet::Snap puts a moving rectangle, by comparing the top-left corner of
 * the result with the one each table row expects. The rows vary the gap to the area and to a
 * neighbour, and the row's text is printed when it fails.
 */
#include "platform/FormMagnet.h"

#include <gtest/gtest.h>

namespace {

struct SnapCase
{
    const char *what;
    QRect moving;
    QList<QRect> others;
    QPoint expected;
};

TEST(FormMagnet, SnapsToTheNearestEdgeWithinReach)
{
    const QRect area(0, 0, 800, 600);
    const QRect other(300, 100, 200, 150); // right edge at 500, bottom at 250
    // Gaps of up to 8 pixels to an edge alongside are closed here, gaps of 11 are not. In the
    // third row the right edge is at 693 + 100 = 793, 7 short of 800, so x becomes 700.
    const SnapCase cases[] = {
        {"far from everything", QRect(100, 350, 100, 100), {other}, QPoint(100, 350)},
        {"near the area's left and top", QRect(8, 6, 100, 100), {}, QPoint(0, 0)},
        {"near the area's right and bottom", QRect(693, 495, 100, 100), {}, QPoint(700, 500)},
        {"just out of reach", QRect(11, 11, 100, 100), {}, QPoint(11, 11)},
        {"left edge onto the other's right", QRect(507, 120, 100, 100), {other}, QPoint(500, 120)},
        {"right edge onto the other's left", QRect(195, 120, 100, 100), {other}, QPoint(200, 120)},
        {"top onto the other's bottom, lining up the left edges",
         QRect(304, 256, 100, 100),
         {other},
         QPoint(300, 250)},
        {"the nearer of two edges wins", QRect(506, 103, 100, 100), {other}, QPoint(500, 100)},
        {"another window not beside it does not pull", QRect(507, 400, 100, 100), {other}, QPoint(507, 400)},
    };
    for (const SnapCase &c : cases)
        EXPECT_EQ(TacFormMagnet::Snap(c.moving, area, c.others).topLeft(), c.expected) << c.what;
}

} // namespace
