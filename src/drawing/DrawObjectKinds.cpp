/*
 * Implements the drawing kinds a user can put on a chart: how each is shaped by a drag, painted,
 * hit, copied and stored as XML. Points hold chart values, and pixels are derived from them by
 * RefreshPixels, so a change of values has to be followed by a refresh before pixels are read. The
 * Fibonacci kinds turn their points into a FiboPlan of levels and labels, which Draw then strokes.
 * CreateDrawKind makes the object for a kind code.
 */
#include "drawing/DrawObjectKinds.h"

#include "core/XmlAttr.h"
#include "drawing/DrawCodes.h"
#include "drawing/DrawGeometry.h"
#include "drawing/DrawTool.h"
#include "drawing/DrawingSurface.h"
#include "platform/Rounding.h"

#include <QFontMetricsF>
#include <QPainter>
#include <array>
#include <cmath>

namespace {

constexpr int DotStyle = 2;
// Rays and arcs of the fan and the arcs, in the order of their points.
constexpr std::array<double, 3> FanLevels{0.618, 0.5, 0.382};
constexpr std::array<double, 3> ArcLevels{0.382, 0.5, 0.618};
// The extension's level lines are left out with a wide pen once C lies this far right.
constexpr int ExtensionPixelLimit = 10000;

int roundInt(double value)
{
    return int(roundHalfEven(value));
}

// A missing attribute counts as 0, and so does a stored NaN or infinity, which would otherwise
// spread into the pixel conversion.
double finiteAttr(const XmlNode &node, const QString &name)
{
    const double v = GetAttrFloat(node, name, 0.0);
    return std::isfinite(v) ? v : 0.0;
}

// Changes one coordinate and leaves the other, for points that share a side with a dragged corner.
// The pixels are stale until RefreshPixels runs.
void setX(TDrawPoint *point, double x)
{
    point->XValue = x;
}

void setY(TDrawPoint *point, double y)
{
    point->YValue = y;
}

// An axis whose start and end pixel coincide has no length yet, so its pixels cannot be turned
// into a range of values.
bool axisLaidOut(const SurfaceAxis &axis)
{
    return axis.endPixel != axis.startPixel;
}

} // namespace

// ---- TLine and the lines across the plot

void TLine::DragTo(QPointF value)
{
    // Point 0 is the fixed end; the drag moves point 1 only.
    GetPoint(1)->SetValue(value);
    RefreshPixels();
}

void TLine::Draw(QPainter &painter)
{
    DrawSegments(painter);
}

void TLine::FromXML(const XmlNode &node)
{
    TDrawComponent::FromXML(node);
    // The base call goes first, because the end points are taken from the coordinate fields it
    // leaves behind.
    GetPoint(0)->SetValue({X0, Y0});
    GetPoint(1)->SetValue({X1, Y1});
}

// Stretches the line over the current axis range by rewriting the values of its points: a
// horizontal line gets new X values and keeps its Y, the others get new Y values and keep their X.
// Without a chart, with fewer than two points or with an axis not laid out, the points stay as
// they are.
void TLine::SpreadOverAxis()
{
    const DrawingSurface *chart = Chart();
    if (!chart || Points().Count() < 2)
        return;
    if (DrawType == DrawCodes::HorizLine) {
        const SurfaceAxis x = chart->BottomAxisSpan();
        if (!axisLaidOut(x))
            return;
        setX(GetPoint(0), chart->PixelToX(x.endPixel));
        setX(GetPoint(1), chart->PixelToX(x.startPixel));
    } else {
        const SurfaceAxis y = chart->LeftAxisSpan();
        if (!axisLaidOut(y))
            return;
        setY(GetPoint(0), chart->PixelToY(y.endPixel));
        setY(GetPoint(1), chart->PixelToY(y.startPixel));
    }
    // The time zones follow the Fibonacci numbers from 8 on. With a = 5 and b = 3 the pairs of
    // points land 8, 13, 21 and so on bars after the first line. A first line at bar 10.4 counts
    // as 10, giving 18, 23 and 31.
    if (DrawType == DrawCodes::FiboTime) {
        const double first = double(roundHalfEven(GetPoint(0)->XValue));
        int a = 5, b = 3;
        // Points go in pairs, one pair to a line; testing i + 1 keeps an odd last point from
        // reaching past the end.
        for (int i = 2; i + 1 < Points().Count(); i += 2) {
            const int c = a + b;
            b = a;
            a = c;
            GetPoint(i)->SetValue({first + c, GetPoint(0)->YValue});
            GetPoint(i + 1)->SetValue({first + c, GetPoint(1)->YValue});
        }
    }
    RefreshPixels();
}

