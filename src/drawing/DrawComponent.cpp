/*
 * Carries the shared life of a drawing: creation with points and default style, pixel-based hit
 * tests, copying, the workbook element and the painting primitives. Positions are kept as chart
 * values; painting goes through RefreshPixels() first, and the hit tests then read those same
 * pixels, so a drawing can't be hit until it has been painted. CreatePoints() has to follow
 * construction, since it works from the DrawType taken from the tool. Conversions go through
 * m_chart, which is null when there is no tool, so each use of it is guarded.
 */
#include "drawing/DrawComponent.h"

#include "core/XmlAttr.h"
#include "drawing/DrawCodes.h"
#include "drawing/DrawData.h"
#include "drawing/DrawGeometry.h"
#include "drawing/DrawTool.h"
#include "drawing/DrawingSurface.h"
#include "platform/Rounding.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace {

// The defaults of a drawing's values.
constexpr int DefaultColor = 0xFF0000;
// Applies to an element without the attribute: bit 0 alone, so percent text and no value text.
constexpr int DefaultValueTypes = 1;

// A coordinate from someone else's file: a value that is no finite number reads as 0.
double finiteAttr(const XmlNode &node, const QString &name)
{
    const double v = GetAttrFloat(node, name, 0.0);
    return std::isfinite(v) ? v : 0.0;
}

// Keeps the low eight bits, so 257 becomes 1 and -1 becomes 255; nothing is clamped.
quint8 byteOf(int value)
{
    return quint8(value);
}

// The plot's margin beyond which lines are cut before drawing.
constexpr int PaintAreaMargin = 50;

} // namespace

TDrawComponent::TDrawComponent(TDrawTool *tool)
    : m_tool(tool), m_chart(tool ? tool->Chart() : nullptr), m_points(this)
{
    PerCentList = TextToPercentList(DefaultPercentText);
    if (tool) {
        DrawType = tool->DrawType();
        // DrawType has to be set before this, as it picks the settings section. During this
        // constructor virtual calls reach the base versions, so KindSetsTextSide() answers false
        // and TextSide is loaded for every kind; a kind that fixes its side must assign it after
        // this constructor has run.
        LoadDrawObjectDefaults(*this);
    }
}

TDrawComponent::~TDrawComponent() = default;

// Appends points, so it is meant to run once per drawing. A code with no points adds none, yet the
// hook at the end still runs.
void TDrawComponent::CreatePoints(QPointF start)
{
    const int count = DrawCodes::PointCount(DrawType);
    for (int i = 0; i < count; ++i)
        m_points.Add(start);
    if (DrawType == DrawCodes::VertLine || DrawType == DrawCodes::HorizLine ||
        DrawType == DrawCodes::FiboTime) {
        X0 = X1 = start.x();
        Y0 = Y1 = start.y();
    }
    // Comes last because the hook works on finished points. It is virtual, which is why this step
    // can't move into the base constructor, where a kind's override would not be reached.
    AfterCreatePoints();
}

// Points from index 2 on are not cached by default; a kind that needs X2/Y2 overrides this to
// return 2.
int TDrawComponent::CacheSlot(int index) const
{
    return index <= 1 ? index : -1;
}

void TDrawComponent::CachePoint(int slot, QPointF value)
{
    switch (slot) {
    case 0:
        X0 = value.x();
        Y0 = value.y();
        break;
    case 1:
        X1 = value.x();
        Y1 = value.y();
        break;
    case 2:
        X2 = value.x();
        Y2 = value.y();
        break;
    default:
        break;
    }
}

int TDrawComponent::XToPixel(double value) const
{
    return m_chart ? m_chart->XToPixel(value) : 0;
}

int TDrawComponent::YToPixel(double value) const
{
    return m_chart ? m_chart->YToPixel(value) : 0;
}

// A rectangle is taken from corners 0 and 2; otherwise each pair of neighbouring points gives a
// band, and a closed shape gets one more from last to first. The rect flag has no effect on an
// open shape.
std::optional<HitRegion> TDrawComponent::GetRegion(bool closed, bool rect) const
{
    if (!m_points.HasPixels())
        return std::nullopt;
    const std::vector<QPoint> &p = m_points.Pixels();
    HitRegion region;
    if (closed && rect) {
        // Corner 2 is read below, so fewer than three pixels can't form the rectangle.
        if (p.size() < 3)
            return std::nullopt;
        region.addRect(p[0], p[2]);
        return region;
    }
    for (size_t i = 1; i < p.size(); ++i)
        region.addBand(p[i - 1], p[i]);
    if (closed)
        region.addBand(p.back(), p.front());
    return region;
}

