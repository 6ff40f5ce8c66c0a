#pragma once

#include "chartengine/AnnotationTool.h"

// A chart's info panel: a rounded grey box with HTML text, 75 % transparent, inactive while its
// text is empty. Its size is measured on the text without tags. The chart draws it itself over its
// finished frame (Chart::drawOverlay), so the engine's tool pass skips it and a new text repaints
// nothing below it.
class TInfoShape : public AnnotationTool
{
    Q_OBJECT
public:
    explicit TInfoShape(Chart *chart);

    // Sets the text; the panel is active exactly when the text is not empty.
    void SetInfoText(const QString &text);
    // At most width pixels wide: a longer text is cut at the panel's edge.
    void FitWidth(int width);

    // Draws frame and text now.
    void DrawShape(QPainter &painter);
    void paint(QPainter &painter) override;
    QRectF paintBounds() const override { return QRectF(); }
};
