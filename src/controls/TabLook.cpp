#include "controls/TabLook.h"

namespace {

using A = TQvCustomTabAppearance;

// The first key of each state's four face colours, in the order from, to, mirror from, mirror to.
struct FaceKeys
{
    A::ColorKey color, colorTo, mirror, mirrorTo, border;
    A::GradientKey gradient, gradientMirror;
};

constexpr FaceKeys kNormal{A::Color,       A::ColorTo,  A::ColorMirror,   A::ColorMirrorTo,
                           A::BorderColor, A::Gradient, A::GradientMirror};
constexpr FaceKeys kHot{A::ColorHot,       A::ColorHotTo,  A::ColorMirrorHot,   A::ColorMirrorHotTo,
                        A::BorderColorHot, A::GradientHot, A::GradientMirrorHot};
constexpr FaceKeys kSelected{A::ColorSelected,         A::ColorSelectedTo,     A::ColorMirrorSelected,
                             A::ColorMirrorSelectedTo, A::BorderColorSelected, A::GradientSelected,
                             A::GradientMirrorSelected};
constexpr FaceKeys kDisabled{A::ColorDisabled,         A::ColorDisabledTo,     A::ColorMirrorDisabled,
                             A::ColorMirrorDisabledTo, A::BorderColorDisabled, A::GradientDisabled,
                             A::GradientMirrorDisabled};

TabFaceColors faceOf(const A &a, const FaceKeys &k)
{
    return {a.color(k.color),  a.color(k.colorTo),     a.color(k.mirror),           a.color(k.mirrorTo),
            a.color(k.border), a.gradient(k.gradient), a.gradient(k.gradientMirror)};
}

// The strip background as a face: its start colour everywhere but the face's end colour.
TabFaceColors backgroundFace(const TQvGradientBackground &back, const TabFaceColors &kinds)
{
    const TColor to = back.ColorTo() == clNone ? back.Color() : back.ColorTo();
    return {back.Color(), to, back.Color(), back.Color(), back.Color(), kinds.gradient, kinds.gradientMirror};
}

// Colours of a blended p percent towards b; the gradient kinds stay a's.
TabFaceColors blend(const TabFaceColors &a, const TabFaceColors &b, int percent)
{
    return {MixColors(a.color, b.color, percent),
            MixColors(a.colorTo, b.colorTo, percent),
            MixColors(a.colorMirror, b.colorMirror, percent),
            MixColors(a.colorMirrorTo, b.colorMirrorTo, percent),
            MixColors(a.border, b.border, percent),
            a.gradient,
            a.gradientMirror};
}

} // namespace

TabLook TabSetTabLook(const A &a, const TQvGradientBackground &background, const TabPaintState &s)
{
    const bool hotFade = s.fading && s.glowPhase == 0;
    TabLook look;
    if (!s.enabled && s.showNonSelectedTabs) {
        look = {true, faceOf(a, kDisabled), a.color(A::TextColorDisabled)};
    } else if (s.active) {
        look = {true, faceOf(a, kSelected), a.color(A::TextColorSelected)};
        if (s.hot)
            look.face.border = a.color(A::BorderColorSelectedHot);
        if (s.fading && s.glowPhase == 1)
            look.face = blend(faceOf(a, kSelected), faceOf(a, kHot), s.pressPosition);
        if (hotFade)
            look.face.border = MixColors(a.color(A::BorderColorSelectedHot), a.color(A::BorderColorSelected),
                                         s.glowPosition);
        if (s.pressed)
            look.face.border = a.color(A::BorderColorDown);
    } else if (s.hot) {
        look = {true, faceOf(a, kHot), a.color(A::TextColorHot)};
        if (hotFade) {
            const TabFaceColors other =
                s.showNonSelectedTabs ? faceOf(a, kNormal) : backgroundFace(background, look.face);
            look.face = blend(look.face, other, s.glowPosition);
        }
    } else if (s.showNonSelectedTabs) {
        look = {true, faceOf(a, kNormal), a.color(A::TextColor)};
        if (hotFade)
            look.face = blend(faceOf(a, kHot), look.face, s.glowPosition);
    } else {
        look.text = a.color(s.enabled ? A::TextColor : A::TextColorDisabled);
        if (hotFade) {
            const TabFaceColors hot = faceOf(a, kHot);
            look.filled = true;
            look.face = blend(hot, backgroundFace(background, hot), s.glowPosition);
        }
    }
    return look;
}

TabLook WorkBookTabLook(const A &a, const TQvGradientBackground &background, const TabPaintState &s,
                        bool focused)
{
    const bool hoverGlow = s.fading && s.glowPhase == 0;
    TabLook look;
    if (s.active && focused) {
        look = {true, faceOf(a, kHot), a.color(A::TextColorHot)};
        look.face.border = a.color(A::BorderColorSelectedHot);
    } else if (s.active) {
        look = {true, faceOf(a, kSelected), a.color(A::TextColorSelected)};
        if (s.hot)
            look.face.border = a.color(A::BorderColorSelectedHot);
        if (s.pressed)
            look.face.border = a.color(A::BorderColorDown);
    } else if (s.hot) {
        look = {true, faceOf(a, kHot), a.color(A::TextColorHot)};
    } else if (s.enabled && s.showNonSelectedTabs) {
        look = {true, faceOf(a, kNormal), a.color(A::TextColor)};
    } else if (!s.enabled && s.showNonSelectedTabs) {
        look = {true, faceOf(a, kDisabled), a.color(A::TextColorDisabled)};
    } else {
        look.text = a.color(s.enabled ? A::TextColor : A::TextColorDisabled);
    }
    if (!s.fading)
        return look;
    if (s.active && s.glowPhase == 1) {
        const TColor border = look.face.border;
        look.face = blend(faceOf(a, kSelected), faceOf(a, kHot), s.pressPosition);
        look.face.border = border;
    } else if (s.active && hoverGlow) {
        look.face.border =
            MixColors(a.color(A::BorderColorSelectedHot), a.color(A::BorderColorSelected), s.glowPosition);
    } else if (!s.active && hoverGlow && s.enabled) {
        const TabFaceColors hot = faceOf(a, kHot);
        const TColor back = background.Color();
        const TabFaceColors flat{back, back, back, back, back, hot.gradient, hot.gradientMirror};
        const TabFaceColors other = s.showNonSelectedTabs ? faceOf(a, kNormal) : flat;
        look.filled = true;
        look.face = blend(hot, other, s.glowPosition);
    }
    return look;
}