bool TDrawComponent::HitTest(QPoint pixel) const
{
    const std::optional<HitRegion> region = GetRegion(Closed, RectRegion);
    return region && region->contains(pixel);
}

// Point 1 is the centre and point 0 sets the full radius. The ring reaches 2 pixels to either side
// of the radius and is limited to the half in which point 0 lies; equal heights count as the upper
// half.
bool TDrawComponent::HitTestArc(QPoint pixel, double level) const
{
    if (!m_points.HasPixels() || m_points.Count() < 2)
        return false;
    const QPoint p0 = m_points.Pixels()[0];
    const QPoint c = m_points.Pixels()[1];
    // The distance is rounded before scaling, which can shift the result: 101.2 at level 0.5 gives
    // 101, then 50.5, then 50, while scaling first would give 51.
    const int r = int(roundHalfEven(double(roundHalfEven(PointDistance(p0, c))) * level));
    const QRectF outer(c.x() - r - 2, c.y() - r - 2, 2 * r + 4, 2 * r + 4);
    const QRectF inner(c.x() - r + 2, c.y() - r + 2, 2 * r - 4, 2 * r - 4);
    // With the centre at (100, 200), point 0 above it and r = 50, this is 108 wide and 54 high
    // from (46, 146), ending just above the centre's row.
    const QRect half = p0.y() > c.y() ? QRect(c.x() - r - 4, c.y() + 4, 2 * r + 8, r + 4)
                                      : QRect(c.x() - r - 4, c.y() - r - 4, 2 * r + 8, r + 4);
    HitRegion region;
    region.addEllipse(outer, inner, half);
    return region.contains(pixel);
}

bool TDrawComponent::HitTestExtension(QPoint pixel) const
{
    if (!m_points.HasPixels() || m_points.Count() < 3 || !m_chart)
        return false;
    const QPoint p0 = m_points.Pixels()[0], p1 = m_points.Pixels()[1], p2 = m_points.Pixels()[2];
    const int e = m_chart->BottomAxisSpan().endPixel + 5;
    const double range = m_chart->PixelToY(p0.y()) - m_chart->PixelToY(p1.y());
    // The move from point 0 to point 1 is carried over to point 2 in chart values, not pixels.
    // With prices 120, 100 and 110 the range is 20 and this line lies at 90.
    const int y100 = m_chart->YToPixel(m_chart->PixelToY(p2.y()) - range);
    const QPoint path[] = {{p1.x(), p0.y()}, p0,       p1, {p0.x(), p1.y()}, p2, {e, p2.y()},
                           {p2.x(), y100},   {e, y100}};
    HitRegion region;
    for (size_t i = 1; i < std::size(path); ++i)
        region.addBand(path[i - 1], path[i]);
    return region.contains(pixel);
}

void TDrawComponent::CreateGrips()
{
    m_points.CreateGrips();
}

void TDrawComponent::Move(int x, int y)
{
    m_points.Move(x, y);
}

// DrawType, RectRegion, Selected and the chart stay the target's own. Style and cached values are
// copied even when the point counts differ; the points are then left untouched.
void TDrawComponent::CopyFrom(const TDrawComponent &source)
{
    Closed = source.Closed;
    PerCentList = TextToPercentList(PercentListToText(source.PerCentList));
    Pen = source.Pen;
    Font = source.Font;
    ValueTypes = source.ValueTypes;
    TextSide = source.TextSide;
    ID = source.ID;
    X0 = source.X0;
    Y0 = source.Y0;
    X1 = source.X1;
    Y1 = source.Y1;
    if (source.m_points.Count() != m_points.Count())
        return;
    for (int i = 0; i < m_points.Count(); ++i)
        m_points.At(i)->SetValue(source.m_points.At(i)->GetValue());
}

