#pragma once

#include "controls/KeyedAppearance.h"
#include "controls/OfficeColor.h"

#include <QFont>
#include <QObject>

enum TQvGradientDirection
{
    gdHorizontal,
    gdVertical
};

// The background of the tab strip. Every setter announces a change, also of an unchanged value.
class TQvGradientBackground : public QObject
{
    Q_OBJECT
public:
    explicit TQvGradientBackground(QObject *parent = nullptr);

    TColor Color() const { return m_color; }
    TColor ColorTo() const { return m_colorTo; }
    TQvGradientDirection Direction() const { return m_direction; }
    int Steps() const { return m_steps; }
    void SetColor(TColor value);
    void SetColorTo(TColor value);
    void SetDirection(TQvGradientDirection value);
    void SetSteps(int value);

    // Copies the four values without a change notice.
    void Assign(const TQvGradientBackground &source);

Q_SIGNALS:
    void changed();

private:
    TColor m_color = clWhite;
    TColor m_colorTo = clBtnFace;
    TQvGradientDirection m_direction = gdHorizontal;
    int m_steps = 64;
};

// The keys of the tab colours and gradients.
struct TabKeys
{
    enum ColorKey
    {
        BorderColor,
        BorderColorHot,
        BorderColorSelected,
        BorderColorSelectedHot,
        BorderColorDisabled,
        BorderColorDown,
        Color,
        ColorTo,
        ColorSelected,
        ColorSelectedTo,
        ColorDisabled,
        ColorDisabledTo,
        ColorHot,
        ColorHotTo,
        ColorMirror,
        ColorMirrorTo,
        ColorMirrorHot,
        ColorMirrorHotTo,
        ColorMirrorSelected,
        ColorMirrorSelectedTo,
        ColorMirrorDisabled,
        ColorMirrorDisabledTo,
        TextColor,
        TextColorHot,
        TextColorSelected,
        TextColorDisabled,
        ColorKeyCount
    };
    enum GradientKey
    {
        Gradient,
        GradientMirror,
        GradientHot,
        GradientMirrorHot,
        GradientSelected,
        GradientMirrorSelected,
        GradientDisabled,
        GradientMirrorDisabled,
        GradientKeyCount
    };
};

// A tab in its five states (normal, hot, selected, disabled, down): two gradients per face state,
// outline and caption colours.
class TQvCustomTabAppearance : public KeyedAppearance<TabKeys>
{
    Q_OBJECT
public:
    explicit TQvCustomTabAppearance(QObject *parent = nullptr);

    const QFont &Font() const { return m_font; }

    // Stores the value without announcing it (the schemes write one outline colour this way).
    void WriteColor(ColorKey key, TColor value) { m_colors[key] = value; }
    // Copies the font without a change notice.
    void SetFont(const QFont &font) { m_font = font; }

    // Copies colours and gradients silently; TextColor and TextColorHot go through their setters.
    void Assign(const TQvCustomTabAppearance &source);

private:
    QFont m_font;
};

// The tab appearance with the strip background behind the tabs.
class TQvTabAppearance : public TQvCustomTabAppearance
{
    Q_OBJECT
public:
    explicit TQvTabAppearance(QObject *parent = nullptr);

    TQvGradientBackground &BackGround() { return m_background; }
    const TQvGradientBackground &BackGround() const { return m_background; }
    // Copies the given background's values without a change notice.
    void SetBackGround(const TQvGradientBackground &value) { m_background.Assign(value); }

    void Assign(const TQvTabAppearance &source);

private:
    TQvGradientBackground m_background;
};
