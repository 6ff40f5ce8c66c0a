/*
 * Fills the widget with a vertical gradient built from the current height at each paint, so the
 * blend spans any size, while the contents margins keep a layout's children off the edge.
 */
#include "controls/ShaderPanel.h"

#include <QLinearGradient>
#include <QPainter>

TShaderPanel::TShaderPanel(QWidget *parent) : QWidget(parent)
{
    setContentsMargins(Margin, Margin, Margin, Margin);
}

void TShaderPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.0, QColor(0xE5, 0xEC, 0xEC));
    gradient.setColorAt(1.0, QColor(0xC1, 0xC6, 0xCF));
    painter.fillRect(rect(), gradient);
}
