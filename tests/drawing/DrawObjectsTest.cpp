/*
 * Exercises the drawing objects of a chart from creation through dragging, styling, painting and
 * hit testing to XML and back. make() adds an object of the given kind to the shared tool, and the
 * drag methods then move its points in axis values. paint() brings the pixel positions and the
 * cached coordinates up to date, so the tests that probe pixels or check stored coordinates paint
 * first. px() turns axis values into pixels, which lets the expected positions follow the chart's
 * layout.
 */
#include "DrawingFixture.h"
#include "drawing/DrawCodes.h"
#include "platform/XmlDocument.h"

#include <QPainter>
#include <cmath>
#include <map>
#include <typeinfo>

namespace {

using namespace DrawCodes;

// The order matters: objects made in a loop over this list get their index in the tool from it,
// and the XML test relies on TextBox at 12 and FiboExt at 14.
const quint8 AllKinds[] = {Line,      VertLine, HorizLine, HorizParallel, VertParallel,
                           Fibo,      VertFibo, FiboFan,   FiboArcs,      FiboTime,
                           Rectangle, Ellipse,  TextBox,   Triangle,      FiboExt};

using DrawObjectsTest = DrawingFixture;

TEST_F(DrawObjectsTest, ANewDrawingHasItsKindsPointsOnTheStart)
{
    const QPointF start(40, 30);
    // Some counts include derived points: a fan has 2 base points and 3 rays of 2 points each,
    // which makes 8, and time zones have 2 points plus 11 lines of 2, which makes 24.
    const std::map<quint8, int> counts{{Line, 2},         {VertLine, 2},  {HorizLine, 2}, {HorizParallel, 4},
                                       {VertParallel, 4}, {Fibo, 4},      {VertFibo, 4},  {FiboFan, 8},
                                       {FiboArcs, 2},     {FiboTime, 24}, {Rectangle, 4}, {Ellipse, 4},
                                       {TextBox, 4},      {Triangle, 3},  {FiboExt, 3}};
    for (quint8 code : AllKinds) {
        TDrawComponent *object = make(code, start);
        ASSERT_NE(object, nullptr) << int(code);
        EXPECT_EQ(object->DrawType, code);
        EXPECT_EQ(object->Points().Count(), counts.at(code)) << int(code);
        // These two take only x from the start; their y values go to the ends of the left axis at
        // once.
        if (code == VertLine || code == FiboTime) {
            EXPECT_DOUBLE_EQ(object->GetPoint(0)->XValue, 40);
            EXPECT_NEAR(object->GetPoint(0)->YValue, chart->leftAxis()->minimum(), 1.0)
                << "spread to the bottom";
            EXPECT_NEAR(object->GetPoint(1)->YValue, chart->leftAxis()->maximum(), 1.0) << "and to the top";
        } else if (code == HorizLine) {
            EXPECT_DOUBLE_EQ(object->GetPoint(0)->YValue, 30);
            EXPECT_GT(object->GetPoint(0)->XValue, object->GetPoint(1)->XValue) << "0 right, 1 left";
        } else if (code == TextBox) {
            // A new text box has a size in pixels, not in axis values: its opposite corner lies 50
            // pixels right of the start and 15 below it.
            EXPECT_EQ(object->GetPoint(0)->GetValue(), start);
            EXPECT_EQ(px(object->GetPoint(2)->XValue, object->GetPoint(2)->YValue),
                      px(40, 30) + QPoint(50, 15));
        } else {
            for (int i = 0; i < object->Points().Count(); ++i)
                EXPECT_EQ(object->GetPoint(i)->GetValue(), start) << int(code) << " point " << i;
        }
    }
    // States of the tool share the number range with the kinds. Neither they nor an unknown code
    // may create an object, and the count of 15 below shows that nothing was added for them.
    for (quint8 state : {quint8(0), GripDrag, SelectionDrag, CopyPlacing, quint8(19)})
        EXPECT_EQ(make(state, start), nullptr);
    EXPECT_EQ(tool->ObjectCount(), 15);
}

TEST_F(DrawObjectsTest, CreationDragsMoveTheKindsPoints)
{
    const QPointF a(10, 20), v(60, 70);
    auto *line = static_cast<TLine *>(make(Line, a));
    // A drag updates the cached X1 along with the point, so the value can be checked here without
    // a paint.
    line->DragTo(v);
    EXPECT_EQ(line->GetPoint(1)->GetValue(), v);
    EXPECT_DOUBLE_EQ(line->X1, 60);

    // Points 0 and 1 form one level edge at y 20, points 2 and 3 the other at y 70.
    auto *channel = static_cast<THorizParallel *>(make(HorizParallel, a));
    channel->DragTo(v);
    EXPECT_EQ(channel->GetPoint(1)->GetValue(), QPointF(60, 20));
    EXPECT_EQ(channel->GetPoint(2)->GetValue(), QPointF(10, 70));
    EXPECT_EQ(channel->GetPoint(3)->GetValue(), v);
    EXPECT_DOUBLE_EQ(channel->X1, 60);
    EXPECT_DOUBLE_EQ(channel->Y1, 70);

    // The upright channel pairs its points by x: 0 and 1 stand at x 10, and point 2 begins the
    // edge at x 60.
    auto *vertical = static_cast<TVertParallel *>(make(VertParallel, a));
    vertical->DragTo(v);
    EXPECT_EQ(vertical->GetPoint(1)->GetValue(), QPointF(10, 70));
    EXPECT_EQ(vertical->GetPoint(2)->GetValue(), QPointF(60, 20));

    // The corners go round the rectangle, so the dragged corner is point 2 and not point 3 as in
    // the channel.
    auto *rect = static_cast<TRectangle *>(make(Rectangle, a));
    rect->DragTo(v);
    EXPECT_EQ(rect->GetPoint(1)->GetValue(), QPointF(60, 20));
    EXPECT_EQ(rect->GetPoint(2)->GetValue(), v);
    EXPECT_EQ(rect->GetPoint(3)->GetValue(), QPointF(10, 70));
    EXPECT_DOUBLE_EQ(rect->X1, 60);
    EXPECT_DOUBLE_EQ(rect->Y1, 70);

    auto *triangle = static_cast<TTriangle *>(make(Triangle, a));
    triangle->DragTo(v);
    EXPECT_EQ(triangle->GetPoint(1)->GetValue(), v);
    EXPECT_EQ(triangle->GetPoint(2)->GetValue(), QPointF(60, 20)) << "a right angle at point 2";
    EXPECT_DOUBLE_EQ(triangle->Y2, 20);

    // This kind is placed in two steps: DragTo carries points 1 and 2 together, then DragThird
    // moves point 2 alone.
    auto *ext = static_cast<TFiboExt *>(make(FiboExt, a));
    ext->DragTo(v);
    EXPECT_EQ(ext->GetPoint(1)->GetValue(), v);
    EXPECT_EQ(ext->GetPoint(2)->GetValue(), v);
    ext->DragThird({80, 40});
    EXPECT_EQ(ext->GetPoint(1)->GetValue(), v);
    EXPECT_EQ(ext->GetPoint(2)->GetValue(), QPointF(80, 40));
    EXPECT_DOUBLE_EQ(ext->X2, 80);
}

// Every kind with a shape of its own, styled, written and read back into another tool.
TEST_F(DrawObjectsTest, EveryKindRoundTripsThroughXml)
{
    // Each kind gets styles that differ from the defaults, so an attribute lost on the way shows
    // up as a default value in the copy.
    for (quint8 code : AllKinds) {
        TDrawComponent *object = make(code, {20, 30});
        if (auto *line = dynamic_cast<TLine *>(object);
            line && code != VertLine && code != HorizLine && code != FiboTime)
            line->DragTo({70, 80});
        else if (auto *h = dynamic_cast<THorizParallel *>(object))
            h->DragTo({70, 80});
        else if (auto *v = dynamic_cast<TVertParallel *>(object))
            v->DragTo({70, 80});
        else if (auto *r = dynamic_cast<TRectangle *>(object))
            r->DragTo({70, 80});
        else if (auto *t = dynamic_cast<TTriangle *>(object))
            t->DragTo({70, 80});
        else if (auto *e = dynamic_cast<TFiboExt *>(object)) {
            // Without the second step points 1 and 2 would coincide, and a mix-up between X1 and
            // X2 would go unseen.
            e->DragTo({70, 80});
            e->DragThird({90, 50});
        }
        object->Pen = DrawPen{0x00FF00, 3, 2};
        object->Font = DrawFont{QStringLiteral("Tahoma"), 9, 0x0000FF, 3};
        object->ValueTypes = 2;
        object->PerCentList = {"38,2", "61,8"};
        object->ID = 5;
        if (auto *box = dynamic_cast<TTextBox *>(object))
            box->Text = QStringLiteral("Árfolyam <b>csúcs</b>");
    }
    paint();
    XmlDocument doc;
    // ToXML adds a child to the node it is given and puts the number in its name, here DrawTool7.
    // FromXML takes that child itself, not its parent.
    tool->ToXML(doc.createDocumentElement(QStringLiteral("DrawTools")), 7);
    const XmlNode written = doc.documentElement().firstChild(QStringLiteral("DrawTool7"));
    ASSERT_EQ(written.childElements().size(), 15);

    TDrawTool *other = chart->DrawTools().GetTool(8);
    // The number in the element's name need not match the reading tool: DrawTool7 loads into tool
    // 8.
    other->FromXML(written);
    ASSERT_EQ(other->ObjectCount(), 15);
    for (int i = 0; i < 15; ++i) {
        const TDrawComponent *a = tool->GetObject(i);
        const TDrawComponent *b = other->GetObject(i);
        // typeid on the dereferenced pointers compares the real classes, so a kind rebuilt as a
        // plain base object would fail.
        EXPECT_EQ(typeid(*a), typeid(*b));
        EXPECT_EQ(b->Pen, a->Pen);
        EXPECT_EQ(b->Font, a->Font);
        EXPECT_EQ(b->ValueTypes, 2);
        EXPECT_EQ(b->PerCentList, a->PerCentList);
        EXPECT_EQ(b->ID, 5);
        EXPECT_EQ(b->TextSide, a->TextSide);
        // Written with 15 significant digits.
        EXPECT_NEAR(b->X0, a->X0, 1e-9);
        EXPECT_NEAR(b->Y1, a->Y1, 1e-9);
        if (a->DrawType == TextBox)
            continue; // its box follows the text at the next paint
        for (int p = 0; p < a->Points().Count(); ++p) {
            if (a->DrawType == FiboFan && p >= 2)
                break; // the rays are rebuilt on paint
            // The time zone lines from point 2 on are likewise derived, from the x of point 0.
            if (a->DrawType == FiboTime && p >= 2)
                break;
            EXPECT_NEAR(b->GetPoint(p)->XValue, a->GetPoint(p)->XValue, 1e-9) << int(a->DrawType) << " " << p;
            EXPECT_NEAR(b->GetPoint(p)->YValue, a->GetPoint(p)->YValue, 1e-9) << int(a->DrawType) << " " << p;
        }
    }
    // The accents and the angle brackets must come back as plain text, so the markup in it may not
    // turn into XML elements.
    EXPECT_EQ(static_cast<const TTextBox *>(other->GetObject(12))->Text, u"Árfolyam <b>csúcs</b>");
    EXPECT_DOUBLE_EQ(other->GetObject(14)->X2, 90);
}

TEST_F(DrawObjectsTest, ElementNamesAndAttributeOrder)
{
    make(Line, {1, 2});
    make(TextBox, {3, 4});
    make(Triangle, {5, 6});
    paint(); // the cached coordinates the element stores follow the points on every paint
    XmlDocument doc;
    tool->ToXML(doc.createDocumentElement(QStringLiteral("root")), 3);
    const XmlNode node = doc.documentElement().firstChild(QStringLiteral("DrawTool3"));
    const QList<XmlNode> children = node.childElements();
    ASSERT_EQ(children.size(), 3);
    // Here the number is the object's position in the tool. In the settings file the same name,
    // DrawObject2, would mean the kind with code 2.
    EXPECT_EQ(children[2].name(), u"DrawObject2");
    QStringList names;
    for (const auto &attribute : children[0].attributes())
        names << attribute.first;
    const QStringList common{"DrawType", "PerCentList", "PenColor",  "PenWidth",   "PenStyle", "FontColor",
                             "FontSize", "FontName",    "FontStyle", "ValueTypes", "TextSide", "ID",
                             "X0",       "Y0",          "X1",        "Y1"};
    // Order counts as well as content, since the lists are compared entry by entry. These 16 names
    // are shared by the kinds, so what a kind adds starts at index 16.
    EXPECT_EQ(names, common);
    EXPECT_EQ(children[0].attribute("PerCentList"), u"23,6 38,2 50,0 61,8 161,8 261,8 423,6");
    // Colours are written in decimal: 16711680 is 0xFF0000.
    EXPECT_EQ(children[0].attribute("PenColor"), u"16711680");
    EXPECT_EQ(children[0].attribute("ValueTypes"), u"1");
    EXPECT_EQ(children[0].attribute("X0"), u"1");
    EXPECT_EQ(children[1].attributes().last().first, u"Text");
    EXPECT_EQ(children[1].attribute("Text"), u"Jobb klikk a szövegen!");
    // The triangle's third point follows the 16 common attributes, X2 at index 16 and Y2 at 17.
    EXPECT_EQ(children[2].attributes().at(16).first, u"X2");
    EXPECT_EQ(children[2].attributes().at(17).first, u"Y2");
}

TEST_F(DrawObjectsTest, OtherPeoplesFilesAreReadSafely)
{
    XmlDocument doc;
    XmlNode root = doc.createDocumentElement(QStringLiteral("DrawTool0"));
    // The element's name plays no part in reading; DrawType alone decides what is built.
    XmlNode odd = root.appendChild(QStringLiteral("Whatever"));
    odd.setAttribute("DrawType", "1");
    // Numbers that overflow or cannot be read become 0, and a decimal comma is accepted: 1E999 and
    // abc give 0, and 7,5 gives 7.5.
    odd.setAttribute("X0", "1E999");
    odd.setAttribute("Y0", "5");
    odd.setAttribute("X1", "abc");
    odd.setAttribute("Y1", "7,5");
    // Styles out of range are pulled to the nearest limit, not refused: width 80 becomes 10, style
    // 9 becomes 4 and font size 0 becomes 1.
    odd.setAttribute("PenWidth", "80");
    odd.setAttribute("PenStyle", "9");
    odd.setAttribute("FontSize", "0");
    // An element with code 16, one with 300, which does not fit a quint8, and one with no DrawType
    // are skipped, and reading goes on behind them. Of the five elements two objects remain.
    root.appendChild(QStringLiteral("DrawObject1")).setAttribute("DrawType", "16");
    root.appendChild(QStringLiteral("DrawObject2")).setAttribute("DrawType", "300");
    root.appendChild(QStringLiteral("DrawObject3"));
    XmlNode defaults = root.appendChild(QStringLiteral("DrawObject4"));
    defaults.setAttribute("DrawType", "6");
    tool->FromXML(root);
    ASSERT_EQ(tool->ObjectCount(), 2);
    const TDrawComponent *line = tool->GetObject(0);
    EXPECT_EQ(line->GetPoint(0)->GetValue(), QPointF(0, 5));
    EXPECT_EQ(line->GetPoint(1)->GetValue(), QPointF(0, 7.5));
    EXPECT_EQ(line->Pen.Width, 10);
    EXPECT_EQ(line->Pen.Style, 4);
    EXPECT_EQ(line->Font.Size, 1);
    // Skipped elements leave no gap, so the fifth element is object 1. It carries nothing but its
    // kind, and the rest comes from the defaults.
    const TDrawComponent *fibo = tool->GetObject(1);
    EXPECT_EQ(fibo->PerCentList.size(), 7);
    EXPECT_EQ(fibo->Pen.Color, 16711680);
    EXPECT_EQ(fibo->ValueTypes, 1);
    EXPECT_EQ(fibo->Font.Name, u"Arial");
    paint(); // nothing of it breaks a paint
}

TEST_F(DrawObjectsTest, SettingsFileDefaultsPerKindAndReload)
{
    DrawingIni ini;
    // The settings are written before make() because a new object reads its kind's section when it
    // is created. The double blank stands for an empty level between the two.
    ini.ini().writeString("DrawObject6", "PerCentList", "50,0  100,0");
    ini.ini().writeInteger("DrawObject6", "PenColor", 255);
    ini.ini().writeInteger("DrawObject6", "PenWidth", 3);
    ini.ini().writeInteger("DrawObject6", "ValueTypes", 3);
    ini.ini().writeInteger("DrawObject7", "TextSide", 3);
    ini.ini().writeInteger("DrawObject7", "PenStyle", 2);
    TDrawComponent *fibo = make(Fibo, {10, 10});
    EXPECT_EQ(fibo->PerCentList, QStringList({"50,0", "", "100,0"}));
    EXPECT_EQ(fibo->Pen.Color, 255);
    EXPECT_EQ(fibo->Pen.Width, 3);
    EXPECT_EQ(fibo->ValueTypes, 3);
    TDrawComponent *vertical = make(VertFibo, {10, 10});
    EXPECT_EQ(vertical->TextSide, 2) << "the kind's own side wins at creation";
    EXPECT_EQ(vertical->Pen.Style, 2);
    // Nothing is stored for this kind yet, so it gets the built-in width of 1 and not the 3 of
    // kind 6.
    TDrawComponent *line = make(Line, {10, 10});
    EXPECT_EQ(line->Pen.Width, 1);

    ini.ini().writeInteger("DrawObject1", "PenWidth", 4);
    ini.ini().writeInteger("DrawObject7", "PenStyle", 1);
    // 3 differs from the 2 this kind takes at creation, so a reload that put the kind's own side
    // back would be noticed.
    vertical->TextSide = 3;
    // A reload reaches objects that already exist: both the line and the vertical Fibonacci take
    // the new pen values.
    tool->ReloadDefaults();
    EXPECT_EQ(line->Pen.Width, 4);
    EXPECT_EQ(vertical->Pen.Style, 1);
    EXPECT_EQ(vertical->TextSide, 3) << "a reload leaves a side the kind sets alone";
}

TEST_F(DrawObjectsTest, CopyTakesStylesAlwaysAndPointsOnlyWithTheSameCount)
{
    TDrawComponent *line = make(Line, {10, 20});
    static_cast<TLine *>(line)->DragTo({30, 40});
    line->Pen = DrawPen{0x123456, 2, 3};
    line->ValueTypes = 3;
    TDrawComponent *rect = make(Rectangle, {50, 50});
    // The line has 2 points and the rectangle 4, so only the styles cross over and the corners
    // stay at (50, 50).
    rect->CopyFrom(*line);
    EXPECT_EQ(rect->Pen, line->Pen);
    EXPECT_EQ(rect->ValueTypes, 3);
    EXPECT_EQ(rect->GetPoint(1)->GetValue(), QPointF(50, 50));
    TDrawComponent *other = make(Line, {0, 0});
    // With 2 points on both sides the positions are copied too.
    other->CopyFrom(*line);
    EXPECT_EQ(other->GetPoint(1)->GetValue(), QPointF(30, 40));
}

TEST(PercentList, TextForm)
{
    // Single blanks separate the levels, so two in a row hold an empty level between them.
    EXPECT_EQ(TextToPercentList("23,6  50,0"), QStringList({"23,6", "", "50,0"}));
    EXPECT_EQ(PercentListToText({"23,6", "50,0"}), u"23,6 50,0");
    EXPECT_EQ(TextToPercentList(PercentListToText(TextToPercentList(DefaultPercentText))).size(), 7);
}

TEST_F(DrawObjectsTest, LinesAcrossThePlotAndTimeZonesSpanTheAxis)
{
    TDrawComponent *vertical = make(VertLine, {30, 50});
    // The ends are put close together, at 40 and 41, so the full span seen after the paint can
    // only come from the paint itself.
    vertical->GetPoint(0)->YValue = 40;
    vertical->GetPoint(1)->YValue = 41;
    // The x of 20.4 is rounded to 20 before the steps are added, so the zones start from a whole
    // position.
    TDrawComponent *zones = make(FiboTime, {20.4, 50});
    TDrawComponent *horizontal = make(HorizLine, {30, 50});
    paint();
    const SurfaceAxis left = chart->LeftAxisSpan(), bottom = chart->BottomAxisSpan();
    // Pixel y grows downward, so point 0, the lower end, sits on the axis's endPixel and point 1
    // on its startPixel.
    EXPECT_EQ(vertical->Points().Pixels()[0].y(), left.endPixel);
    EXPECT_EQ(vertical->Points().Pixels()[1].y(), left.startPixel);
    EXPECT_EQ(horizontal->Points().Pixels()[0].x(), bottom.endPixel);
    EXPECT_EQ(horizontal->Points().Pixels()[1].x(), bottom.startPixel);
    const int steps[] = {8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987};
    // Line k uses points 2 + 2k and 3 + 2k: for k = 0 these are points 2 and 3 at x 28, for k = 10
    // points 22 and 23 at x 1007.
    for (int k = 0; k < 11; ++k) {
        EXPECT_DOUBLE_EQ(zones->GetPoint(2 + 2 * k)->XValue, 20 + steps[k]);
        EXPECT_DOUBLE_EQ(zones->GetPoint(3 + 2 * k)->XValue, 20 + steps[k]);
        EXPECT_DOUBLE_EQ(zones->GetPoint(2 + 2 * k)->YValue, zones->GetPoint(0)->YValue);
        EXPECT_DOUBLE_EQ(zones->GetPoint(3 + 2 * k)->YValue, zones->GetPoint(1)->YValue);
    }
}

TEST_F(DrawObjectsTest, FanRaysPassThroughTheLevelsOfTheBaseLine)
{
    auto *fan = static_cast<TFiboFan *>(make(FiboFan, {10, 80}));
    fan->DragTo({30, 40});
    // The rays are computed from the two base points alone, so this direct call needs no paint.
    fan->UpdateRays();
    const double levels[] = {0.618, 0.5, 0.382};
    for (int k = 0; k < 3; ++k) {
        // Rays end at the odd points 3, 5 and 7 and start at the even ones, on point 0. For level
        // 0.5 the ray passes (30, 60), which gives a slope of -20 / 20 = -1.
        const QPointF end = fan->GetPoint(3 + 2 * k)->GetValue();
        // The ray from (10, 80) through (30, 80 - level x 40).
        const double slope = (-levels[k] * 40) / 20;
        EXPECT_NEAR((end.y() - 80) / (end.x() - 10), slope, 1e-9);
        EXPECT_GT(end.x(), 100) << "far past the plot";
        EXPECT_EQ(fan->GetPoint(2 + 2 * k)->GetValue(), QPointF(10, 80));
    }
    // An upright base line has no finite slope, so its rays must run straight along x 50.
    auto *upright = static_cast<TFiboFan *>(make(FiboFan, {50, 50}));
    upright->DragTo({50, 70});
    upright->UpdateRays();
    for (int p : {3, 5, 7})
        EXPECT_DOUBLE_EQ(upright->GetPoint(p)->XValue, 50);
    auto *dot = static_cast<TFiboFan *>(make(FiboFan, {50, 50}));
    // A recognisable value is planted in a ray's end to show that UpdateRays leaves it untouched.
    dot->GetPoint(3)->SetValue({1, 2});
    dot->UpdateRays();
    EXPECT_EQ(dot->GetPoint(3)->GetValue(), QPointF(1, 2)) << "both points on one spot keep the rays";
}

TEST_F(DrawObjectsTest, HitRegionsOfLinesArcsExtensionsEllipsesAndTextBoxes)
{
    auto *line = static_cast<TLine *>(make(Line, {10, 10}));
    line->DragTo({40, 10});
    auto *arcs = static_cast<TFiboArcs *>(make(FiboArcs, {50, 20}));
    arcs->DragTo({50, 60}); // centre above the start: the arcs open downward
    // The first two points differ by 10 in y, and the third lies at 70, so the 0 % line is at 70
    // and the 100 % line at 60.
    auto *ext = static_cast<TFiboExt *>(make(FiboExt, {10, 90}));
    ext->DragTo({20, 80});
    ext->DragThird({30, 70});
    auto *ellipse = static_cast<TEllipse *>(make(Ellipse, {60, 80}));
    ellipse->DragTo({90, 60});
    TDrawComponent *box = make(TextBox, {70, 40});
    // This line is never dragged, so both its points share one pixel and it has no band.
    TDrawComponent *dot = make(Line, {5, 5});
    // Hit tests work on pixel positions, so all objects are painted once before the first probe.
    paint();

    EXPECT_TRUE(line->HitTest(px(25, 10) + QPoint(0, 1)));
    EXPECT_FALSE(line->HitTest(px(25, 10) + QPoint(0, 4)));
    EXPECT_FALSE(dot->HitTest(px(5, 5))) << "all points on one spot cannot be hit";

    // Point 1 is the centre of the arcs and the distance to point 0 is the full radius; level 0.5
    // lies at half of it.
    const QPoint c = arcs->Points().Pixels()[1];
    const int radius = int(std::lround(PointDistance(arcs->Points().Pixels()[0], c)));
    const int r = int(std::lround(radius * 0.5));
    EXPECT_TRUE(arcs->HitTestArc(c + QPoint(0, r), 0.5)) << "the lower half, toward point 0";
    EXPECT_FALSE(arcs->HitTestArc(c - QPoint(0, r), 0.5));
    // A quarter of the radius falls inside the arc, which shows that only the curve answers and
    // not the area it encloses.
    EXPECT_FALSE(arcs->HitTestArc(c + QPoint(0, r / 2), 0.5));

    const QPoint c3 = ext->Points().Pixels()[2];
    // The extension lines reach to the right of the third point, so the probes are taken 40 pixels
    // along them.
    EXPECT_TRUE(ext->HitTestExtension(c3 + QPoint(40, 0))) << "the 0 % line";
    EXPECT_TRUE(ext->HitTestExtension(QPoint(c3.x() + 40, px(0, 60).y()))) << "the 100 % line";
    // A y of 65 lies halfway between the two lines and does not answer.
    EXPECT_FALSE(ext->HitTestExtension(QPoint(c3.x() + 40, px(0, 65).y())));
    EXPECT_FALSE(ext->HitTest(c3 + QPoint(40, 0))) << "the plain bands miss the extension lines";

    const std::vector<QPoint> &e = ellipse->Points().Pixels();
    // Points 0 and 2 are opposite corners, and normalized() makes the box independent of the
    // direction of the drag.
    const QRect ebox = QRect(e[0], e[2]).normalized();
    EXPECT_TRUE(ellipse->HitTest(QPoint(ebox.center().x(), ebox.top())));
    // An ellipse answers on its outline only, unlike the text box below.
    EXPECT_FALSE(ellipse->HitTest(ebox.center()));

    const std::vector<QPoint> &b = box->Points().Pixels();
    EXPECT_TRUE(box->HitTest((b[0] + b[2]) / 2)) << "the text box answers inside its box";
}

TEST_F(DrawObjectsTest, AnEllipseWithAllItsPointsOnOneSpotCannotBeHit)
{
    // Only a file holds one: the tool deletes an ellipse that was not dragged open.
    XmlDocument doc;
    XmlNode root = doc.createDocumentElement(QStringLiteral("DrawTool7"));
    XmlNode element = root.appendChild(QStringLiteral("DrawObject0"));
    // All four coordinates are equal, which gives a box without width or height.
    for (const char *name : {"X0", "Y0", "X1", "Y1"})
        element.setAttribute(name, "50");
    element.setAttribute("DrawType", "12");
    tool->FromXML(root);
    ASSERT_EQ(tool->ObjectCount(), 1);
    paint();
    const QPoint spot = px(50, 50);
    // The 9 by 9 pixels around the spot are all probed, so a small ring left around the empty box
    // would be found on any side.
    for (int dx = -4; dx <= 4; ++dx) {
        for (int dy = -4; dy <= 4; ++dy)
            EXPECT_FALSE(tool->GetObject(0)->HitTest(spot + QPoint(dx, dy))) << dx << ' ' << dy;
    }
}

TEST_F(DrawObjectsTest, PointsMovedWhileTheToolIsIdleKeepTheirValues)
{
    TDrawComponent *line = make(Line, {10, 10});
    // Move takes a shift in pixels; while the tool is idle it must not write back into the axis
    // values.
    line->Move(30, 30);
    EXPECT_EQ(line->GetPoint(0)->GetValue(), QPointF(10, 10));
    tool->SetDrawType(TDrawTool::SelectionDrag);
    line->Move(30, 0);
    // The expected shift is that of the second call alone, so nothing of the idle move may linger
    // in the pixels.
    EXPECT_EQ(line->Points().Pixels()[0], px(10, 10) + QPoint(30, 0));
    tool->SetDrawType(TDrawTool::Idle);
}

TEST_F(DrawObjectsTest, EveryKindPaintsInsideThePlot)
{
    // The chart without drawings is kept for comparison, so no colour of the chart has to be
    // known.
    const QImage empty = paint();
    for (quint8 code : AllKinds) {
        TDrawComponent *object = make(code, {20.0 + code * 3, 30});
        // Alternating widths of 1 and 3 take both ways of drawing a pen, the plain one below two
        // pixels and the smooth one from two on.
        object->Pen.Width = code % 2 ? 1 : 3;
        if (auto *line = dynamic_cast<TLine *>(object))
            line->DragTo({60.0 + code, 70});
        else if (auto *h = dynamic_cast<THorizParallel *>(object))
            h->DragTo({60, 70});
        else if (auto *v = dynamic_cast<TVertParallel *>(object))
            v->DragTo({60, 70});
        else if (auto *r = dynamic_cast<TRectangle *>(object))
            r->DragTo({60, 70});
        else if (auto *t = dynamic_cast<TTriangle *>(object))
            t->DragTo({60, 70});
        else if (auto *e = dynamic_cast<TFiboExt *>(object)) {
            e->DragTo({60, 70});
            e->DragThird({70, 50});
        }
    }
    const QImage drawn = paint();
    EXPECT_NE(drawn, empty);
    // The margins stay clean: the drawings are cut at the plot.
    const QRect plot = chart->plotRect();
    // One probe lies right of the plot and one below it. Both must show what the chart showed
    // before anything was drawn.
    for (const QPoint &margin :
         {QPoint(plot.right() + 6, plot.center().y()), QPoint(plot.center().x(), plot.bottom() + 3)})
        EXPECT_EQ(drawn.pixel(margin), empty.pixel(margin));
}

} // namespace

