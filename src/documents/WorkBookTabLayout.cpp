/*
 * Lays out a single row of tabs at the bottom of the client in the constructor, and answers
 * position and hit queries from the stored rectangles. Each caption width gives one entry, null
 * for a hidden tab, so indexes match the caller's list.
 */
#include "documents/WorkBookTabLayout.h"

#include <algorithm>

WorkBookTabLayout::WorkBookTabLayout(const QSize &client, const QList<int> &captionWidths, bool closeButton)
{
    // Leaves one pixel below the row: a client 300 high puts it at 276. In a client too low for
    // the row it starts at 0 and the page area has no height.
    const int rowTop = std::max(0, client.height() - TabHeight - 1);
    m_row = QRect(0, rowTop, client.width(), TabHeight);
    m_pageArea = QRect(0, 0, client.width(), rowTop);
    if (closeButton) {
        m_closeButton = QRect(client.width() - TabOffset - CloseButtonSize,
                              rowTop + (TabHeight - CloseButtonSize) / 2, CloseButtonSize, CloseButtonSize);
    }
    int x = TabOffset;
    for (int width : captionWidths) {
        if (width < 0) {
            m_tabs.append(QRect());
            continue;
        }
        // Widths 50, -1 and 10 give a tab of 74 at x 4, a null one, and one of the minimum 40 at x
        // 79.
        const int tabWidth = std::max(MinTabWidth, width + 2 * TextPadding);
        m_tabs.append(QRect(x, rowTop, tabWidth, TabHeight));
        x += tabWidth + TabGap;
    }
}

QRect WorkBookTabLayout::tabRect(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs.at(index) : QRect();
}

QRect WorkBookTabLayout::captionRect(int index) const
{
    const QRect tab = tabRect(index);
    if (tab.isNull())
        return {};
    return QRect(tab.x() + TextPadding / 2, tab.y() + 4, tab.width() - TextPadding, tab.height() - 8);
}

int WorkBookTabLayout::tabAt(const QPoint &point) const
{
    for (qsizetype i = 0; i < m_tabs.size(); ++i) {
        if (!m_tabs.at(i).isNull() && m_tabs.at(i).contains(point))
            return int(i);
    }
    return -1;
}
