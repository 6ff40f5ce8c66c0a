/*
 * Names the colours and gradients of a glow button by key and binds them to the shared keyed
 * storage, which the appearance class inherits. The enums serve as the template argument's key
 * sets, so their order is also the order of the default values.
 */
#pragma once

#include "controls/KeyedAppearance.h"

// The keys of the glow button colours and gradients.
struct GlowButtonKeys
{
    // Each state takes four face colours and then its border, so ColorDown is 10. ColorKeyCount
    // must stay last to equal the number of keys.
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
    // Two gradients per state and none for the border, so GradientDown is 4; the count again comes
    // last.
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
};

// Colours of the small buttons of the office controls (close, list, scroll) in their states.
class TGlowButtonAppearance : public KeyedAppearance<GlowButtonKeys>
{
    Q_OBJECT
public:
    explicit TGlowButtonAppearance(QObject *parent = nullptr);

    bool SystemFont() const { return m_systemFont; }

    void Assign(const TGlowButtonAppearance &source);

private:
    // No setter exists; only Assign changes it.
    bool m_systemFont = true;
};
