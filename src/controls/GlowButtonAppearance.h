#pragma once

#include "controls/TabAppearance.h"

#include <QObject>
#include <array>

// Colours of the small buttons of the office controls (close, list, scroll) in their states.
class TGlowButtonAppearance : public QObject
{
    Q_OBJECT
public:
    enum ColorKey
    {
        Color,
        ColorTo,
        ColorMirror,
        ColorMirrorTo,
        BorderColor,
        ColorHot,
        ColorHotTo,
        ColorMirrorHot,
        ColorMirrorHotTo,
        BorderColorHot,
        ColorDown,
        ColorDownTo,
        ColorMirrorDown,
        ColorMirrorDownTo,
        BorderColorDown,
        ColorChecked,
        ColorCheckedTo,
        ColorMirrorChecked,
        ColorMirrorCheckedTo,
        BorderColorChecked,
        ColorDisabled,
        ColorDisabledTo,
        ColorMirrorDisabled,
        ColorMirrorDisabledTo,
        BorderColorDisabled,
        ColorKeyCount
    };
    enum GradientKey
    {
        Gradient,
        GradientMirror,
        GradientHot,
        GradientMirrorHot,
        GradientDown,
        GradientMirrorDown,
        GradientChecked,
        GradientMirrorChecked,
        GradientDisabled,
        GradientMirrorDisabled,
        GradientKeyCount
    };

    explicit TGlowButtonAppearance(QObject *parent = nullptr);

    TColor color(ColorKey key) const { return m_colors[key]; }
    TGDIPGradient gradient(GradientKey key) const { return m_gradients[key]; }
    bool SystemFont() const { return m_systemFont; }

    // Store a differing value and announce it.
    void SetColor(ColorKey key, TColor value);
    void SetGradient(GradientKey key, TGDIPGradient value);

    void Assign(const TGlowButtonAppearance &source);

Q_SIGNALS:
    void changed();

private:
    std::array<TColor, ColorKeyCount> m_colors{};
    std::array<TGDIPGradient, GradientKeyCount> m_gradients{};
    bool m_systemFont = true;
};
