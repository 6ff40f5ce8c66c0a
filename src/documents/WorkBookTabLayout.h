#pragma once

#include <QList>
#include <QRect>

// Where the sheet tabs of a workbook control lie: one row along the bottom edge, left to right, each
// tab as wide as its caption plus padding, hidden tabs taking no room. Pure arithmetic in the control's
// client pixels, so hit tests need no widget.
class WorkBookTabLayout
{
public:
    static constexpr int TabHeight = 23;
    static constexpr int TabOffset = 4;
    static constexpr int TextPadding = 12;
    static constexpr int MinTabWidth = 40;
    static constexpr int TabGap = 1;
    static constexpr int CloseButtonSize = 16;

    // captionWidths[i] < 0 marks a hidden tab.
    WorkBookTabLayout(const QSize &client, const QList<int> &captionWidths, bool closeButton);

    QRect tabRow() const { return m_row; }
    // The area above the tab row where the sheets lie.
    QRect pageArea() const { return m_pageArea; }
    // Null for a hidden tab or an index outside the list.
    QRect tabRect(int index) const;
    // Where the rename editor sits over a tab's caption.
    QRect captionRect(int index) const;
    QRect closeButtonRect() const { return m_closeButton; }
    // The first tab holding the point; -1 off the tabs.
    int tabAt(const QPoint &point) const;

private:
    QRect m_row;
    QRect m_pageArea;
    QRect m_closeButton;
    QList<QRect> m_tabs;
};