void TLine::DrawAxisLines(QPainter &painter)
{
    // Done at each drawing, so the lines still span the plot after the axes were scrolled or
    // zoomed.
    SpreadOverAxis();
    DrawSegments(painter);
}

void TVertLine::Draw(QPainter &painter)
{
    DrawAxisLines(painter);
}

void THorizLine::Draw(QPainter &painter)
{
    DrawAxisLines(painter);
}

void TFiboTime::Draw(QPainter &painter)
{
    DrawAxisLines(painter);
}

// ---- Channels and the Fibonacci figures on them

void THorizParallel::DragTo(QPointF value)
{
    // Point 3 lies opposite the fixed point 0. Point 1 takes its X and point 2 its Y, so 0-1 and
    // 2-3 stay level. With point 0 at (2,10), a drag to (8,4) puts point 1 at (8,10) and point 2
    // at (2,4), given that both started at point 0.
    GetPoint(3)->SetValue(value);
    setY(GetPoint(2), value.y());
    setX(GetPoint(1), value.x());
    RefreshPixels();
}

void THorizParallel::Draw(QPainter &painter)
{
    DrawSegments(painter);
}

void THorizParallel::FromXML(const XmlNode &node)
{
    TDrawComponent::FromXML(node);
    GetPoint(0)->SetValue({X0, Y0});
    GetPoint(3)->SetValue({X1, Y1});
    // Only the coordinates shared with point 3 are set here; Y of point 1 and X of point 2 are
    // left untouched.
    setX(GetPoint(1), X1);
    setY(GetPoint(2), Y1);
}

int THorizParallel::CacheSlot(int index) const
{
    // Slots 0 and 1 belong to the two corners that FromXML sets in full; -1 marks the points
    // derived from them.
    return index == 0 ? 0 : index == 3 ? 1 : -1;
}

void TVertParallel::DragTo(QPointF value)
{
    // The mirror of THorizParallel: here point 1 follows in Y and point 2 in X, so 0-1 and 2-3 are
    // the upright sides.
    GetPoint(3)->SetValue(value);
    setY(GetPoint(1), value.y());
    setX(GetPoint(2), value.x());
    RefreshPixels();
}

void TVertParallel::Draw(QPainter &painter)
{
    DrawSegments(painter);
}

void TVertParallel::FromXML(const XmlNode &node)
{
    TDrawComponent::FromXML(node);
    GetPoint(0)->SetValue({X0, Y0});
    GetPoint(3)->SetValue({X1, Y1});
    setY(GetPoint(1), Y1);
    setX(GetPoint(2), X1);
}

int TVertParallel::CacheSlot(int index) const
{
    return index == 0 ? 0 : index == 3 ? 1 : -1;
}

// Point 1 left of point 0 means the figure was drawn leftwards; the two end values then change
// places and the flag is set. With Y values 10 at point 0 and 4 at point 2, Retracement gets 4, 10
// normally and 10, 4 when reversed. The direction is read from the pixels, so they must be up to
// date.
FiboPlan TFibo::Plan() const
{
    const std::vector<QPoint> &p = Points().Pixels();
    const bool reversed = p.size() >= 2 && p[1].x() < p[0].x();
    const double y0 = GetPoint(0)->YValue, y2 = GetPoint(2)->YValue;
    return reversed ? FiboLevels::Retracement(y0, y2, true, ValueTypes, PerCentList)
                    : FiboLevels::Retracement(y2, y0, false, ValueTypes, PerCentList);
}

