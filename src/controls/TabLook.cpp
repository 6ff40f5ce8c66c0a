/*
 * Decides in what colours a tab is painted and which single-pixel lines and corner pixels finish
 * its shape. The two look functions turn a paint state into a face, a border and a caption colour,
 * reading the appearance's keys and mixing two faces while a glow runs. The two outline functions
 * work on geometry alone and share the turning of left and right rows into top and bottom ones.
 * Nothing is drawn or kept here; the caller gets plain values.
 */
#include "controls/TabLook.h"

#include <algorithm>
#include <cstdlib>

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
    // Without an end colour the strip is one flat colour, so the start colour stands in and clNone
    // never gets into a blend as an end colour.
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

// The first matching state wins: disabled, active, hot, normal, then no face. In a hot fade
// glowPosition 0 is the full hot face and 100 the resting one, whether the tab is still hot or
// not.
TabLook TabSetTabLook(const A &a, const TQvGradientBackground &background, const TabPaintState &s)
{
    const bool hotFade = s.fading && s.glowPhase == 0;
    TabLook look;
    // With showNonSelectedTabs off a disabled tab gets past this test, so an active one is still
    // painted selected and an idle one has only its caption in the disabled colour.
    if (!s.enabled && s.showNonSelectedTabs) {
        look = {true, faceOf(a, kDisabled), a.color(A::TextColorDisabled)};
    } else if (s.active) {
        look = {true, faceOf(a, kSelected), a.color(A::TextColorSelected)};
        if (s.hot)
            look.face.border = a.color(A::BorderColorSelectedHot);
        // The press fade replaces the whole face, border included, so it has to come before the
        // border steps below. It needs phase 1 and hotFade needs phase 0, so the two never meet.
        if (s.fading && s.glowPhase == 1)
            look.face = blend(faceOf(a, kSelected), faceOf(a, kHot), s.pressPosition);
        if (hotFade)
            look.face.border = MixColors(a.color(A::BorderColorSelectedHot), a.color(A::BorderColorSelected),
                                         s.glowPosition);
        // Comes last so that the pressed border wins over the hot and the fading one.
        if (s.pressed)
            look.face.border = a.color(A::BorderColorDown);
    } else if (s.hot) {
        look = {true, faceOf(a, kHot), a.color(A::TextColorHot)};
        if (hotFade) {
            // A tab without a face of its own fades into the strip behind it. The background face
            // borrows the hot gradient kinds, so only the colours move.
            const TabFaceColors other =
                s.showNonSelectedTabs ? faceOf(a, kNormal) : backgroundFace(background, look.face);
            look.face = blend(look.face, other, s.glowPosition);
        }
    } else if (s.showNonSelectedTabs) {
        look = {true, faceOf(a, kNormal), a.color(A::TextColor)};
        // Same ends and same direction as in the hot branch, so the face does not jump when the
        // pointer leaves in the middle of a fade.
        if (hotFade)
            look.face = blend(faceOf(a, kHot), look.face, s.glowPosition);
    } else {
        look.text = a.color(s.enabled ? A::TextColor : A::TextColorDisabled);
        if (hotFade) {
            const TabFaceColors hot = faceOf(a, kHot);
            // The face exists only for the length of the fade; afterwards the tab is back to a
            // bare caption.
            look.filled = true;
            look.face = blend(hot, backgroundFace(background, hot), s.glowPosition);
        }
    }
    return look;
}

// Picks a resting look first and lays the running glow over it afterwards. Unlike in the window
// tab set, active and hot are tested before disabled, so a disabled active sheet still looks
// selected.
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
        // The press fade mixes the four face colours but keeps the border chosen above, so a
        // focused, hot or pressed border survives it. A focused tab also starts this fade from the
        // selected face, not from its hot one.
        const TColor border = look.face.border;
        look.face = blend(faceOf(a, kSelected), faceOf(a, kHot), s.pressPosition);
        look.face.border = border;
    } else if (s.active && hoverGlow) {
        // Replaces whatever border was chosen above, the pressed and the focused one included,
        // until the glow ends.
        look.face.border =
            MixColors(a.color(A::BorderColorSelectedHot), a.color(A::BorderColorSelected), s.glowPosition);
    } else if (!s.active && hoverGlow && s.enabled) {
        const TabFaceColors hot = faceOf(a, kHot);
        const TColor back = background.Color();
        // The strip counts as one flat colour here: its end colour is not used, unlike in
        // backgroundFace.
        const TabFaceColors flat{back, back, back, back, back, hot.gradient, hot.gradientMirror};
        const TabFaceColors other = s.showNonSelectedTabs ? faceOf(a, kNormal) : flat;
        // With the non-selected tabs hidden an idle tab came out unfilled above, and its fading
        // face would not be painted without this.
        look.filled = true;
        look.face = blend(hot, other, s.glowPosition);
    }
    return look;
}

