#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <optional>

// Single-line widths of tab captions in one font, each measured once: the tab rows are laid out again at
// every paint and mouse move. A new font starts afresh.
class CaptionWidthCache
{
public:
    // The caption as one line with its "&" accelerator marks; 0 for an empty caption.
    int width(const QFont &font, const QString &caption);
    int height(const QFont &font);

private:
    const QFontMetrics &metrics(const QFont &font);

    QFont m_font;
    std::optional<QFontMetrics> m_metrics;
    QHash<QString, int> m_widths;
};