void TFibo::Draw(QPainter &painter)
{
    // Comes before the pixel reads below and before Plan, which uses the pixels too.
    DrawSegments(painter);
    const int a = Points().Pixels()[0].x(), b = Points().Pixels()[1].x();
    const FiboPlan plan = Plan();
    // The right-hand end, whichever way the figure was drawn; the levels' labels go there as well.
    const int labelX = b < a ? a : b;
    DrawLabel(painter, plan.Hundred.Text, {labelX, YToPixel(plan.Hundred.Value)});
    DrawLabel(painter, plan.Zero.Text, {labelX, YToPixel(plan.Zero.Value)});
    const PenPath dotted = DrawStyle::PenPathFor(Pen, DotStyle);
    for (const FiboMark &level : plan.Levels) {
        const int y = YToPixel(level.Value);
        StrokeLine(painter, QLineF(a, y, b, y), dotted);
        DrawLabel(painter, level.Text, {std::max(a, b), y});
    }
}

TVertFibo::TVertFibo(TDrawTool *tool) : TVertParallel(tool)
{
    // Labels returns nothing for a side other than 2 or 3, so the general default of 0 would leave
    // this kind without labels.
    TextSide = 2;
}

// The end values come from the pixels and not from the stored XValue, so they match the sides as
// drawn. The upper of points 0 and 1 decides the order: with point 0 above point 1, its X is
// passed first. Empty until there are a chart and four pixels.
FiboPlan TVertFibo::Plan() const
{
    const std::vector<QPoint> &p = Points().Pixels();
    const DrawingSurface *chart = Chart();
    if (p.size() < 4 || !chart)
        return {};
    const double at0 = chart->PixelToX(p[0].x()), at2 = chart->PixelToX(p[2].x());
    const bool zeroFirst = p[0].y() < p[1].y();
    return FiboLevels::Vertical(zeroFirst ? at0 : at2, zeroFirst ? at2 : at0, ValueTypes, PerCentList,
                                [this](double x) { return SeriesLabelAt(*this, x); });
}

// The order is fixed: hundred, zero, then the levels as in the plan. Draw counts on it, taking
// label i + 2 for level i.
QList<std::pair<QPoint, QString>> TVertFibo::Labels(const FiboPlan &plan) const
{
    if (TextSide != 2 && TextSide != 3)
        return {};
    const int p = Points().Pixels()[0].y(), q = Points().Pixels()[1].y();
    // Pixel y grows downwards, so side 2 takes the lower end of the lines on screen and side 3 the
    // upper.
    const int y = TextSide == 2 ? std::max(p, q) : std::min(p, q);
    QList<std::pair<QPoint, QString>> labels;
    for (const FiboMark &mark : {plan.Hundred, plan.Zero})
        labels.append({{XToPixel(mark.Value), y}, mark.Text});
    for (const FiboMark &level : plan.Levels)
        labels.append({{XToPixel(level.Value), y}, level.Text});
    return labels;
}

void TVertFibo::Draw(QPainter &painter)
{
    TVertParallel::Draw(painter);
    const int p = Points().Pixels()[0].y(), q = Points().Pixels()[1].y();
    const FiboPlan plan = Plan();
    const PenPath dotted = DrawStyle::PenPathFor(Pen, DotStyle);
    // The ends' labels first, then each level's line with its label.
    const QList<std::pair<QPoint, QString>> labels = Labels(plan);
    // The list may be empty when no side is chosen; the level lines are still drawn then, without
    // text.
    for (qsizetype i = 0; i < std::min<qsizetype>(2, labels.size()); ++i)
        DrawLabel(painter, labels[i].second, labels[i].first);
    for (qsizetype i = 0; i < plan.Levels.size(); ++i) {
        const int x = XToPixel(plan.Levels[i].Value);
        StrokeLine(painter, QLineF(x, p, x, q), dotted);
        if (i + 2 < labels.size())
            DrawLabel(painter, labels[i + 2].second, labels[i + 2].first);
    }
}

// ---- Fan and arcs

