/*
 * Keeps the entry list, the confirmed choice and the recent choices behind a combo box, and does
 * the list window's arithmetic without touching a widget. Remember feeds the recent list, Rows
 * puts those entries above the full list, and the static functions work only on their arguments. A
 * row number is therefore not an entry index until RecentRowsShown is subtracted.
 */
#include "controls/ComboListModel.h"

#include "platform/ScreenFit.h"

#include <algorithm>
#include <cmath>

int TComboListModel::IndexOf(const QString &text) const
{
    for (int i = 0; i < Items.size(); ++i) {
        if (Items.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TComboListModel::Remember(const QString &text, bool loading)
{
    // A text that is no entry is still confirmed, but the current index stays and the recent list
    // is untouched, as it is while loading.
    ConfirmedText = text;
    const int index = IndexOf(text);
    if (index >= 0)
        m_itemIndex = index;
    ConfirmedIndex = m_itemIndex;
    if (index < 0 || loading)
        return;
    m_recent.removeAll(text);
    // Trimming before the append leaves at most DropDownCount - 1 recent entries: with 8, six stay
    // and the new one makes seven.
    while (m_recent.size() > m_dropDownCount - 2 && !m_recent.isEmpty())
        m_recent.removeFirst();
    m_recent.append(text);
}

int TComboListModel::RecentRowsShown() const
{
    return DisplayRecentSelection ? std::min(int(m_recent.size()), m_dropDownCount) : 0;
}

QStringList TComboListModel::Rows() const
{
    QStringList rows;
    const int shown = RecentRowsShown();
    for (int n = int(m_recent.size()) - 1; n >= int(m_recent.size()) - shown; --n)
        rows.append(m_recent.at(n));
    rows.append(Items);
    return rows;
}

int TComboListModel::NextRow(int selected, int rows)
{
    return selected < rows - 1 ? selected + 1 : selected;
}

int TComboListModel::PreviousRow(int selected, int rows)
{
    return rows > 0 && selected > 0 ? selected - 1 : selected;
}

int TComboListModel::PageRow(int selected, int rows, int step, bool down)
{
    // The step is cut at the last row: from row 8 of 10, a step of 5 moves by one.
    if (down)
        return selected < rows - 1 ? selected + std::min(rows - selected - 1, step) : selected;
    return rows > 0 && selected > 0 ? selected - std::min(selected, step) : selected;
}

std::optional<TComboListModel::Completion> TComboListModel::Complete(const QStringList &items,
                                                                     const QString &text, int caret)
{
    const QString prefix = text.left(caret).toUpper();
    if (prefix.isEmpty())
        return std::nullopt;
    for (const QString &item : items) {
        if (!item.toUpper().startsWith(prefix))
            continue;
        Completion completion;
        // The typed letters keep their case and the rest comes from the entry: "ar" with "Arial"
        // gives "arial", completed from position 2. Text after the caret is dropped.
        completion.Text = text.left(prefix.size()) + item.mid(prefix.size(), 255);
        completion.SelectionStart = int(prefix.size());
        completion.Entry = item;
        return completion;
    }
    return std::nullopt;
}

int TComboListModel::PopupHeight(int itemCount, int dropDownCount, int rowHeight)
{
    const int rows = std::min(itemCount, dropDownCount);
    return std::max(20, rows * rowHeight + 4);
}

QPoint TComboListModel::PopupPos(const QRect &controlOnScreen, const QSize &window, const QRect &workArea)
{
    const QPoint p(controlOnScreen.x(), controlOnScreen.y() + controlOnScreen.height());
    // A control at y 900, 20 high, with a 132 high window needs 1056; in a work area ending at
    // 1040 the list goes above, at 768.
    const QPoint pos = window.height() + p.y() + 4 < workArea.y() + workArea.height()
                           ? QPoint(p.x() - 2, p.y())
                           : QPoint(p.x() - 1, p.y() - controlOnScreen.height() - window.height());
    // Only sideways: up or down was chosen above.
    const QRect row(workArea.left(), pos.y(), workArea.width(), window.height());
    return ScreenFit::MoveWithin(QRect(pos, window), row).topLeft();
}

int TComboListModel::PopupWidth(int controlWidth, int dropDownWidth, int widestRow)
{
    const int w = std::max(controlWidth + 1, int(std::nearbyint(widestRow * 1.4)));
    if (dropDownWidth > 0)
        return dropDownWidth;
    // A widest row of 80 gives 112, more than a 100 wide control needs, so the result is 160; a
    // row of 60 gives 101.
    return w > controlWidth + 1 ? w + 48 : w;
}
