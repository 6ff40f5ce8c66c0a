/*
 * Drives the drawing tool with presses, moves, releases and keys, and checks the state it is left
 * in: draw type, drawings, selection, grips, and the object or grip last found under the mouse.
 * Input mostly goes straight to the tool through the fixture's helpers; two tests send real mouse
 * events through the chart widget instead. Positions are given in axis values and turned into
 * pixels, which are valid for the last paint, so tests paint after adding drawings that they want
 * to hit. Several tests make sure that pointers to deleted drawings or grips are dropped.
 */
#include "DrawingFixture.h"
#include "drawing/DrawCodes.h"
#include "drawing/Grip.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>

namespace {

using namespace DrawCodes;

// Adds two signal spies to the chart fixture, one for the snapshots announced by OnChange and one
// for the end of a drawing state announced by OnDrawOut. They attach to the tool, so they are made
// after the base SetUp has fetched it and are released before the base TearDown destroys the
// chart.
class DrawToolTest : public DrawingFixture
{
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        changes = std::make_unique<QSignalSpy>(tool, &TDrawTool::OnChange);
        drawOuts = std::make_unique<QSignalSpy>(tool, &TDrawTool::OnDrawOut);
    }
    void TearDown() override
    {
        // The factory is registered for the class and not for one tool, so it would outlive the
        // test. A lambda that holds a reference to a local of its test must not stay behind.
        TDrawTool::RegisterPopupFactory({});
        changes.reset();
        drawOuts.reset();
        DrawingFixture::TearDown();
    }
    // A line drawn from a to b with the tool, then the tool idle again.
    TDrawComponent *drawLine(QPointF a, QPointF b)
    {
        tool->SetDrawType(Line);
        stroke(px(a.x(), a.y()), px(b.x(), b.y()));
        // A finished stroke leaves the tool in its drawing state, so the next press would start
        // another line. The paint then brings the pixels up to date for hit tests.
        tool->SetDrawType(TDrawTool::Idle);
        paint();
        return tool->Objects().Last();
    }

    std::unique_ptr<QSignalSpy> changes;
    std::unique_ptr<QSignalSpy> drawOuts;
};

// A click is a press and a release on the same pixel. Kinds that need two different points are
// thrown away at the release, and the hit object must not keep pointing at them. The four kinds of
// the second loop make sense with a single point, so they add up to four drawings.
TEST_F(DrawToolTest, AClickWithoutADragLeavesOnlyTheKindsThatSpanTheAxisOrHoldText)
{
    for (quint8 code : {Line, HorizParallel, VertParallel, Fibo, VertFibo, FiboFan, FiboArcs, Rectangle,
                        Ellipse, Triangle, FiboExt}) {
        tool->SetDrawType(code);
        press(px(50, 50));
        release(px(50, 50));
        EXPECT_EQ(tool->ObjectCount(), 0) << int(code);
        EXPECT_EQ(tool->HitObject(), nullptr) << int(code);
    }
    for (quint8 code : {VertLine, HorizLine, FiboTime, TextBox}) {
        tool->SetDrawType(code);
        press(px(50, 50));
        release(px(50, 50));
    }
    EXPECT_EQ(tool->ObjectCount(), 4);
}

TEST_F(DrawToolTest, PressDragReleaseDrawsAndEveryPressTakesASnapshot)
{
    tool->SetDrawType(Line);
    stroke(px(10, 10), px(60, 40));
    ASSERT_EQ(tool->ObjectCount(), 1);
    // The mouse works in whole pixels, so the expected value takes the same way from axis value to
    // pixel and back instead of being written as (60, 40).
    EXPECT_EQ(tool->GetObject(0)->GetPoint(1)->GetValue(), value(px(60, 40)));
    EXPECT_EQ(changes->count(), 1);
    EXPECT_EQ(tool->DrawType(), Line) << "the drawing state stays for the next press";
    press(px(20, 20), Qt::RightButton);
    EXPECT_EQ(tool->DrawType(), TDrawTool::Idle) << "a right press ends it";
    EXPECT_EQ(drawOuts->count(), 1);
}