void TFiboFan::UpdateRays()
{
    const DrawingSurface *chart = Chart();
    if (!chart)
        return;
    const double x0 = GetPoint(0)->XValue, y0 = GetPoint(0)->YValue;
    const double dx = GetPoint(1)->XValue - x0;
    const double dy = y0 - GetPoint(1)->YValue;
    // With both points on one spot there is no direction, and d would be 0 in the division below.
    if (dx == 0 && dy == 0)
        return;
    const SurfaceAxis left = chart->LeftAxisSpan(), bottom = chart->BottomAxisSpan();
    // Twice the distance to the farthest axis limit. One component of a ray is at least reach /
    // sqrt(2), about 1.41 times that distance, so the end falls outside the axis ranges whatever
    // the slope.
    const double reach = 2 * std::max({std::abs(y0 - left.maximum), std::abs(y0 - left.minimum),
                                       std::abs(x0 - bottom.maximum), std::abs(x0 - bottom.minimum)});
    for (size_t i = 0; i < FanLevels.size(); ++i) {
        const double level = FanLevels[i];
        const double d = std::sqrt(dx * dx + (level * dy) * (level * dy));
        GetPoint(int(3 + 2 * i))->SetValue({x0 + dx * reach / d, y0 - level * dy * reach / d});
    }
}

void TFiboFan::Draw(QPainter &painter)
{
    // The rays are set as chart values, so this must precede the refresh that turns them into
    // pixels.
    UpdateRays();
    RefreshPixels();
    const std::vector<QPoint> &p = Points().Pixels();
    const TDrawTool *tool = Tool();
    const bool baseLine =
        Selected || (tool && tool->DrawType() == DrawCodes::FiboFan && tool->HitObject() == this);
    const PenPath path = DrawStyle::PenPathFor(Pen);
    for (size_t i = baseLine ? 1 : 3; i < p.size(); i += 2)
        StrokeLine(painter, QLineF(p[i - 1], p[i]), path);
}

void TFiboArcs::Draw(QPainter &painter)
{
    const TDrawTool *tool = Tool();
    // The base line is a handle, drawn only while selected or hit with the arcs tool. Both
    // branches come before the pixel reads that follow.
    if (Selected || (tool && tool->DrawType() == DrawCodes::FiboArcs && tool->HitObject() == this))
        DrawSegments(painter);
    else
        RefreshPixels();
    const QPoint p0 = Points().Pixels()[0], c = Points().Pixels()[1];
    // The radius is measured in pixels, so the arcs are circular on screen whatever the axis
    // scales. A distance of 100 gives radii of 38, 50 and 62.
    const int radius = roundInt(PointDistance(p0, c));
    const bool lower = c.y() < p0.y();
    ApplyPath(painter, DrawStyle::PenPathFor(Pen));
    painter.setBrush(Qt::NoBrush);
    for (double level : ArcLevels) {
        const int r = roundInt(radius * level);
        // A very short base line rounds to nothing: a radius of 1 at 0.382 gives 0.
        if (r <= 0)
            continue;
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. A span
        // of -180 degrees is thus the lower half, used when the centre is above point 0, so the
        // arcs open towards that point.
        painter.drawArc(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, (lower ? -180 : 180) * 16);
    }
}

// ---- Rectangle, ellipse, text box, triangle

TRectangle::TRectangle(TDrawTool *tool) : TDrawComponent(tool)
{
    Closed = true;
}

void TRectangle::DragTo(QPointF value)
{
    // The corners run round the outline, so the one opposite point 0 is point 2 and not 3 as in
    // the channels. Point 1 shares its X and point 3 its Y.
    GetPoint(2)->SetValue(value);
    setY(GetPoint(3), value.y());
    setX(GetPoint(1), value.x());
    RefreshPixels();
}

void TRectangle::Draw(QPainter &painter)
{
    DrawPolygon(painter);
}

void TRectangle::FromXML(const XmlNode &node)
{
    TDrawComponent::FromXML(node);
    GetPoint(0)->SetValue({X0, Y0});
    setX(GetPoint(1), X1);
    setY(GetPoint(3), Y1);
    GetPoint(2)->SetValue({X1, Y1});
}

