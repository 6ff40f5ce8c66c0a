/*
 * Gives the selector's tool and caption appearances their starting values and their copying. The
 * tool colours grow from two small tables, one normal and one hot, from which the down, checked
 * and disabled faces are derived, so editing a hot entry moves three states at once. Both Assign
 * functions let the base class copy the inherited part first and then add the plain members of
 * their own level.
 */
#include "controls/SelectorAppearance.h"

#include "controls/OfficeDraw.h"

TQvSelectionAppearance::TQvSelectionAppearance(QObject *parent) : TGlowButtonAppearance(parent)
{
    const TColor hot[4] = {0xF5F0E1, 0xF9D2B2, 0xF5C8AD, 0xFFF8F4};
    const TColor normal[4] = {clWhite, clWhite, clSilver, clWhite};
    // The key tables run parallel to the colour tables, so their order must match: at i = 2 the
    // mirror start gets clSilver for normal and 0xF5C8AD for hot.
    const ColorKey normalKeys[4] = {Color, ColorTo, ColorMirror, ColorMirrorTo};
    const ColorKey hotKeys[4] = {ColorHot, ColorHotTo, ColorMirrorHot, ColorMirrorHotTo};
    const ColorKey downKeys[4] = {ColorDown, ColorDownTo, ColorMirrorDown, ColorMirrorDownTo};
    const ColorKey checkedKeys[4] = {ColorChecked, ColorCheckedTo, ColorMirrorChecked, ColorMirrorCheckedTo};
    const ColorKey disabledKeys[4] = {ColorDisabled, ColorDisabledTo, ColorMirrorDisabled,
                                      ColorMirrorDisabledTo};
    for (int i = 0; i < 4; ++i) {
        SetColor(normalKeys[i], normal[i]);
        SetColor(hotKeys[i], hot[i]);
        SetColor(downKeys[i], AdjustColorPercent(hot[i], -10, -10, 0));
        // Checked gets the same face colours as down; the two states are told apart by border,
        // mirror gradient and text colour.
        SetColor(checkedKeys[i], AdjustColorPercent(hot[i], -10, -10, 0));
        SetColor(disabledKeys[i], AdjustColorPercent(normal[i], -5, -5, -5));
    }
    SetColor(BorderColor, clSilver);
    SetColor(BorderColorHot, 0xFF0000);
    SetColor(BorderColorDown, 0x800000);
    SetColor(BorderColorChecked, 0xFF0000);
    SetColor(BorderColorDisabled, clGray);
    SetGradient(Gradient, ggVertical);
    SetGradient(GradientMirror, ggVertical);
    for (GradientKey key :
         {GradientHot, GradientMirrorHot, GradientDown, GradientMirrorDown, GradientChecked})
        SetGradient(key, ggRadial);
    SetGradient(GradientMirrorChecked, ggVertical);
}

void TQvSelectionAppearance::Assign(const TQvSelectionAppearance &source)
{
    TGlowButtonAppearance::Assign(source);
    TextColor = source.TextColor;
    TextColorHot = source.TextColorHot;
    TextColorDown = source.TextColorDown;
    TextColorChecked = source.TextColorChecked;
    TextColorDisabled = source.TextColorDisabled;
    Rounded = source.Rounded;
    // Raised last, so that a listener reading the appearance from its slot finds the text colours
    // and Rounded already copied.
    Q_EMIT changed();
}

TQvGradientCaption::TQvGradientCaption(QObject *parent) : TQvGradientBackground(parent)
{
    SetColor(0xC9662A);
    SetColorTo(clNone);
}

void TQvGradientCaption::Assign(const TQvGradientCaption &source)
{
    TQvGradientBackground::Assign(source);
    BorderColor = source.BorderColor;
    TextColor = source.TextColor;
    TextColorHot = source.TextColorHot;
    TextColorDown = source.TextColorDown;
    // The caption's own changed signal stays silent throughout: the base copies without a notice
    // and the rest are plain members, so a caller that needs a repaint asks for it.
    ButtonAppearance.Assign(source.ButtonAppearance);
}
