/*
 * Draws a gradient button in fixed colours and adds a dotted focus outline. The constructor fills
 * the custom colour scheme; on each paint the base class draws the button first and the outline
 * goes on top while the button has focus.
 */
#include "core/QVButton.h"

#include "chartengine/ChartColor.h"

#include <QPainter>
#include <QPolygon>
#include <utility>

namespace {

// A dotted rectangle outline (every other pixel, as the system draws keyboard focus) from
// (left, top) to (right, bottom) inclusive.
void DrawDottedRect(QPainter &painter, int left, int top, int right, int bottom)
{
    QPolygon dots;
    const auto dot = [&](int x, int y) {
        // Parity of x + y, not of the position along one side, keeps the dots in one checkerboard
        // pattern around the corners.
        if ((x + y) % 2 == 0)
            dots << QPoint(x, y);
    };
    for (int x = left; x <= right; ++x) {
        dot(x, top);
        dot(x, bottom);
    }
    // The corners were already handled by the horizontal sides.
    for (int y = top + 1; y < bottom; ++y) {
        dot(left, y);
        dot(right, y);
    }
    painter.drawPoints(dots);
}

} // namespace

TQVButton::TQVButton(QWidget *parent) : TXiButton(parent)
{
    SetColorScheme(csCustom);
    // Values are in blue, green, red order: 0x00ACFF is red 255, green 172, blue 0, an orange.
    const std::pair<TXiColor, quint32> colors[] = {
        {ColorBorder, 0x384044},     {ColorFace, 0xF8FFFF},     {ColorGrad, 0xB0B8BC},
        {DownColorBorder, 0x384044}, {DownColorFace, 0xE0E8EC}, {DownColorGrad, 0xF7FEFE},
        {OverColorBorder, 0x00ACFF}, {OverColorFace, 0xF8FFFF}, {OverColorGrad, 0xB0B8BC},
    };
    for (const auto &[index, bgr] : colors)
        SetColorByIndex(index, ChartColor::fromBgr(bgr));
}

void TQVButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintButton(painter);
    if (hasFocus()) {
        painter.setPen(Color(ColorText));
        DrawDottedRect(painter, 3, 3, width() - 4, height() - 4);
    }
}