int TRectangle::CacheSlot(int index) const
{
    // The second stored corner is point 2 here, matching FromXML.
    return index == 0 ? 0 : index == 2 ? 1 : -1;
}

// The sides are the lengths of 0-1 and 1-2, and the smallest coordinates give the top left, so the
// drag direction does not matter. Points (10,40), (30,40), (30,10) give x 10, y 10, width 20,
// height 30. Needs at least three pixels.
QRect TEllipse::box() const
{
    const std::vector<QPoint> &p = Points().Pixels();
    const int w = roundInt(PointDistance(p[0], p[1]));
    const int h = roundInt(PointDistance(p[1], p[2]));
    const int x = std::min({p[0].x(), p[1].x(), p[2].x()});
    const int y = std::min({p[0].y(), p[1].y(), p[2].y()});
    return {x, y, w, h};
}

void TEllipse::Draw(QPainter &painter)
{
    RefreshPixels();
    const PenPath path = DrawStyle::PenPathFor(Pen);
    ApplyPath(painter, path);
    painter.setBrush(Qt::NoBrush);
    const std::vector<QPoint> &p = Points().Pixels();
    // A QRect made from two points includes both of them, so with point 0 at (10,10) and point 2
    // at (30,40) this ellipse is 21 by 31, while box() gives 20 by 30.
    if (!path.smooth)
        painter.drawEllipse(QRect(p[0], p[2]).normalized());
    else
        painter.drawEllipse(box());
}

std::optional<HitRegion> TEllipse::GetRegion(bool, bool rect) const
{
    // No value means the pixels are not computed yet, which differs from the empty region returned
    // below.
    if (!Points().HasPixels())
        return std::nullopt;
    const QRect b = box();
    HitRegion region;
    // All four points on one spot: like any drawing whose points coincide, it cannot be hit.
    if (b.width() == 0 && b.height() == 0)
        return region;
    // With rect the whole ellipse counts; otherwise an outer and an inner ellipse are passed, 2
    // pixels either side of the outline. For a 20 by 30 box these are 24 by 34 and 16 by 26.
    if (rect)
        region.addEllipse(b);
    else
        region.addEllipse(b.adjusted(-2, -2, 2, 2), b.adjusted(2, 2, -2, -2));
    return region;
}

TTextBox::TTextBox(TDrawTool *tool) : TDrawComponent(tool), Text(QStringLiteral("Jobb klikk a szövegen!"))
{
    Closed = true;
    RectRegion = true;
}

// Sizes the box in pixels from the fixed top-left point 0 and stores the corners as chart values.
// Those values fit only the current scale, which is why Draw calls this each time.
void TTextBox::fitBox(double width, double height)
{
    const DrawingSurface *chart = Chart();
    if (!chart)
        return;
    const QPointF corner = OffsetChartPoint(GetPoint(0)->GetValue(), *chart, width, height);
    GetPoint(2)->SetValue(corner);
    GetPoint(1)->SetValue({corner.x(), GetPoint(0)->YValue});
    GetPoint(3)->SetValue({GetPoint(0)->XValue, corner.y()});
}

void TTextBox::AfterCreatePoints()
{
    // A provisional size; the first Draw replaces it with the measured text.
    fitBox(50, 15);
    RefreshPixels();
}

void TTextBox::Draw(QPainter &painter)
{
    RefreshPixels();
    const DrawStyle::LabelFace &face = DrawStyle::LabelFaceFor(Font, Chart() ? Chart()->FontScale() : 1.0);
    const QFontMetricsF &metrics = face.metrics;
    const QPoint at = Points().Pixels()[0];
    painter.setFont(face.font);
    painter.setPen(DrawStyle::ColorOf(Font.Color));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Laid out once and kept; text that breaks into lines is left to the plain call, which keeps it on one.
    if (Text.contains(QLatin1Char('\n')) || Text.contains(QChar::LineSeparator))
        painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), Text);
    else
        painter.drawStaticText(at, face.Text(Text));
    // The size is known only once the font is chosen. The new corner values then need a second
    // refresh, or the pixels would still describe the old box.
    fitBox(metrics.horizontalAdvance(Text), metrics.height());
    RefreshPixels();
}