namespace {

QPoint swapped(QPoint p)
{
    return {p.y(), p.x()};
}

// Left and right rows are the top and bottom rules with x and y exchanged.
TabOutline turned(const QRect &tab, TTabPosition position, TabOutline (*model)(const QRect &, TTabPosition))
{
    // transposed() swaps only width and height, so the shift swaps the position too: a 20 x 60 tab
    // at 5,40 becomes 60 x 20 at 40,5. The outer edge of a left tab, its smallest x, is then the
    // smallest y, as in a top tab. Swapping the points afterwards undoes the exchange.
    TabOutline outline = model(tab.transposed().translated(tab.y() - tab.x(), tab.x() - tab.y()),
                               position == tpLeft ? tpTop : tpBottom);
    for (TabOutlineLine &line : outline.lines) {
        line.from = swapped(line.from);
        line.to = swapped(line.to);
    }
    for (TabCornerPixel &corner : outline.corners) {
        corner.at = swapped(corner.at);
        corner.source = swapped(corner.source);
    }
    return outline;
}

TabOutline glowRow(const QRect &tab, TTabPosition position)
{
    // Here right and bottom lie one past the tab, which suits lines that leave out their end
    // point. A 50 x 20 top tab at 0,0 has its highlight at y 3 over x 3 to 46 and its sides at x 1
    // and 48 over y 3 to 14.
    const int left = tab.x(), top = tab.y(), right = tab.x() + tab.width(), bottom = tab.y() + tab.height();
    using L = TabOutlineLine;
    const QPoint topLeft(left, top), topRight(right - 1, top);
    QList<TabCornerPixel> topCorners{{topLeft, topLeft},           {{left + 1, top}, topLeft},
                                     {{left, top + 1}, topLeft},   {topRight, topRight},
                                     {{right - 2, top}, topRight}, {{right - 1, top + 1}, topRight}};
    if (position == tpTop)
        return {{{{left + 3, top + 3}, {right - 3, top + 3}, L::Highlight},
                 {{left + 3, top + 1}, {right - 3, top + 1}, L::Edge},
                 {{left + 1, top + 3}, {left + 1, bottom - 5}, L::Side},
                 {{right - 2, top + 3}, {right - 2, bottom - 5}, L::Side}},
                topCorners};
    const QPoint lowLeft(left, bottom - 2), lowRight(right - 1, bottom - 1);
    QList<TabCornerPixel> corners{
        {lowLeft, lowLeft},   {{left + 1, bottom - 1}, lowLeft},   {{left, bottom - 1}, lowLeft},
        {lowRight, lowRight}, {{right - 2, bottom - 1}, lowRight}, {{right - 1, bottom - 2}, lowRight}};
    // A bottom tab restores pixels at all four corners, a top tab only at the upper two.
    corners += topCorners;
    return {{{{left + 3, bottom - 4}, {right - 3, bottom - 4}, L::Highlight},
             {{left + 3, bottom - 2}, {right - 3, bottom - 2}, L::Edge},
             {{left + 1, bottom - 3}, {left + 1, top + 5}, L::Side},
             {{right - 2, bottom - 3}, {right - 2, top + 5}, L::Side}},
            corners};
}

TabOutline plainRow(const QRect &tab, TTabPosition position)
{
    // Unlike in glowRow, right is the tab's last column, so a line ending there stops one pixel
    // short of it.
    const int left = tab.left(), right = tab.right();
    const bool bottom = position == tpBottom;
    const int outer = bottom ? tab.bottom() : tab.top();
    // For rows 0 to 19 a top tab has its edge at 0, its highlight at 3 and its sides over 1 to 19;
    // a bottom tab has them at 19, at 16 and over 0 to 18.
    const int inner = bottom ? outer - 3 : outer + 3;
    const int beside = bottom ? outer - 1 : outer + 1;
    // The sides run from the page edge to the outer edge, which they leave to the edge line.
    const int sideFrom = bottom ? tab.top() : outer + 1;
    const int sideTo = bottom ? outer : tab.bottom() + 1;
    using L = TabOutlineLine;
    return {{{{left + 1, inner}, {right, inner}, L::Highlight},
             {{left + 1, outer}, {right, outer}, L::Edge},
             {{left + 1, sideFrom}, {left + 1, sideTo}, L::Side},
             {{right - 1, sideFrom}, {right - 1, sideTo}, L::Side}},
            {{{left, outer}, {left - 1, beside}}, {{right, outer}, {right + 1, beside}}}};
}

} // namespace

QRect TabOutlineLine::Pixels() const
{
    // The start point is covered and the end point is not, in either direction, hence the + 1 when
    // a line runs backwards. From y 17 to y 5 the pixels are 6 to 17, twelve rows. Equal points
    // give an empty rectangle.
    if (from.y() == to.y())
        return {std::min(from.x(), to.x() + 1), from.y(), std::abs(to.x() - from.x()), 1};
    return {from.x(), std::min(from.y(), to.y() + 1), 1, std::abs(to.y() - from.y())};
}

TabOutline GlowTabOutline(const QRect &tab, TTabPosition position)
{
    if (position == tpLeft || position == tpRight)
        return turned(tab, position, glowRow);
    return glowRow(tab, position);
}

TabOutline PlainTabOutline(const QRect &tab, TTabPosition position)
{
    if (position == tpLeft || position == tpRight)
        return turned(tab, position, plainRow);
    return plainRow(tab, position);
}
