/*
 * Range-checks the rounding and scroll limits before storing them, and copies settings through the
 * setters, so each value that differs emits changed() separately.
 */
#include "controls/TabSetTabSettings.h"

void TQvTabSetTabSettings::SetRounding(int value)
{
    if (!m_anyRounding && (value < 0 || value > 8))
        return;
    store(m_rounding, value);
}

void TQvTabSetTabSettings::Assign(const TQvTabSetTabSettings &source)
{
    SetLeftMargin(source.m_leftMargin);
    SetRightMargin(source.m_rightMargin);
    SetStartMargin(source.m_startMargin);
    SetEndMargin(source.m_endMargin);
    SetHeight(source.m_height);
    SetWidth(source.m_width);
    SetWordWrap(source.m_wordWrap);
    SetImagePosition(source.m_imagePosition);
    SetShape(source.m_shape);
    SetRounding(source.m_rounding);
}

void TQvTabSetTabScroller::SetMin(int value)
{
    // Equal limits pass. To go from 0..0 to 5..9, raise Max first, as Min 5 above Max 0 is
    // ignored.
    if (value <= m_max)
        m_min = value;
}

void TQvTabSetTabScroller::SetMax(int value)
{
    if (value >= m_min)
        m_max = value;
}
