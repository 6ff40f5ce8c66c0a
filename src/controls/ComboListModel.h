#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <optional>

// What the office combo box keeps of its entries apart from the widgets: the entries, the current one,
// the recently confirmed ones and the rows of the list, with the arithmetic of the list window.
class TComboListModel
{
public:
    QStringList Items;
    bool DisplayRecentSelection = true;
    // The text and current entry at the last confirmed selection; Escape returns to them.
    QString ConfirmedText;
    int ConfirmedIndex = -1;

    int DropDownCount() const { return m_dropDownCount; }
    // At least 2, so that the recent list keeps room for one entry.
    void SetDropDownCount(int value) { m_dropDownCount = std::max(2, value); }
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index) { m_itemIndex = index; }
    // Oldest first.
    const QStringList &Recent() const { return m_recent; }

    // Letter case ignored; -1 when absent.
    int IndexOf(const QString &text) const;
    // Confirms the text: an entry becomes the current one and the newest recent one.
    void Remember(const QString &text, bool loading = false);

    // The newest recent entries (newest first, at most DropDownCount), then every entry.
    QStringList Rows() const;
    int RecentRowsShown() const;
    // The double line goes under this row.
    bool IsLastRecentRow(int row) const { return DisplayRecentSelection && row + 1 == RecentRowsShown(); }

    // Row walks over rows rows, from the selected row (-1 for none); answer the new selected row.
    static int NextRow(int selected, int rows);
    static int PreviousRow(int selected, int rows);
    static int PageRow(int selected, int rows, int step, bool down);

    struct Completion
    {
        QString Text;
        int SelectionStart = 0;
        QString Entry;
    };
    // The typed text up to the caret completed from the first entry it begins (letter case ignored).
    static std::optional<Completion> Complete(const QStringList &items, const QString &text, int caret);

    static int PopupHeight(int itemCount, int dropDownCount, int rowHeight);
    // Below the control when there is room in the work area, else above it; then moved sideways as far as
    // the work area needs.
    static QPoint PopupPos(const QRect &controlOnScreen, const QSize &window, const QRect &workArea);
    // widestRow is the widest row text already measured, before the 1.4 factor.
    static int PopupWidth(int controlWidth, int dropDownWidth, int widestRow);

private:
    QStringList m_recent;
    int m_itemIndex = -1;
    int m_dropDownCount = 8;
};
