#include "shell/MdiTiling.h"

#include <gtest/gtest.h>

namespace {

// A chart, a quote board and a trade list at their design sizes with the frame around them.
const QSize Chart(400, 300);
const QSize Board(922, 640);
const QSize Trades(310, 495);

TEST(MdiTiling, ACascadeStepsByTheSpacingAndKeepsTheDesignSizesWhereThereIsRoom)
{
    const QRect area(0, 0, 1000, 600);
    // 600 / (3 x 25): 8 steps, so the windows share 800 x 400 where their design sizes are smaller.
    const QList<QRect> rects = MdiTiling::Cascade({Chart, Board, Trades}, area, 25);
    EXPECT_EQ(rects, QList<QRect>({QRect(0, 0, 800, 400), QRect(25, 25, 922, 575), QRect(50, 50, 800, 495)}));
}

TEST(MdiTiling, ACascadeStartsAgainAtTheCornerAndStaysInTheArea)
{
    const QRect area(10, 20, 500, 300);
    const QList<QRect> rects = MdiTiling::Cascade(QList<QSize>(7, Board), area, 25);
    ASSERT_EQ(rects.size(), 7);
    // 300 / 75: four steps, the sixth window back at the corner.
    EXPECT_EQ(rects[4].topLeft(), area.topLeft() + QPoint(100, 100));
    EXPECT_EQ(rects[5].topLeft(), area.topLeft());
    EXPECT_EQ(rects[6].topLeft(), area.topLeft() + QPoint(25, 25));
    for (const QRect &rect : rects) {
        EXPECT_TRUE(area.contains(rect)) << rect.x() << "," << rect.y();
        EXPECT_EQ(rect.bottomRight(), area.bottomRight());
    }
}

TEST(MdiTiling, ACascadeOfNoWindowsIsEmpty)
{
    EXPECT_TRUE(MdiTiling::Cascade({}, QRect(0, 0, 800, 600), 25).isEmpty());
}

} // namespace
