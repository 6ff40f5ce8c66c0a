/*
 * Stores the colours, gradients and font of tabs and of the strip behind them, and settles which
 * writes are announced. The background's setters store first and then emit, while its Assign is
 * silent. The full tab appearance forwards its background's signal as its own, so one connection
 * to it hears both.
 */
#include "controls/TabAppearance.h"

#include "platform/WindowsFont.h"

TQvGradientBackground::TQvGradientBackground(QObject *parent) : QObject(parent) {}

void TQvGradientBackground::SetColor(TColor value)
{
    m_color = value;
    Q_EMIT changed();
}

void TQvGradientBackground::SetColorTo(TColor value)
{
    m_colorTo = value;
    Q_EMIT changed();
}

void TQvGradientBackground::SetDirection(TQvGradientDirection value)
{
    m_direction = value;
    Q_EMIT changed();
}

void TQvGradientBackground::SetSteps(int value)
{
    m_steps = value;
    Q_EMIT changed();
}

void TQvGradientBackground::Assign(const TQvGradientBackground &source)
{
    m_color = source.m_color;
    m_colorTo = source.m_colorTo;
    m_direction = source.m_direction;
    m_steps = source.m_steps;
}

TQvCustomTabAppearance::TQvCustomTabAppearance(QObject *parent)
    : KeyedAppearance(parent), m_font(WindowsFont::font(QStringLiteral("Tahoma"), 8))
{
    // The values are positional and must follow the order of TabKeys::ColorKey; a key inserted in
    // the enum without a value at the same place here shifts every later colour.
    m_colors = {clBtnFace,  0x00FF0000, clBtnFace,  clNone,    clNone,  clNone, // borders
                clBtnFace,  clWhite,    clWhite,    clBtnFace, clNone,  clNone, // normal, selected, disabled
                0x0000FFFF, clNone,                                             // hot
                clWhite,    clWhite,    clNone,     clNone,    clWhite, clWhite, clNone, clNone, // mirrors
                0x00FF0000, 0x00FF0000, 0x00FF0000, clWhite};                                    // text
    m_gradients.fill(ggVertical);
}

void TQvCustomTabAppearance::Assign(const TQvCustomTabAppearance &source)
{
    const TColor textColor = source.m_colors[TextColor];
    const TColor textColorHot = source.m_colors[TextColorHot];
    const TColor ownTextColor = m_colors[TextColor];
    const TColor ownTextColorHot = m_colors[TextColorHot];
    m_colors = source.m_colors;
    // The bulk copy has overwritten both text colours, so the old ones are put back and the
    // SetColor calls below make a real change from old to new. They run last, when the other
    // colours, the gradients and the font are already in place.
    m_colors[TextColor] = ownTextColor;
    m_colors[TextColorHot] = ownTextColorHot;
    m_gradients = source.m_gradients;
    m_font = source.m_font;
    SetColor(TextColor, textColor);
    SetColor(TextColorHot, textColorHot);
}

TQvTabAppearance::TQvTabAppearance(QObject *parent) : TQvCustomTabAppearance(parent)
{
    connect(&m_background, &TQvGradientBackground::changed, this, &TQvCustomTabAppearance::changed);
}

void TQvTabAppearance::Assign(const TQvTabAppearance &source)
{
    // The background is copied silently, so it goes first: a listener reached through the text
    // colour setters in the base Assign then already sees the new strip.
    m_background.Assign(source.m_background);
    TQvCustomTabAppearance::Assign(source);
}
