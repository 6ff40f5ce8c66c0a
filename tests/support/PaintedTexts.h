#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QWidget;

// One text as a widget paints it: the string drawn (after any eliding) and where, in the widget's pixels.
struct PaintedText
{
    QString text;
    QRectF rect;
};

// The texts a widget and its children paint, in painting order: what the user reads, whatever the style
// made of the strings it was given.
QList<PaintedText> PaintedTexts(QWidget *widget);