// A vertical Fibonacci's labels end at their line's x and stand just above the bottom (TextSide 2) or
// the top (3) of the channel; other sides show none.
TEST_F(DrawObjectsTest, VerticalFibonacciLabelsStandAtTheChosenEnd)
{
    auto *fibo = static_cast<TVertFibo *>(make(VertFibo, {10, 20}));
    fibo->DragTo({60, 70});
    fibo->ValueTypes = 1;
    fibo->PerCentList = {QStringLiteral("50,0")};
    paint();
    const int bottom = px(0, 20).y(), top = px(0, 70).y();
    // Pixel y must be larger at the bottom, or the two cases below would not tell the ends apart.
    ASSERT_GT(bottom, top);
    for (const auto &[side, y] : {std::pair{2, bottom}, std::pair{3, top}}) {
        fibo->TextSide = side;
        const QList<std::pair<QPoint, QString>> labels = fibo->Labels();
        // The two border lines always have labels, and the single level adds the third.
        ASSERT_EQ(labels.size(), 3) << side;
        // Dragged from the left: 100 % on the first x, 0 % on the second.
        EXPECT_EQ(labels[0].second, QStringLiteral("100,0"));
        EXPECT_EQ(labels[0].first.x(), px(10, 0).x());
        EXPECT_EQ(labels[1].second, QStringLiteral("0,0"));
        EXPECT_EQ(labels[1].first.x(), px(60, 0).x());
        EXPECT_EQ(labels[2].second, QStringLiteral("50,0"));
        // Half way between x 10 and 60 is 35; one pixel is allowed for rounding.
        EXPECT_NEAR(labels[2].first.x(), px(35, 0).x(), 1);
        for (const auto &[pixel, text] : labels) {
            EXPECT_EQ(pixel.y(), y) << side;
            const QRect box = fibo->LabelRect(text, pixel);
            // QRect::right() is the last column inside the box, so one is added to reach the
            // line's x.
            EXPECT_EQ(box.right() + 1, pixel.x()) << side;
            EXPECT_EQ(box.bottom(), y - 2) << side;
        }
        // The painted text lies in that box: some of its pixels take the font's blue.
        const QImage image = paint();
        // The 50 % label is the one examined, and its box has to be computed for the side just
        // painted.
        const QRect box = fibo->LabelRect(labels[2].second, labels[2].first);
        int blue = 0;
        for (int py = box.top(); py <= box.bottom(); ++py)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = image.pixelColor(x, py);
                // The default font colour 0xFF0000 has its high byte in blue. The limits are loose
                // because smoothed edges blend with the background, and more than five such pixels
                // are enough.
                blue += c.blue() > 150 && c.red() < 100 && c.green() < 100 ? 1 : 0;
            }
        EXPECT_GT(blue, 5) << side;
    }
    // Any side other than 2 and 3 gives an empty list, not labels at a default place.
    for (int side : {0, 1, 4}) {
        fibo->TextSide = quint8(side);
        EXPECT_TRUE(fibo->Labels().isEmpty()) << side;
    }
}
