/*
 * Supplies the starting colours and the copying of the glow button look. The 25 colours are listed
 * in ColorKey order, five per state, so a change to that enum needs the same change here.
 */
#include "controls/GlowButtonAppearance.h"

TGlowButtonAppearance::TGlowButtonAppearance(QObject *parent) : KeyedAppearance(parent)
{
    // Our own neutral defaults: a light blue face, warm hot and down states, grey when disabled.
    m_colors = {0x00F3E6DC, 0x00F0DCCB, 0x00EAD2BE, 0x00F6E8DD, 0x00C0A080, 0x00EBFDFF, 0x00ACECFF,
                0x0059DAFF, 0x00A4E9FF, 0x0099CEDB, 0x0076AFF1, 0x004190F3, 0x000E72F1, 0x004C9FFD,
                0x0045667B, 0x00B5DBFB, 0x0078C7FE, 0x009FEBFD, 0x0056B4FE, 0x0045667B, 0x00F2F2F2,
                0x00E4E4E4, 0x00DCDCDC, 0x00EEEEEE, 0x00B0B0B0};
    m_gradients.fill(ggVertical);
}

void TGlowButtonAppearance::Assign(const TGlowButtonAppearance &source)
{
    // Compared before copying, since afterwards both sides are equal. The font flag is copied but
    // does not count as a difference.
    const bool differs = m_colors != source.m_colors || m_gradients != source.m_gradients;
    m_colors = source.m_colors;
    m_gradients = source.m_gradients;
    m_systemFont = source.m_systemFont;
    if (differs)
        Q_EMIT changed();
}
