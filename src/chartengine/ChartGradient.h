#pragma once

#include <QBrush>
#include <QColor>
#include <QRectF>

class QPainter;

// The ten gradient directions, in the order of their stored codes 0-9.
enum class GradientDirection
{
    TopBottom,
    BottomTop,
    LeftRight,
    RightLeft,
    FromCenter,
    FromTopLeft,
    FromBottomLeft,
    Radial,
    DiagonalFromTop,
    DiagonalFromBottom,
};

inline constexpr int GradientDirectionCount = 10;

// A two- or three-colour gradient; an invalid middle colour means none.
struct ChartGradient
{
    bool visible = false;
    QColor start = Qt::yellow;
    QColor middle;
    QColor end = Qt::white;
    GradientDirection direction = GradientDirection::TopBottom;

    // Clamps an out-of-range stored code to TopBottom.
    static GradientDirection directionFromCode(int code);

    // True when every colour of it is opaque, so that it hides whatever lies below.
    bool isOpaque() const;
    // The brush that fills rect with this gradient (start colour at the "from" side).
    QBrush brush(const QRectF &rect) const;
    void fill(QPainter &painter, const QRectF &rect) const;
};