// Writes the cached pairs but not the point list. Node is kept so that an override can call this
// first and then add its own attributes.
void TDrawComponent::ToXML(XmlNode parent, int index)
{
    Node = parent.appendChild(QStringLiteral("DrawObject") + QString::number(index));
    SetAttrInt(Node, QStringLiteral("DrawType"), DrawType);
    SetAttrStr(Node, DrawKeys::PerCentList, PercentListToText(PerCentList));
    SetAttrInt(Node, DrawKeys::PenColor, Pen.Color);
    SetAttrInt(Node, DrawKeys::PenWidth, Pen.Width);
    SetAttrInt(Node, DrawKeys::PenStyle, Pen.Style);
    SetAttrInt(Node, DrawKeys::FontColor, Font.Color);
    SetAttrInt(Node, DrawKeys::FontSize, Font.Size);
    SetAttrStr(Node, DrawKeys::FontName, Font.Name);
    SetAttrInt(Node, DrawKeys::FontStyle, Font.Style);
    SetAttrInt(Node, DrawKeys::ValueTypes, ValueTypes);
    SetAttrInt(Node, DrawKeys::TextSide, TextSide);
    SetAttrInt(Node, QStringLiteral("ID"), ID);
    SetAttrFloat(Node, QStringLiteral("X0"), X0);
    SetAttrFloat(Node, QStringLiteral("Y0"), Y0);
    SetAttrFloat(Node, QStringLiteral("X1"), X1);
    SetAttrFloat(Node, QStringLiteral("Y1"), Y1);
}

// A missing attribute resets its field to the fixed default here, not to the settings file's. Pen
// width, pen style and font size are clamped because the file may hold anything. DrawType and the
// points are not touched, so the object must already be of the right kind.
void TDrawComponent::FromXML(const XmlNode &node)
{
    PerCentList = TextToPercentList(GetAttrStr(node, DrawKeys::PerCentList, DefaultPercentText));
    Pen.Color = GetAttrInt(node, DrawKeys::PenColor, DefaultColor);
    Pen.Width = DrawStyle::ClampPenWidth(GetAttrInt(node, DrawKeys::PenWidth, 1));
    Pen.Style = DrawStyle::ClampPenStyle(GetAttrInt(node, DrawKeys::PenStyle, 0));
    Font.Color = GetAttrInt(node, DrawKeys::FontColor, DefaultColor);
    Font.Size = DrawStyle::ClampFontSize(GetAttrInt(node, DrawKeys::FontSize, 12));
    Font.Name = GetAttrStr(node, DrawKeys::FontName, QStringLiteral("Arial"));
    Font.Style = GetAttrInt(node, DrawKeys::FontStyle, 0);
    ValueTypes = byteOf(GetAttrInt(node, DrawKeys::ValueTypes, DefaultValueTypes));
    TextSide = byteOf(GetAttrInt(node, DrawKeys::TextSide, 0));
    ID = GetAttrInt(node, QStringLiteral("ID"), 0);
    X0 = finiteAttr(node, QStringLiteral("X0"));
    Y0 = finiteAttr(node, QStringLiteral("Y0"));
    X1 = finiteAttr(node, QStringLiteral("X1"));
    Y1 = finiteAttr(node, QStringLiteral("Y1"));
}

// Normalizing matters because an axis may run from a larger pixel to a smaller one. For x 60 to
// 860 and y 500 to 20 the area spans (10, -30) to (910, 550).
QRectF TDrawComponent::PaintArea() const
{
    if (!m_chart)
        return {};
    const SurfaceAxis x = m_chart->BottomAxisSpan();
    const SurfaceAxis y = m_chart->LeftAxisSpan();
    return QRectF(QPointF(x.startPixel, y.startPixel), QPointF(x.endPixel, y.endPixel))
        .normalized()
        .adjusted(-PaintAreaMargin, -PaintAreaMargin, PaintAreaMargin, PaintAreaMargin);
}

void TDrawComponent::ApplyPath(QPainter &painter, const PenPath &path)
{
    painter.setPen(path.pen);
    painter.setRenderHint(QPainter::Antialiasing, path.smooth);
}

