#pragma once

#include "controls/GlowButtonAppearance.h"
#include "controls/OfficeColor.h"
#include "controls/TabAppearance.h"

#include <QObject>

// Colours of the selector's tools by state, with their text colours.
class TQvSelectionAppearance : public TGlowButtonAppearance
{
    Q_OBJECT
public:
    explicit TQvSelectionAppearance(QObject *parent = nullptr);

    TColor TextColor = clBlack;
    TColor TextColorHot = clWhite;
    TColor TextColorDown = clWhite;
    TColor TextColorChecked = clBlack;
    TColor TextColorDisabled = clGray;
    bool Rounded = false;

    void Assign(const TQvSelectionAppearance &source);
};

// A two-part office face (the drag grip), with its hot colours.
struct TQvVistaBackgroundHot
{
    int Steps = 64;
    TColor Color = clWhite;
    TColor ColorTo = clWhite;
    TColor ColorMirror = clSilver;
    TColor ColorMirrorTo = clWhite;
    TColor BorderColor = clGray;
    TGDIPGradient GradientMirror = ggVertical;
    TGDIPGradient Gradient = ggVertical;
    TColor ColorHot = 0xF5F0E1;
    TColor ColorHotTo = 0xF9D2B2;
    TColor ColorMirrorHot = 0xF5C8AD;
    TColor ColorMirrorHotTo = 0xFFF8F4;
    TColor BorderColorHot = 0xFF0000;
    TGDIPGradient GradientHot = ggRadial;
    TGDIPGradient GradientMirrorHot = ggRadial;
};

// The caption strip of a floating panel and its close button.
class TQvGradientCaption : public TQvGradientBackground
{
    Q_OBJECT
public:
    explicit TQvGradientCaption(QObject *parent = nullptr);

    TColor BorderColor = clNone;
    TColor TextColor = clWhite;
    TColor TextColorHot = clBlack;
    TColor TextColorDown = clBlack;
    TGlowButtonAppearance ButtonAppearance;

    void Assign(const TQvGradientCaption &source);
};
