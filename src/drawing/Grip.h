#pragma once

#include <QPoint>
#include <QtGlobal>
#include <memory>

class DrawingSurface;
class QPainter;
class TDrawPoint;

// A handle on one point of a selected drawing: a 6 by 6 pixel black square. Dragging it reshapes its
// drawing by the grip's kind. A grip must not outlive its point's drawing.
class TGrip
{
public:
    TGrip(TDrawPoint *point, DrawingSurface *chart) : m_point(point), m_chart(chart) {}
    virtual ~TGrip() = default;

    TDrawPoint *Point() const { return m_point; }
    DrawingSurface *Chart() const { return m_chart; }

    void Paint(QPainter &painter) const;
    // Within 3 pixels left of and above the point's pixel, less than 3 right of and below it.
    bool HitTest(QPoint pixel) const;
    // Reshapes the drawing for the mouse at pixel (the tool is dragging a grip).
    virtual void MoveTo(QPoint pixel) = 0;

    // The grip of the kind code (TDrawPoint's codes) on a point.
    static std::unique_ptr<TGrip> Create(quint8 kind, TDrawPoint *point, DrawingSurface *chart);

protected:
    int Index() const;
    QPoint PixelOf(int index) const;
    // Moves point index of the drawing to an absolute pixel.
    void MovePoint(int index, int x, int y) const;

private:
    TDrawPoint *m_point;
    DrawingSurface *m_chart;
};

// The point follows the mouse.
class TFreeGrip : public TGrip
{
public:
    using TGrip::TGrip;
    void MoveTo(QPoint pixel) override;
};

// A horizontal channel's corner; the corners sharing a coordinate follow.
class TParGrip : public TGrip
{
public:
    using TGrip::TGrip;
    void MoveTo(QPoint pixel) override;
};

// A vertical channel's corner; the corners sharing a coordinate follow.
class TVertParGrip : public TGrip
{
public:
    using TGrip::TGrip;
    void MoveTo(QPoint pixel) override;
};

// A fan's origin (all rays' start) or the end of its base line.
class TFanGrip : public TGrip
{
public:
    using TGrip::TGrip;
    void MoveTo(QPoint pixel) override;
};

// As the free grip; the arcs show their base line while reshaped.
class TArcsGrip : public TFreeGrip
{
public:
    using TFreeGrip::TFreeGrip;
    void MoveTo(QPoint pixel) override;
};

// Reshapes nothing: lines across the plot and time zones span the axis, a text box fits its text.
class TTimeGrip : public TGrip
{
public:
    using TGrip::TGrip;
    void MoveTo(QPoint pixel) override;
};

// A rectangle's corner; the figure stays an axis-aligned rectangle.
class TRectGrip : public TGrip
{
public:
    using TGrip::TGrip;
    void MoveTo(QPoint pixel) override;
};