TEST_F(DrawToolTest, TheOldestUnderTheMouseIsSelectedAndShiftAdds)
{
    TDrawComponent *older = drawLine({10, 50}, {90, 50});
    TDrawComponent *newer = drawLine({10, 50}, {90, 50});
    TDrawComponent *third = drawLine({10, 20}, {90, 20});
    // The move without a button is enough to set the hit object. Two lines lie on the same pixels
    // here, and the one drawn first wins.
    hover(px(50, 50));
    EXPECT_EQ(tool->HitObject(), older);
    press(px(50, 50));
    release(px(50, 50));
    EXPECT_TRUE(older->Selected);
    EXPECT_FALSE(newer->Selected);
    hover(px(50, 20));
    press(px(50, 20), Qt::LeftButton, Qt::ShiftModifier);
    release(px(50, 20));
    EXPECT_TRUE(older->Selected && third->Selected);
    // Two lines with two end points each give four grips.
    EXPECT_EQ(tool->Grips().Count(), 4);
    hover(px(50, 80));
    // A press on an empty spot without Shift drops the whole selection together with its grips.
    press(px(50, 80));
    release(px(50, 80));
    EXPECT_EQ(tool->Selection().Count(), 0);
    EXPECT_EQ(tool->Grips().Count(), 0);
}

TEST_F(DrawToolTest, OneSnapshotPerDragBeyondFivePixels)
{
    TDrawComponent *line = drawLine({10, 50}, {90, 50});
    // Drawing the line has already raised the count, so only the difference from here on matters.
    const int before = changes->count();
    const QPoint at = px(50, 50);
    hover(at);
    press(at);
    drag(at + QPoint(5, 0));
    release(at + QPoint(5, 0));
    // Five pixels are still within the limit: the line does move along, but no snapshot is taken.
    EXPECT_EQ(changes->count(), before);
    EXPECT_EQ(line->Points().Pixels()[0], px(10, 50) + QPoint(5, 0));
    EXPECT_EQ(tool->DrawType(), TDrawTool::Idle);
    hover(at + QPoint(5, 0));
    press(at + QPoint(5, 0));
    // The mouse goes down by 4, 8, 12, 16 and 20 pixels. The second step is the first beyond five,
    // and the later ones must not add further snapshots.
    for (int step = 1; step <= 5; ++step)
        drag(at + QPoint(5, 4 * step));
    release(at + QPoint(5, 20));
    EXPECT_EQ(changes->count(), before + 1);
}

