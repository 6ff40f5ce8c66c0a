/*
 * Looks a caption's width up in a hash and measures it only when absent, after metrics() has
 * dropped the hash if the font changed.
 */
#include "controls/CaptionWidthCache.h"

namespace {

// Renames add a caption at every key; the cache starts afresh past this many.
constexpr qsizetype kMaxEntries = 1024;

} // namespace

const QFontMetrics &CaptionWidthCache::metrics(const QFont &font)
{
    // Font equality does not cover the resolve mask, so it is compared separately.
    if (!m_metrics || !(font == m_font) || font.resolveMask() != m_font.resolveMask()) {
        m_font = font;
        m_metrics.emplace(font);
        m_widths.clear();
    }
    return *m_metrics;
}

int CaptionWidthCache::width(const QFont &font, const QString &caption)
{
    const QFontMetrics &fm = metrics(font);
    if (caption.isEmpty())
        return 0;
    if (const auto found = m_widths.constFind(caption); found != m_widths.constEnd())
        return *found;
    if (m_widths.size() >= kMaxEntries)
        m_widths.clear();
    // The mnemonic flag keeps the "&" of "&File" from adding to the width.
    const int measured = fm.size(Qt::TextSingleLine | Qt::TextShowMnemonic, caption).width();
    m_widths.insert(caption, measured);
    return measured;
}

int CaptionWidthCache::height(const QFont &font)
{
    return metrics(font).height();
}
