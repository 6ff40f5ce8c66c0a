#pragma once

#include "drawing/DrawKeys.h"
#include "drawing/DrawStyle.h"
#include "drawing/HitRegion.h"
#include "drawing/PointList.h"
#include "platform/XmlDocument.h"

#include <QLineF>
#include <QStringList>
#include <optional>

class DrawingSurface;
class QPainter;
class TDrawTool;

// What every drawing on a chart shares: its points (in chart values, pixels derived on every paint so
// drawings follow zooming and scrolling), pen, font, level percentages, the primitives the kinds paint
// with, the hit regions, moving, copying and the "DrawObject<i>" element of the workbook. A drawing
// belongs to one tool, which owns it.
class TDrawComponent
{
public:
    // Takes the tool's chart and draw type and the settings file's defaults of that type.
    explicit TDrawComponent(TDrawTool *tool);
    virtual ~TDrawComponent();
    TDrawComponent(const TDrawComponent &) = delete;
    TDrawComponent &operator=(const TDrawComponent &) = delete;

    // The points of the draw type, all at start (values: bar position, left-axis value).
    void CreatePoints(QPointF start);

    // Paints on the surface's painter, in its device pixels.
    virtual void Draw(QPainter &painter) = 0;
    // The hit region of the last rebuilt pixels; none before the first paint or without points.
    virtual std::optional<HitRegion> GetRegion(bool closed, bool rect) const;
    void CreateGrips();
    // Moves every point (see TDrawPoint::Move).
    void Move(int x, int y);
    virtual void CopyFrom(const TDrawComponent &source);
    // Appends "DrawObject<index>" under parent; the element stays in Node.
    virtual void ToXML(XmlNode parent, int index);
    virtual void FromXML(const XmlNode &node);

    DrawingSurface *Chart() const { return m_chart; }
    TDrawTool *Tool() const { return m_tool; }
    TPointList &Points() { return m_points; }
    const TPointList &Points() const { return m_points; }
    TDrawPoint *GetPoint(int index) const { return m_points.At(index); }
    int XToPixel(double value) const;
    int YToPixel(double value) const;
    void RefreshPixels() { m_points.UpdatePixels(); }

    bool HitTest(QPoint pixel) const;
    // The ring of one Fibonacci arc (level 0.382, 0.5 or 0.618) on the side where it is drawn.
    bool HitTestArc(QPoint pixel, double level) const;
    // The lines of a Fibonacci extension.
    bool HitTestExtension(QPoint pixel) const;

    // Which cached pair a point stores into: 0 X0/Y0, 1 X1/Y1, 2 X2/Y2, -1 none.
    virtual int CacheSlot(int index) const;
    void CachePoint(int slot, QPointF value);
    // The kind fixes its own TextSide, which a settings reload leaves alone.
    virtual bool KindSetsTextSide() const { return false; }

    // Fields, as stored.
    quint8 ValueTypes = 3; // bit 0 percent text, bit 1 value text
    XmlNode Node;
    bool Closed = false;
    bool RectRegion = false;
    QStringList PerCentList;
    DrawPen Pen;
    DrawFont Font;
    double X0 = 0.0, Y0 = 0.0, X1 = 0.0, Y1 = 0.0;
    // The third point of a triangle or an extension; other kinds neither store nor copy it.
    double X2 = 0.0, Y2 = 0.0;
    quint8 DrawType = 0;
    quint8 TextSide = 0; // Fibonacci labels: 2 bottom, 3 top
    bool Selected = false;
    int ID = 0; // links vertical lines across the charts of a container

    // Where DrawLabel puts the text for that pixel.
    QRect LabelRect(const QString &text, QPoint pixel) const;

protected:
    // The kind's finishing touch once its points exist (lines spread over the axis, a text box sizes).
    virtual void AfterCreatePoints() {}

    // The segments of the pixel pairs (0,1), (2,3), ...; the pixels are rebuilt first.
    void DrawSegments(QPainter &painter);
    // The closed outline through every pixel; the pixels are rebuilt first.
    void DrawPolygon(QPainter &painter);
    // A text ending at pixel (starting there for an extension), standing just above it.
    void DrawLabel(QPainter &painter, const QString &text, QPoint pixel);
    // One line with the pen's path (or the given style), cut to the surroundings of the plot.
    void StrokeLine(QPainter &painter, QLineF line, int styleCode = -1);
    void StrokeLine(QPainter &painter, QLineF line, const PenPath &path);
    // The painter takes the path's pen and smoothing.
    static void ApplyPath(QPainter &painter, const PenPath &path);
    // The plot of the surface with a margin: lines are cut to it before they are drawn.
    QRectF PaintArea() const;

private:
    TDrawTool *m_tool;
    DrawingSurface *m_chart;
    TPointList m_points;
};

// The percent list as one line: entries joined by one space.
QString PercentListToText(const QStringList &list);
// Split at every single space: two spaces in a row give an empty entry.
QStringList TextToPercentList(const QString &text);

// Reads [DrawObject<draw type>] of the settings file into the drawing.
void LoadDrawObjectDefaults(TDrawComponent &object);
// The label of the chart's bar at bar position x; empty when none.
QString SeriesLabelAt(const TDrawComponent &object, double x);