TEST_F(DrawToolTest, CtrlPressCopiesASelectedLineThatTheNextPressCarries)
{
    TDrawComponent *line = drawLine({10, 50}, {90, 50});
    line->Pen = DrawPen{0x00FF00, 2, 1};
    const QPoint at = px(50, 50);
    hover(at);
    press(at, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(tool->DrawType(), TDrawTool::CopyPlacing);
    ASSERT_EQ(tool->ObjectCount(), 2);
    TDrawComponent *copy = tool->GetObject(1);
    EXPECT_EQ(copy->GetPoint(0)->GetValue(), line->GetPoint(0)->GetValue());
    EXPECT_EQ(copy->Pen, line->Pen);
    EXPECT_TRUE(line->Selected);
    // Ctrl still held at the release keeps the copy attached to the mouse, so that it can be
    // placed with another press.
    release(at, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(tool->DrawType(), TDrawTool::CopyPlacing);
    press(at + QPoint(0, 40));
    // The press alone carries the copy, without a drag. The distance counts from the Ctrl press:
    // 40 pixels further down moves every end point by 40, whatever part of the line was grabbed.
    EXPECT_EQ(copy->Points().Pixels()[0], px(10, 50) + QPoint(0, 40));
    release(at + QPoint(0, 40));
    EXPECT_EQ(tool->DrawType(), TDrawTool::Idle);

    hover(at);
    press(at, Qt::LeftButton, Qt::ControlModifier);
    release(at);
    EXPECT_EQ(tool->DrawType(), TDrawTool::Idle) << "released without Ctrl: the copy stays on the line";
    EXPECT_EQ(tool->Objects().Last()->GetPoint(0)->GetValue(), line->GetPoint(0)->GetValue());
}

TEST_F(DrawToolTest, CWithAFanSelectedAddsALineAlongItsBase)
{
    tool->SetDrawType(FiboFan);
    stroke(px(10, 10), px(40, 60));
    tool->SetDrawType(TDrawTool::Idle);
    TDrawComponent *fan = tool->GetObject(0);
    paint();
    tool->Selection().Select(fan, false);
    int key = Qt::Key_C;
    tool->KeyDown(key, {});
    ASSERT_EQ(tool->ObjectCount(), 2);
    TDrawComponent *copy = tool->GetObject(1);
    // typeid compares the exact class, so a copy made as another fan, or as a class derived from
    // TLine, would fail here.
    EXPECT_EQ(typeid(*copy), typeid(TLine));
    EXPECT_EQ(copy->GetPoint(1)->GetValue(), fan->GetPoint(1)->GetValue());
    // The new line is left in the same state as a copy made with Ctrl, waiting for the press that
    // places it.
    EXPECT_EQ(tool->DrawType(), TDrawTool::CopyPlacing);
}

TEST_F(DrawToolTest, DeleteTakesASnapshotAndDeletesTheSelection)
{
    TDrawComponent *line = drawLine({10, 50}, {90, 50});
    const int before = changes->count();
    int key = Qt::Key_Delete;
    // Nothing is selected yet. The key still takes a snapshot but leaves the line alone.
    tool->KeyDown(key, {});
    EXPECT_EQ(changes->count(), before + 1);
    EXPECT_EQ(tool->ObjectCount(), 1);
    hover(px(50, 50));
    press(px(50, 50));
    release(px(50, 50));
    ASSERT_TRUE(line->Selected);
    tool->KeyDown(key, {});
    EXPECT_EQ(tool->ObjectCount(), 0);
    EXPECT_EQ(tool->Grips().Count(), 0);
    // The click before made the line the hit object, so deleting it has to clear that pointer too.
    EXPECT_EQ(tool->HitObject(), nullptr);
}

// An extension needs three points. The drag sets A and B and creates the drawing, which opens the
// second phase; there C follows the mouse with no button held, until a press fixes it and closes
// the phase. Clicks without a drag create nothing and must not open the phase.
TEST_F(DrawToolTest, AnExtensionTakesASwingAndThenAThirdPress)
{
    tool->SetDrawType(FiboExt);
    press(px(50, 50));
    release(px(50, 50));
    EXPECT_EQ(tool->ObjectCount(), 0);
    EXPECT_FALSE(tool->SecondPhase());
    press(px(50, 50));
    release(px(50, 50));
    EXPECT_EQ(tool->ObjectCount(), 0) << "a second press without the first drag creates nothing";

    stroke(px(10, 80), px(30, 40));
    ASSERT_EQ(tool->ObjectCount(), 1);
    EXPECT_TRUE(tool->SecondPhase());
    hover(px(60, 60));
    TDrawComponent *ext = tool->GetObject(0);
    EXPECT_EQ(ext->GetPoint(2)->GetValue(), value(px(60, 60))) << "C follows the mouse";
    press(px(60, 60));
    release(px(60, 60));
    EXPECT_EQ(tool->ObjectCount(), 1);
    EXPECT_FALSE(tool->SecondPhase());
    EXPECT_EQ(ext->GetPoint(2)->GetValue(), value(px(60, 60)));
}

TEST_F(DrawToolTest, DeletingEverythingEndsAPendingExtension)
{
    tool->SetDrawType(FiboExt);
    stroke(px(10, 80), px(30, 40));
    ASSERT_TRUE(tool->SecondPhase());
    tool->DeleteAll();
    // A phase left open would wait for the third point of a drawing that no longer exists.
    EXPECT_FALSE(tool->SecondPhase());
    EXPECT_EQ(tool->DrawType(), FiboExt) << "the tool keeps drawing extensions";

    stroke(px(20, 70), px(40, 30));
    ASSERT_EQ(tool->ObjectCount(), 1) << "the next press starts a new extension";
    EXPECT_TRUE(tool->SecondPhase());
    hover(px(60, 60));
    EXPECT_EQ(tool->GetObject(0)->GetPoint(2)->GetValue(), value(px(60, 60)));
}

TEST_F(DrawToolTest, CtrlHeldOnAChannelGripKeepsTheLevel)
{
    tool->SetDrawType(HorizParallel);
    stroke(px(20, 30), px(70, 60));
    tool->SetDrawType(TDrawTool::Idle);
    TDrawComponent *channel = tool->GetObject(0);
    paint();
    tool->Selection().Select(channel, false);
    // Grip 0 sits on the first pixel point of the channel, so hovering there finds it.
    const QPoint corner = channel->Points().Pixels()[0];
    hover(corner);
    ASSERT_NE(tool->HitGrip(), nullptr);
    press(corner);
    EXPECT_EQ(tool->DrawType(), TDrawTool::GripDrag);
    // Ctrl holds the vertical position: of the offset (-20, 30) only the -20 is applied. The same
    // mouse position without Ctrl then gives the full offset, so the corner follows the mouse
    // position itself and not a sum of earlier steps.
    drag(corner + QPoint(-20, 30), Qt::ControlModifier);
    EXPECT_EQ(channel->Points().Pixels()[0], corner + QPoint(-20, 0));
    drag(corner + QPoint(-20, 30));
    EXPECT_EQ(channel->Points().Pixels()[0], corner + QPoint(-20, 30));
    release(corner + QPoint(-20, 30), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(tool->DrawType(), TDrawTool::Idle) << "a grip drag always ends at the release";
}

TEST_F(DrawToolTest, PopupKindByClass)
{
    // The second number selects the kind of popup, and -1 stands for none, as the right-click test
    // below confirms for the vertical channel.
    const std::pair<quint8, int> kinds[] = {
        {Line, 0},     {VertLine, 0},  {HorizLine, 0}, {FiboFan, 0},       {FiboArcs, 0},
        {FiboTime, 0}, {Rectangle, 0}, {Ellipse, 0},   {HorizParallel, 0}, {Fibo, 1},
        {VertFibo, 1}, {FiboExt, 1},   {TextBox, 2},   {Triangle, 3},      {VertParallel, -1}};
    for (const auto &[code, kind] : kinds)
        EXPECT_EQ(TDrawTool::PopupKindOf(make(code, {50, 50})), kind) << int(code);
}

TEST_F(DrawToolTest, RightPressOnADrawingSelectsItAndAsksThePopupFactory)
{
    std::vector<DrawPopupRequest> requests;
    // Returning nullptr gives the tool no widget to show; the test only wants the requests. The
    // list is captured by reference and dies with this test, which is why TearDown unregisters the
    // factory.
    TDrawTool::RegisterPopupFactory([&requests](const DrawPopupRequest &r) -> QWidget * {
        requests.push_back(r);
        return nullptr;
    });
    TDrawComponent *line = drawLine({10, 50}, {90, 50});
    TDrawComponent *fibo = make(Fibo, {20, 20});
    static_cast<TFibo *>(fibo)->DragTo({80, 30});
    TDrawComponent *channel = make(VertParallel, {40, 60});
    static_cast<TVertParallel *>(channel)->DragTo({60, 90});
    paint();
    // The three spots lie on the line, on the starting level of the retracement at y = 20, and on
    // the side of the channel at x = 40.
    for (const QPoint &at : {px(50, 50), px(50, 20), px(40, 75)}) {
        hover(at);
        press(at, Qt::RightButton);
        release(at, Qt::RightButton);
    }
    ASSERT_EQ(requests.size(), 2u) << "the vertical channel opens none";
    EXPECT_EQ(requests[0].object, line);
    EXPECT_EQ(requests[0].kind, 0);
    EXPECT_TRUE(requests[0].parallelButton);
    EXPECT_EQ(requests[1].kind, 1);
    EXPECT_FALSE(requests[1].parallelButton);
    // Getting no popup does not keep the right press from selecting the channel.
    EXPECT_TRUE(channel->Selected);
}

// Right clicks through the chart widget: the context menu pops up unless the press scrolled or an
// axis was clicked.
TEST_F(DrawToolTest, ChartMenuOnARightClickButNotAfterAScrollOrAnAxisClick)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Info Panel"));
    chart->SetGraphPopUpMenu(&menu);
    chart->show();
    // Qt reports a move with no causing button; only the held buttons tell that the right one is
    // still down.
    const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), chart->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::RightButton, held, {});
        QApplication::sendEvent(chart.get(), &e);
    };
    const QPoint at = px(50, 50);
    send(QEvent::MouseButtonPress, at, Qt::RightButton);
    send(QEvent::MouseMove, at + QPoint(30, 20), Qt::RightButton);
    send(QEvent::MouseButtonRelease, at + QPoint(30, 20), Qt::NoButton);
    EXPECT_FALSE(menu.isVisible()) << "scrolled both ways";

    chart->SetAxisClicked(true);
    send(QEvent::MouseButtonPress, at, Qt::RightButton);
    send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_FALSE(menu.isVisible());
    // The axis mark is used up by one click, so the next click at the same place opens the menu.
    EXPECT_FALSE(chart->AxisClicked());

    send(QEvent::MouseButtonPress, at, Qt::RightButton);
    send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

