/*
 * Stores an anchor in chart values and moves it in pixels. The owner's draw type picks the grip
 * kind once, at construction; after that Move asks the owner's tool for its state and then has the
 * owner renew its pixels.
 */
#include "drawing/DrawPoint.h"

#include "drawing/DrawCodes.h"
#include "drawing/DrawComponent.h"
#include "drawing/DrawGeometry.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/DrawTool.h"

TDrawPoint::TDrawPoint(QPointF value, TDrawComponent *owner)
    : XValue(value.x()), YValue(value.y()), m_owner(owner),
      m_gripKind(GripKindOf(owner ? owner->DrawType : 0))
{}

void TDrawPoint::SetValue(QPointF value)
{
    XValue = value.x();
    YValue = value.y();
}

quint8 TDrawPoint::GripKindOf(quint8 drawType)
{
    using namespace DrawCodes;
    switch (drawType) {
    case HorizParallel:
    case Fibo:
        return ParGrip;
    case VertParallel:
    case VertFibo:
        return VertParGrip;
    case FiboFan:
        return FanGrip;
    case FiboArcs:
        return ArcsGrip;
    case VertLine:
    case HorizLine:
    case FiboTime:
    case TextBox:
        return TimeGrip;
    case Rectangle:
    case Ellipse:
        return RectGrip;
    default:
        // Lines, triangles and extensions have no case above and get the free grip.
        return FreeGrip;
    }
}

void TDrawPoint::Move(int x, int y, const DrawingSurface &chart)
{
    const TDrawTool *tool = m_owner->Tool();
    const quint8 state = tool ? tool->DrawType() : DrawCodes::Idle;
    if (state == DrawCodes::GripDrag) {
        SetValue(PixelToChart({x, y}, chart));
    } else if (state == DrawCodes::SelectionDrag || state == DrawCodes::CopyPlacing) {
        // The shift is done in pixels and converted back: a point drawn at (100, 50) with a delta
        // of (3, -2) gets the value found at (103, 48).
        const QPointF moved = PixelToChart(ChartToPixel(GetValue(), chart) + QPoint(x, y), chart);
        if (dynamic_cast<const TFiboTime *>(tool->HitObject()))
            XValue = moved.x();
        else
            SetValue(moved);
    }
    m_owner->RefreshPixels();
}
