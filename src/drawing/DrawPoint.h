#pragma once

#include <QPointF>
#include <QtGlobal>

class DrawingSurface;
class TDrawComponent;

// One anchor of a drawing, in chart values: XValue the bar position, YValue the left-axis value.
class TDrawPoint
{
public:
    // Grip kind codes, fixed from the owner's draw type.
    static constexpr quint8 FreeGrip = 0;
    static constexpr quint8 ParGrip = 1;
    static constexpr quint8 VertParGrip = 2;
    static constexpr quint8 FanGrip = 3;
    static constexpr quint8 ArcsGrip = 4;
    static constexpr quint8 TimeGrip = 5;
    static constexpr quint8 RectGrip = 6;

    TDrawPoint(QPointF value, TDrawComponent *owner);

    double XValue = 0.0;
    double YValue = 0.0;
    TDrawComponent *Owner() const { return m_owner; }
    quint8 GripKind() const { return m_gripKind; }

    QPointF GetValue() const { return {XValue, YValue}; }
    void SetValue(QPointF value);
    // By the state of the owner's tool: dragging a grip puts the point on the absolute pixel (x, y);
    // dragging the selection or copies moves it by the pixel delta (x, y), time zones only in x; any
    // other state leaves it. The owner's pixels are refreshed in every case.
    void Move(int x, int y, const DrawingSurface &chart);

    static quint8 GripKindOf(quint8 drawType);

private:
    TDrawComponent *m_owner;
    quint8 m_gripKind;
};
