/*
 * Computes the item rectangles and the size of a selector panel without touching a widget. One
 * pass finds the cell size shared by the auto-size buttons, a second the panel width, and a third
 * moves a cursor through the items and writes each Rect. The order matters, because full-width
 * rows stretch to the finished width. Hit testing reads the stored rectangles, so it needs a
 * layout to have run after the items last changed.
 */
#include "controls/SelectorLayout.h"

#include <algorithm>

namespace {

// An empty ImageSize switches images off for every item, whatever its index; a negative index does
// so for one item.
bool hasImage(const TQvSelectorItem &item, const TSelectorLayoutSettings &settings)
{
    return !settings.ImageSize.isEmpty() && item.ImageIndex >= 0;
}

QSize buttonSize(const TQvSelectorItems &items, const TSelectorLayoutSettings &settings,
                 const TextMeasure &measure, int &captionColumnWidth)
{
    int w = settings.MinButtonWidth, h = settings.MinButtonHeight;
    const int textHeight = measure(QStringLiteral("gh")).height();
    for (int i = 0; i < items.Count(); ++i) {
        const TQvSelectorItem &item = *items.GetItem(i);
        if (item.ItemType != itAutoSizeButton)
            continue;
        // An empty caption is measured as "x", so it still takes up some width.
        const int textWidth = measure(item.Caption.isEmpty() ? QStringLiteral("x") : item.Caption).width();
        if (hasImage(item, settings)) {
            // The margin counts twice across but once down: with margin 3, a text of 30 x 13 and
            // an image of 16 x 16 need 30 + 16 + 6 = 52 by 16 + 3 = 19.
            w = std::max(w, textWidth + settings.ImageSize.width() + 2 * settings.ButtonMargin);
            h = std::max(h, std::max(settings.ImageSize.height(), textHeight) + settings.ButtonMargin);
        } else {
            w = std::max(w, textWidth + 2 * settings.ButtonMargin);
            h = std::max(h, textHeight + settings.ButtonMargin);
        }
        // The value passed in acts as a floor: a column width carried over from an earlier layout
        // can grow here but not shrink.
        captionColumnWidth = std::max(captionColumnWidth, textWidth);
    }
    return QSize(w, h);
}

int panelWidth(const TQvSelectorItems &items, const TSelectorLayoutSettings &settings,
               const TextMeasure &measure, int buttonWidth)
{
    int wide = 2 * settings.SideMargin + settings.MinButtonWidth;
    int buttons = 0;
    for (int i = 0; i < items.Count(); ++i) {
        const TQvSelectorItem &item = *items.GetItem(i);
        if (item.ItemType == itAutoSizeButton) {
            ++buttons;
            continue;
        }
        int width = measure(item.Caption).width();
        if (hasImage(item, settings))
            width += settings.ImageSize.width();
        wide = std::max(wide, width + 2 * settings.ButtonMargin + 2 * settings.SideMargin);
    }
    // A row that cannot be filled does not widen the panel: 3 buttons of 52 with ButtonsPerRow 5
    // and side margin 4 give 3 * 52 + 8 = 164.
    const int rows = std::min(settings.ButtonsPerRow, buttons) * buttonWidth + 2 * settings.SideMargin;
    return std::max(wide, rows);
}

} // namespace

TSelectorLayoutResult LayoutSelectorItems(TQvSelectorItems &items, const TSelectorLayoutSettings &settings,
                                          const TextMeasure &measure, int currentHeight,
                                          int captionColumnWidth)
{
    TSelectorLayoutResult result;
    result.CaptionColumnWidth = captionColumnWidth;
    int y = settings.TopMargin;
    // With a top margin of 4 the items start at 24 when floating, at 12 below a top grip and at 4
    // above a bottom grip, whose 8 pixels are added to the height at the end.
    if (settings.AllowFloating)
        y += settings.Floating ? 20 : (settings.GripPosition == gpTop ? 8 : 0);
    result.ButtonSize = buttonSize(items, settings, measure, result.CaptionColumnWidth);
    result.Width = panelWidth(items, settings, measure, result.ButtonSize.width());
    const int w = result.ButtonSize.width(), h = result.ButtonSize.height();

    int column = 0;
    int x = settings.SideMargin;
    bool afterButton = false;
    for (int i = 0; i < items.Count(); ++i) {
        TQvSelectorItem &item = *items.GetItem(i);
        if (item.ItemType == itAutoSizeButton) {
            // Wraps before placing: with ButtonsPerRow 2 the third button raises column to 3,
            // moves down one row and becomes column 1 there.
            if (++column > settings.ButtonsPerRow) {
                y += h;
                column = 1;
                x = settings.SideMargin;
            }
            item.Rect = QRect(x, y, w, h);
            x += w;
            afterButton = true;
        } else {
            // Buttons leave y at the top of their row, so a full-width item must first step over
            // that row plus a gap of 2. After another full-width item y has already moved on.
            if (afterButton)
                y += h + 2;
            item.Rect = QRect(settings.SideMargin, y, result.Width - 2 * settings.SideMargin,
                              settings.FullWidthButtonHeight);
            y += 20;
            afterButton = false;
            column = 0;
            x = settings.SideMargin;
        }
    }
    result.Height = currentHeight;
    if (items.Count() > 0) {
        const QRect &last = items.GetItem(items.Count() - 1)->Rect;
        // Uses y + height because QRect::bottom() is one less. A single row at y = 4 with height
        // 19 gives 4 + 19 + 4 = 27.
        result.Height = last.y() + last.height() + settings.TopMargin;
        if (settings.AllowFloating && !settings.Floating && settings.GripPosition == gpBottom)
            result.Height += 8;
    }
    return result;
}

// QRect::contains excludes x + width, so neighbours do not compete: a button at x = 4 with width
// 52 holds 4 to 55 and the next starts at 56. Points in margins and gaps give -1.
int SelectorItemAtPos(const TQvSelectorItems &items, QPoint point)
{
    for (int i = 0; i < items.Count(); ++i) {
        if (items.GetItem(i)->Rect.contains(point))
            return i;
    }
    return -1;
}
