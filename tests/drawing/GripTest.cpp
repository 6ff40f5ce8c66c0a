/*
 * Checks the small squares used to reshape a selected drawing. Selecting a drawing creates its
 * grips, the grip list finds one by pixel, and moving a grip changes the drawing's pixel points,
 * which the tests then compare. Most tests skip the mouse: they put the tool into the grip drag
 * state by hand, call MoveTo and set it idle again.
 */
#include "drawing/Grip.h"

#include "DrawingFixture.h"
#include "drawing/DrawCodes.h"

namespace {

using namespace DrawCodes;

using GripTest = DrawingFixture;

TEST_F(GripTest, SquareAroundThePointWithExclusiveRightAndBottomEdges)
{
    // A line made without a drag has both ends on the same pixel, so its two grips cover each
    // other.
    TDrawComponent *line = make(Line, {50, 50});
    tool->Selection().Select(line, false);
    ASSERT_EQ(tool->Grips().Count(), 2);
    const QPoint p = px(50, 50);
    TGrip *first = tool->Grips().At(0);
    EXPECT_EQ(tool->Grips().HitTest(p + QPoint(-3, -3)), first);
    EXPECT_EQ(tool->Grips().HitTest(p + QPoint(2, 2)), first) << "both grips on one pixel: the earlier wins";
    // Offsets from -3 to 2 belong to the grip and 3 no longer does, so the square is six pixels
    // wide.
    EXPECT_EQ(tool->Grips().HitTest(p + QPoint(3, 0)), nullptr);
    EXPECT_EQ(tool->Grips().HitTest(p + QPoint(0, 3)), nullptr);
}

TEST_F(GripTest, SelectionMakesGripsOnceAndClearsThemWithoutAdd)
{
    TDrawComponent *a = make(Rectangle, {10, 10});
    TDrawComponent *b = make(Triangle, {20, 20});
    TSelectList &selection = tool->Selection();
    selection.Select(a, false);
    selection.Select(a, false);
    // A rectangle has four grips, and selecting it twice does not double them. The triangle adds
    // three, which makes seven.
    EXPECT_EQ(tool->Grips().Count(), 4);
    selection.Select(b, true);
    EXPECT_EQ(tool->Grips().Count(), 7);
    EXPECT_TRUE(a->Selected && b->Selected);
    selection.Select(a, false);
    EXPECT_EQ(selection.Count(), 2) << "already selected: nothing changes";
    TDrawComponent *c = make(Line, {30, 30});
    // The line was not selected before, so choosing it without adding replaces both others, and
    // only its two grips remain.
    selection.Select(c, false);
    EXPECT_EQ(selection.Count(), 1);
    EXPECT_EQ(tool->Grips().Count(), 2);
    EXPECT_FALSE(a->Selected || b->Selected);
    selection.Clear();
    EXPECT_EQ(tool->Grips().Count(), 0);
    EXPECT_FALSE(c->Selected);
    EXPECT_EQ(tool->ObjectCount(), 3);
}

// Drags grip index of a fresh drawing of the code spanning (20, 20)-(60, 60) to the mouse pixel.
struct ReshapeCase
{
    quint8 code;
    int index;
};

// The fixture is already a gtest test class, so only the parameter interface is added;
// TestWithParam would bring in testing::Test a second time.
class GripReshape : public DrawingFixture, public testing::WithParamInterface<ReshapeCase>
{
};

TEST_P(GripReshape, DraggedCornerFollowsAndTheFigureKeepsItsShape)
{
    const ReshapeCase c = GetParam();
    TDrawComponent *object = make(c.code, {20, 20});
    // Each class has its own DragTo, so the concrete type is looked up first. The drag opens the
    // figure to a square from 20 to 60, which gives it four separate corners.
    if (auto *h = dynamic_cast<THorizParallel *>(object))
        h->DragTo({60, 60});
    else if (auto *v = dynamic_cast<TVertParallel *>(object))
        v->DragTo({60, 60});
    else if (auto *r = dynamic_cast<TRectangle *>(object))
        r->DragTo({60, 60});
    paint();
    tool->Selection().Select(object, false);
    TGrip *grip = tool->Grips().At(c.index);
    const QPoint mouse = px(80, 90);
    tool->SetDrawType(TDrawTool::GripDrag);
    grip->MoveTo(mouse);
    tool->SetDrawType(TDrawTool::Idle);
    const std::vector<QPoint> &p = object->Points().Pixels();
    // The pixels are read without another paint, so MoveTo itself must have updated them,
    // neighbours included.
    EXPECT_EQ(p[size_t(c.index)], mouse);
    // The corners of a rectangle are numbered around it, so 0 and 3 share a side. A channel
    // numbers one line as 0 and 1 and the other as 2 and 3, so 0 pairs with 2 and 1 with 3.
    if (c.code == Rectangle) {
        EXPECT_EQ(p[0].y(), p[1].y());
        EXPECT_EQ(p[2].y(), p[3].y());
        EXPECT_EQ(p[0].x(), p[3].x());
        EXPECT_EQ(p[1].x(), p[2].x());
    } else if (c.code == HorizParallel) {
        EXPECT_EQ(p[0].y(), p[1].y());
        EXPECT_EQ(p[2].y(), p[3].y());
        EXPECT_EQ(p[0].x(), p[2].x());
        EXPECT_EQ(p[1].x(), p[3].x());
    } else {
        EXPECT_EQ(p[0].x(), p[1].x());
        EXPECT_EQ(p[2].x(), p[3].x());
        EXPECT_EQ(p[0].y(), p[2].y());
        EXPECT_EQ(p[1].y(), p[3].y());
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, GripReshape,
                         testing::Values(ReshapeCase{HorizParallel, 0}, ReshapeCase{HorizParallel, 1},
                                         ReshapeCase{HorizParallel, 2}, ReshapeCase{HorizParallel, 3},
                                         ReshapeCase{VertParallel, 0}, ReshapeCase{VertParallel, 1},
                                         ReshapeCase{VertParallel, 2}, ReshapeCase{VertParallel, 3},
                                         ReshapeCase{Rectangle, 0}, ReshapeCase{Rectangle, 1},
                                         ReshapeCase{Rectangle, 2}, ReshapeCase{Rectangle, 3}));

TEST_F(GripTest, RectangleCornerDraggedAcrossKeepsItsPointsConsistent)
{
    auto *rect = static_cast<TRectangle *>(make(Rectangle, {20, 20}));
    rect->DragTo({40, 40});
    paint();
    tool->Selection().Select(rect, false);
    tool->SetDrawType(TDrawTool::GripDrag);
    tool->Grips().At(0)->MoveTo(px(60, 30));
    tool->SetDrawType(TDrawTool::Idle);
    const std::vector<QPoint> &p = rect->Points().Pixels();
    EXPECT_EQ(p[0], px(60, 30));
    // The neighbour takes over the new height 30 but keeps its own x of 40. The points are not
    // sorted again after the crossing, so grip 0 stays bound to point 0.
    EXPECT_EQ(p[1], px(40, 30));
    EXPECT_EQ(p[3].x(), p[0].x());
    EXPECT_GT(p[0].x(), p[1].x()) << "crossed over";
}

TEST_F(GripTest, FanOriginCarriesEveryRayAndLinesAcrossThePlotDoNotReshape)
{
    auto *fan = static_cast<TFiboFan *>(make(FiboFan, {20, 20}));
    fan->DragTo({50, 60});
    TDrawComponent *vertical = make(VertLine, {70, 50});
    paint();
    tool->Selection().Select(fan, false);
    tool->Selection().Select(vertical, true);
    tool->SetDrawType(TDrawTool::GripDrag);
    tool->Grips().At(0)->MoveTo(px(30, 40));
    // The even points are the starts of the rays, and all of them have to land on the new origin.
    for (int i : {0, 2, 4, 6})
        EXPECT_EQ(fan->Points().Pixels()[size_t(i)], px(30, 40)) << i;
    // No hover came before, yet the drawing whose grip was moved is now the hit object.
    EXPECT_EQ(tool->HitObject(), fan);
    // A copy and not a reference, since the next paint rebuilds the pixels. Equal pixels after it
    // show that the line's stored points did not change either.
    const std::vector<QPoint> before = vertical->Points().Pixels();
    tool->Grips().At(9)->MoveTo(px(90, 90));
    tool->SetDrawType(TDrawTool::Idle);
    paint();
    EXPECT_EQ(vertical->Points().Pixels(), before);
}

} // namespace
