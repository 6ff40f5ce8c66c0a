#pragma once

#include "drawing/DrawComponent.h"
#include "drawing/FiboLevels.h"

#include <memory>

// The fifteen kinds of drawing. Points are in chart values; each kind's comment gives their layout.

// 0 start, 1 end.
class TLine : public TDrawComponent
{
public:
    using TDrawComponent::TDrawComponent;
    // While drawn: the end follows the mouse.
    void DragTo(QPointF value);
    void Draw(QPainter &painter) override;
    void FromXML(const XmlNode &node) override;

protected:
    // Vertical lines, horizontal lines and time zones: points reset to the plot's edges, then drawn.
    void DrawAxisLines(QPainter &painter);
    // Spreads the points over the axis as the plot is laid out now.
    void SpreadOverAxis();
};

// 0 bottom, 1 top of the plot at the line's x.
class TVertLine : public TLine
{
public:
    using TLine::TLine;
    void Draw(QPainter &painter) override;

protected:
    void AfterCreatePoints() override { SpreadOverAxis(); }
};

// 0 right, 1 left end of the plot at the line's y.
class THorizLine : public TLine
{
public:
    using TLine::TLine;
    void Draw(QPainter &painter) override;

protected:
    void AfterCreatePoints() override { SpreadOverAxis(); }
};

// 0 (x0, y0), 1 (x1, y0), 2 (x0, y1), 3 (x1, y1): the lines 0-1 and 2-3.
class THorizParallel : public TDrawComponent
{
public:
    using TDrawComponent::TDrawComponent;
    void DragTo(QPointF value);
    void Draw(QPainter &painter) override;
    void FromXML(const XmlNode &node) override;
    int CacheSlot(int index) const override;
};

// 0 (x0, y0), 1 (x0, y1), 2 (x1, y0), 3 (x1, y1): the lines 0-1 and 2-3.
class TVertParallel : public TDrawComponent
{
public:
    using TDrawComponent::TDrawComponent;
    void DragTo(QPointF value);
    void Draw(QPainter &painter) override;
    void FromXML(const XmlNode &node) override;
    int CacheSlot(int index) const override;
};

// Fibonacci retracement over a horizontal channel.
class TFibo : public THorizParallel
{
public:
    using THorizParallel::THorizParallel;
    void Draw(QPainter &painter) override;
    // The levels and labels as the points lie now.
    FiboPlan Plan() const;
};

// Fibonacci levels in time over a vertical channel; labels at the bottom (TextSide 2) or top (3).
class TVertFibo : public TVertParallel
{
public:
    explicit TVertFibo(TDrawTool *tool);
    void Draw(QPainter &painter) override;
    bool KindSetsTextSide() const override { return true; }
    FiboPlan Plan() const;
    // Each label's text and the pixel it ends at: the level's x on the bottom y (TextSide 2) or the
    // top y (3); none for another side.
    QList<std::pair<QPoint, QString>> Labels() const { return Labels(Plan()); }
    QList<std::pair<QPoint, QString>> Labels(const FiboPlan &plan) const;
};

// 0 origin, 1 end of the base line; 2, 4, 6 the origin again, 3, 5, 7 the ends of the 0.618, 0.5 and
// 0.382 rays.
class TFiboFan : public TLine
{
public:
    using TLine::TLine;
    void Draw(QPainter &painter) override;
    // Recomputes the ray ends from the base line and the axes' ranges.
    void UpdateRays();
};

// 0 start, 1 centre of the arcs.
class TFiboArcs : public TLine
{
public:
    using TLine::TLine;
    void Draw(QPainter &painter) override;
};

// 0 and 1 the first zone line; 2..23 eleven further pairs, 8, 13, 21 ... 987 bars to its right.
class TFiboTime : public TLine
{
public:
    using TLine::TLine;
    void Draw(QPainter &painter) override;

protected:
    void AfterCreatePoints() override { SpreadOverAxis(); }
};

// 0 (x0, y0), 1 (x1, y0), 2 (x1, y1), 3 (x0, y1), clockwise.
class TRectangle : public TDrawComponent
{
public:
    explicit TRectangle(TDrawTool *tool);
    void DragTo(QPointF value);
    void Draw(QPainter &painter) override;
    void FromXML(const XmlNode &node) override;
    int CacheSlot(int index) const override;
};

// The ellipse in a rectangle's box.
class TEllipse : public TRectangle
{
public:
    using TRectangle::TRectangle;
    void Draw(QPainter &painter) override;
    std::optional<HitRegion> GetRegion(bool closed, bool rect) const override;

private:
    QRect box() const;
};

// A text; 0 its top-left corner, 1, 2, 3 the other corners of the box that fits the text.
class TTextBox : public TDrawComponent
{
public:
    explicit TTextBox(TDrawTool *tool);
    QString Text;
    void Draw(QPainter &painter) override;
    void CopyFrom(const TDrawComponent &source) override;
    void ToXML(XmlNode parent, int index) override;
    void FromXML(const XmlNode &node) override;

protected:
    void AfterCreatePoints() override;

private:
    // Points 1..3 from point 0 and the box's pixel size.
    void fitBox(double width, double height);
};

// 0, 1, 2 the corners.
class TTriangle : public TDrawComponent
{
public:
    explicit TTriangle(TDrawTool *tool);
    // While drawn: 1 follows the mouse, 2 takes its x and keeps the start's y.
    void DragTo(QPointF value);
    void Draw(QPainter &painter) override;
    void CopyFrom(const TDrawComponent &source) override;
    void ToXML(XmlNode parent, int index) override;
    void FromXML(const XmlNode &node) override;
    int CacheSlot(int index) const override { return index <= 2 ? index : -1; }
};

// 0 swing start A, 1 swing end B, 2 projection base C.
class TFiboExt : public TDrawComponent
{
public:
    explicit TFiboExt(TDrawTool *tool);
    // First phase: the swing A-B (C with B).
    void DragTo(QPointF value);
    // Second phase: C follows the mouse.
    void DragThird(QPointF value);
    void Draw(QPainter &painter) override;
    void CopyFrom(const TDrawComponent &source) override;
    void ToXML(XmlNode parent, int index) override;
    void FromXML(const XmlNode &node) override;
    int CacheSlot(int index) const override { return index <= 2 ? index : -1; }
    bool KindSetsTextSide() const override { return true; }
    FiboPlan Plan() const;
    // Each label's text and the pixel it ends at: the level's x on the bottom y (TextSide 2) or the
    // top y (3); none for another side.
    QList<std::pair<QPoint, QString>> Labels() const { return Labels(Plan()); }
    QList<std::pair<QPoint, QString>> Labels(const FiboPlan &plan) const;
};

// The drawing of a kind code, made by tool with the tool's draw type, without points; none for a code
// that names no kind.
std::unique_ptr<TDrawComponent> CreateDrawKind(quint8 code, TDrawTool *tool);