// The chart hands the tool its held buttons: a left drag through the widget draws.
TEST_F(DrawToolTest, TheChartPassesTheHeldButtonsOnMoves)
{
    chart->show();
    tool->SetDrawType(Line);
    chart->SetZoomAllowed(false); // as the chart window does while a drawing state is on
    const QPoint from = px(20, 20), to = px(70, 60);
    const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), chart->mapToGlobal(QPointF(at)), button, held, {});
        QApplication::sendEvent(chart.get(), &e);
    };
    // The third argument is the button that caused the event, the fourth what is held after it: a
    // move has no cause but the left button held, and the release leaves nothing held.
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(tool->ObjectCount(), 1);
    EXPECT_EQ(tool->GetObject(0)->GetPoint(1)->GetValue(), value(to));
}

// Drawing a fan and releasing on the press point frees the fan the tool held as its hit object.
TEST_F(DrawToolTest, AFreedFanIsForgottenBeforeTheNextRightClick)
{
    TDrawTool::RegisterPopupFactory([](const DrawPopupRequest &r) -> QWidget * {
        // A right click with nothing under the mouse must not reach the factory with a null
        // object.
        EXPECT_NE(r.object, nullptr);
        return nullptr;
    });
    tool->SetDrawType(FiboFan);
    press(px(30, 30));
    // Dragging away and back leaves the fan with both ends on the press point, which counts as a
    // click when the button is released.
    drag(px(60, 60));
    drag(px(30, 30));
    EXPECT_NE(tool->HitObject(), nullptr);
    release(px(30, 30));
    EXPECT_EQ(tool->ObjectCount(), 0);
    EXPECT_EQ(tool->HitObject(), nullptr);
    press(px(30, 30), Qt::RightButton);
    release(px(30, 30), Qt::RightButton);
    EXPECT_EQ(tool->Selection().Count(), 0);
}