void TTextBox::CopyFrom(const TDrawComponent &source)
{
    TDrawComponent::CopyFrom(source);
    // A source of another kind has no text to give, and this box keeps its own.
    if (const auto *box = dynamic_cast<const TTextBox *>(&source))
        Text = box->Text;
}

void TTextBox::ToXML(XmlNode parent, int index)
{
    TDrawComponent::ToXML(parent, index);
    SetAttrStr(Node, QStringLiteral("Text"), Text);
}

void TTextBox::FromXML(const XmlNode &node)
{
    TDrawComponent::FromXML(node);
    // A missing attribute leaves the box empty and does not bring back the constructor's text.
    Text = GetAttrStr(node, QStringLiteral("Text"), QString());
}

TTriangle::TTriangle(TDrawTool *tool) : TDrawComponent(tool)
{
    Closed = true;
}

void TTriangle::DragTo(QPointF value)
{
    // The third corner follows in X only and keeps its Y, so the side from point 1 to point 2
    // stays upright during the drag.
    GetPoint(1)->SetValue(value);
    setX(GetPoint(2), value.x());
    RefreshPixels();
}

void TTriangle::Draw(QPainter &painter)
{
    DrawPolygon(painter);
}

namespace {

void copyThird(TDrawComponent &to, const TDrawComponent &from)
{
    to.X2 = from.X2;
    to.Y2 = from.Y2;
}

void writeThird(const TDrawComponent &object)
{
    SetAttrFloat(object.Node, QStringLiteral("X2"), object.X2);
    SetAttrFloat(object.Node, QStringLiteral("Y2"), object.Y2);
}

// Expects TDrawComponent::FromXML to have run, as the first two points use the fields X0 to Y1.
// The third is read here and falls back to 0 when missing or not finite.
void readThreePoints(TDrawComponent &object, const XmlNode &node)
{
    object.X2 = finiteAttr(node, QStringLiteral("X2"));
    object.Y2 = finiteAttr(node, QStringLiteral("Y2"));
    object.GetPoint(0)->SetValue({object.X0, object.Y0});
    object.GetPoint(1)->SetValue({object.X1, object.Y1});
    object.GetPoint(2)->SetValue({object.X2, object.Y2});
}

} // namespace

void TTriangle::CopyFrom(const TDrawComponent &source)
{
    TDrawComponent::CopyFrom(source);
    copyThird(*this, source);
}

void TTriangle::ToXML(XmlNode parent, int index)
{
    TDrawComponent::ToXML(parent, index);
    writeThird(*this);
}

void TTriangle::FromXML(const XmlNode &node)
{
    TDrawComponent::FromXML(node);
    readThreePoints(*this, node);
}

// ---- Fibonacci extension

TFiboExt::TFiboExt(TDrawTool *tool) : TDrawComponent(tool)
{
    Closed = false;
    TextSide = 0;
}

void TFiboExt::DragTo(QPointF value)
{
    // The third point travels with the second, so the second leg has no length until DragThird
    // pulls point 2 away.
    GetPoint(1)->SetValue(value);
    GetPoint(2)->SetValue(value);
    RefreshPixels();
}

void TFiboExt::DragThird(QPointF value)
{
    GetPoint(2)->SetValue(value);
    RefreshPixels();
}

// Projects the move between the first two points from the third. For values A = 10, B = 16 and C =
// 13, Extension gets the base 13 and the difference A - B = -6, which is negative for a rise. The
// values are read back from pixels, so a refresh must come first.
FiboPlan TFiboExt::Plan() const
{
    const DrawingSurface *chart = Chart();
    const std::vector<QPoint> &p = Points().Pixels();
    if (!chart || p.size() < 3)
        return {};
    const double vA = chart->PixelToY(p[0].y()), vB = chart->PixelToY(p[1].y()),
                 vC = chart->PixelToY(p[2].y());
    return FiboLevels::Extension(vC, vA - vB, ValueTypes, PerCentList);
}