// A line wholly outside the area leaves the painter unchanged. The pen is applied before
// FillRectilinear(), and drawLine() runs only when that call reports it did not draw the line
// itself.
void TDrawComponent::StrokeLine(QPainter &painter, QLineF line, const PenPath &path)
{
    const std::optional<QLineF> shown = ClipLine(line, PaintArea());
    if (!shown)
        return;
    ApplyPath(painter, path);
    if (DrawStyle::FillRectilinear(painter, *shown, path.pen))
        return;
    painter.drawLine(*shown);
}

void TDrawComponent::StrokeLine(QPainter &painter, QLineF line, int styleCode)
{
    StrokeLine(painter, line, DrawStyle::PenPathFor(Pen, styleCode));
}

// Stepping by two keeps the pairs separate: four points give two unconnected lines, and an odd
// last point is not drawn.
void TDrawComponent::DrawSegments(QPainter &painter)
{
    RefreshPixels();
    const std::vector<QPoint> &p = m_points.Pixels();
    const PenPath path = DrawStyle::PenPathFor(Pen);
    for (size_t i = 1; i < p.size(); i += 2)
        StrokeLine(painter, QLineF(p[i - 1], p[i]), path);
}

void TDrawComponent::DrawPolygon(QPainter &painter)
{
    RefreshPixels();
    const std::vector<QPoint> &p = m_points.Pixels();
    ApplyPath(painter, DrawStyle::PenPathFor(Pen));
    // Clears any brush left on the painter, which would otherwise fill the shape.
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygon(QList<QPoint>(p.begin(), p.end())));
}

// A 40 by 15 text at pixel (200, 100) gets left 160 and top 84, leaving one free row above the
// pixel; for an extension left is 200. DrawLabel() uses the same face and this rectangle, so the
// two must change together.
QRect TDrawComponent::LabelRect(const QString &text, QPoint pixel) const
{
    if (text.isEmpty())
        return {};
    const DrawStyle::LabelFace &face = DrawStyle::LabelFaceFor(Font, m_chart ? m_chart->FontScale() : 1.0);
    const QStaticText &label = face.Text(text);
    const int width = int(roundHalfEven(label.size().width()));
    const int height = int(roundHalfEven(label.size().height()));
    const int left = DrawType == DrawCodes::FiboExt ? pixel.x() : pixel.x() - width;
    return {left, pixel.y() - height - 1, width, height};
}

void TDrawComponent::DrawLabel(QPainter &painter, const QString &text, QPoint pixel)
{
    if (text.isEmpty())
        return;
    const DrawStyle::LabelFace &face = DrawStyle::LabelFaceFor(Font, m_chart ? m_chart->FontScale() : 1.0);
    painter.setFont(face.font);
    painter.setPen(DrawStyle::ColorOf(Font.Color));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.drawStaticText(LabelRect(text, pixel).topLeft(), face.Text(text));
}

// Trimming removes the separator after the last entry, and with it any empty entries at either
// end; empty ones in the middle survive as double spaces.
QString PercentListToText(const QStringList &list)
{
    QString text;
    for (const QString &entry : list)
        text += entry + QLatin1Char(' ');
    return text.trimmed();
}

QStringList TextToPercentList(const QString &text)
{
    // Splitting an empty string would give one empty entry instead of an empty list.
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char(' '));
}

// Replaces the whole style of an existing drawing, so it also serves to reload settings; points
// and ID are kept. DrawType must be set beforehand.
void LoadDrawObjectDefaults(TDrawComponent &object)
{
    TDrawData defaults;
    defaults.LoadFromIni(object.DrawType);
    object.PerCentList = defaults.Levels;
    object.Pen.Color = defaults.PenColor;
    object.Pen.Width = DrawStyle::ClampPenWidth(defaults.PenWidth);
    object.Pen.Style = DrawStyle::ClampPenStyle(defaults.PenStyle);
    object.Font.Color = defaults.FontColor;
    object.Font.Size = DrawStyle::ClampFontSize(defaults.FontSize);
    object.Font.Name = defaults.FontName;
    object.Font.Style = defaults.FontStyle;
    object.ValueTypes = defaults.ValueTypes;
    if (!object.KindSetsTextSide())
        object.TextSide = defaults.TextSide;
}

QString SeriesLabelAt(const TDrawComponent &object, double x)
{
    return object.Chart() ? object.Chart()->BarLabelAt(x) : QString();
}