// A press in a drawing state frees the grips, so the grip found by the last hover must go too.
TEST_F(DrawToolTest, GripsFreedByADrawingPressAreForgotten)
{
    TDrawComponent *line = drawLine({10, 50}, {90, 50});
    tool->Selection().Select(line, false);
    hover(px(10, 50));
    ASSERT_NE(tool->HitGrip(), nullptr);
    tool->SetDrawType(Rectangle);
    press(px(70, 70));
    EXPECT_EQ(tool->HitGrip(), nullptr);
    release(px(70, 70));
    // The press and drag start where the old grip was. A remembered grip could still move the
    // line, so its first point must keep its value.
    press(px(10, 50), Qt::RightButton);
    drag(px(20, 60));
    release(px(20, 60), Qt::RightButton);
    EXPECT_EQ(line->GetPoint(0)->GetValue(), QPointF(10, 50));
}

TEST_F(DrawToolTest, CopiesReadsWritesAndDeletesAll)
{
    drawLine({10, 50}, {90, 50});
    make(TextBox, {30, 30});
    // Another tool of the same chart receives the copies.
    TDrawTool *other = chart->DrawTools().GetTool(3);
    other->CopyFrom(*tool);
    ASSERT_EQ(other->ObjectCount(), 2);
    EXPECT_EQ(other->GetObject(1)->GetPoint(0)->GetValue(), QPointF(30, 30));
    // The selection and the hover give the tool grips and a hit object first, so that DeleteAll
    // has something to forget.
    tool->Selection().Select(tool->GetObject(0), false);
    hover(px(50, 50));
    tool->DeleteAll();
    EXPECT_EQ(tool->ObjectCount(), 0);
    EXPECT_EQ(tool->Grips().Count(), 0);
    EXPECT_EQ(tool->HitObject(), nullptr);
    EXPECT_EQ(tool->HitGrip(), nullptr);
}

} // namespace