void TFiboExt::Draw(QPainter &painter)
{
    RefreshPixels();
    const DrawingSurface *chart = Chart();
    if (!chart)
        return;
    const std::vector<QPoint> &p = Points().Pixels();
    const QPoint a = p[0], b = p[1], c = p[2];
    // The level lines run from the third point to 5 pixels past the end of the bottom axis.
    const int e = chart->BottomAxisSpan().endPixel + 5;
    const FiboPlan plan = Plan();
    const int y100 = YToPixel(plan.Hundred.Value);
    const PenPath path = DrawStyle::PenPathFor(Pen);
    // Level lines through the first two points, each reaching to the other's x, so that the height
    // between them can be read off.
    StrokeLine(painter, QLineF(a, QPoint(b.x(), a.y())), path);
    StrokeLine(painter, QLineF(b, QPoint(a.x(), b.y())), path);
    StrokeLine(painter, QLineF(c, QPoint(e, c.y())), path);
    StrokeLine(painter, QLineF(c.x(), y100, e, y100), path);
    DrawLabel(painter, plan.Hundred.Text, {c.x(), y100});
    DrawLabel(painter, plan.Zero.Text, {c.x(), c.y()});
    const PenPath dotted = DrawStyle::PenPathFor(Pen, DotStyle);
    for (const FiboMark &level : plan.Levels) {
        const int y = YToPixel(level.Value);
        if (!dotted.smooth || c.x() < ExtensionPixelLimit)
            StrokeLine(painter, QLineF(c.x(), y, e, y), dotted);
        // The label is drawn even where the line was left out.
        DrawLabel(painter, level.Text, {c.x(), y});
    }
    // The two legs take only the colour from the drawing's pen; their width of 1 and dotted style
    // are fixed. Being drawn last, they lie over the level lines.
    PenPath legs{QPen(DrawStyle::ColorOf(Pen.Color), 1.0, Qt::DotLine), true};
    StrokeLine(painter, QLineF(a, b), legs);
    StrokeLine(painter, QLineF(b, c), legs);
}

void TFiboExt::CopyFrom(const TDrawComponent &source)
{
    TDrawComponent::CopyFrom(source);
    copyThird(*this, source);
}

void TFiboExt::ToXML(XmlNode parent, int index)
{
    TDrawComponent::ToXML(parent, index);
    writeThird(*this);
}

void TFiboExt::FromXML(const XmlNode &node)
{
    TDrawComponent::FromXML(node);
    readThreePoints(*this, node);
}

// The caller owns the new object. An unknown code gives null, so the result must be tested before
// use, for instance when the code comes from stored data.
std::unique_ptr<TDrawComponent> CreateDrawKind(quint8 code, TDrawTool *tool)
{
    using namespace DrawCodes;
    switch (code) {
    case Line:
        return std::make_unique<TLine>(tool);
    case VertLine:
        return std::make_unique<TVertLine>(tool);
    case HorizLine:
        return std::make_unique<THorizLine>(tool);
    case HorizParallel:
        return std::make_unique<THorizParallel>(tool);
    case VertParallel:
        return std::make_unique<TVertParallel>(tool);
    case Fibo:
        return std::make_unique<TFibo>(tool);
    case VertFibo:
        return std::make_unique<TVertFibo>(tool);
    case FiboFan:
        return std::make_unique<TFiboFan>(tool);
    case FiboArcs:
        return std::make_unique<TFiboArcs>(tool);
    case FiboTime:
        return std::make_unique<TFiboTime>(tool);
    case Rectangle:
        return std::make_unique<TRectangle>(tool);
    case Ellipse:
        return std::make_unique<TEllipse>(tool);
    case TextBox:
        return std::make_unique<TTextBox>(tool);
    case Triangle:
        return std::make_unique<TTriangle>(tool);
    case FiboExt:
        return std::make_unique<TFiboExt>(tool);
    default:
        return nullptr;
    }
}
