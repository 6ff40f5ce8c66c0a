/*
 * Computes the geometry of a tab row from a plain input structure. Positions are worked out as
 * spans along and across the row, and place() turns them into client rectangles as the last step,
 * so the same arithmetic serves all four sides. The button area is measured back from the row's
 * end, and the tabs fill what is left in front of it. The scroller search runs this same layout
 * repeatedly with trial settings, so a change to tab lengths or button room also changes when
 * scrolling starts.
 */
#include "controls/ButtonSetLayout.h"

#include <algorithm>

namespace {

constexpr int kButtonSize = 12;

} // namespace

// Copies the look of the tabs only; the client size, position, button flags, scroll state and tab
// list keep their values and are set separately.
void ButtonSetLayoutInput::takeSettings(const TQvTabSetTabSettings &settings)
{
    leftMargin = settings.LeftMargin();
    rightMargin = settings.RightMargin();
    startMargin = settings.StartMargin();
    endMargin = settings.EndMargin();
    height = settings.Height();
    spacing = settings.Spacing();
    width = settings.Width();
    imagePosition = settings.ImagePosition();
    shape = settings.Shape();
    rounding = settings.Rounding();
}

ButtonSetLayout::ButtonSetLayout(ButtonSetLayoutInput input) : m_in(std::move(input)) {}

// Spans are half-open. place(10, 50, 4, 24) gives x 10, y 4, 40 wide and 20 high for a top row,
// and x 4, y 10, 20 wide and 40 high for a left one.
QRect ButtonSetLayout::place(int from, int to, int nearEdge, int farEdge) const
{
    if (horizontal())
        return QRect(from, nearEdge, to - from, farEdge - nearEdge);
    return QRect(nearEdge, from, farEdge - nearEdge, to - from);
}

int ButtonSetLayout::rowLength() const
{
    return horizontal() ? m_in.client.width() : m_in.client.height();
}

// Across the row the band sits at the control's start edge (top, left) or its end edge (bottom, right).
int ButtonSetLayout::bandStart() const
{
    // With a depth of 30, a height of 20 and a gap of 4, the band starts at 4 for a top row and at
    // 6 for a bottom one.
    const int depth = horizontal() ? m_in.client.height() : m_in.client.width();
    const bool atEnd = m_in.position == tpBottom || m_in.position == tpRight;
    return atEnd ? depth - m_in.height - m_in.edgeGap : m_in.edgeGap;
}

int ButtonSetLayout::bandEnd() const
{
    return bandStart() + m_in.height;
}

// Unlike the band, the strip ignores the edge gap and lies flush with the control's edge.
QRect ButtonSetLayout::tabStrip() const
{
    const int depth = horizontal() ? m_in.client.height() : m_in.client.width();
    const bool atEnd = m_in.position == tpBottom || m_in.position == tpRight;
    const int nearEdge = atEnd ? depth - m_in.height : 0;
    return place(0, rowLength(), nearEdge, nearEdge + m_in.height);
}

QRect ButtonSetLayout::rowBand() const
{
    return place(0, rowLength(), bandStart(), bandEnd());
}

int ButtonSetLayout::buttonAreaEnd() const
{
    return rowLength() - m_in.endMargin - 4;
}

// The room kept at the row's end depends on which buttons show. In a row of 200 with no end
// margin, scroll buttons and a tab list button, the area starts at 200 - 36 - 15 = 149: the
// buttons then span 152 to 164, 166 to 178 and 181 to 193, and the area ends at 196.
int ButtonSetLayout::buttonAreaStart() const
{
    int start = rowLength() - m_in.endMargin - (m_in.scrollVisible ? 36 : 7);
    if (m_in.tabListButton)
        start -= 15;
    if (m_in.closeButton && !m_in.closeOnTab)
        start -= 15;
    return start;
}

QRect ButtonSetLayout::buttonArea() const
{
    int nearEdge = bandStart(), farEdge = bandEnd();
    if (!horizontal() && !m_in.rotateTabLeftRight) {
        if (m_in.position == tpLeft)
            farEdge = nearEdge + 20;
        else
            nearEdge = farEdge - 20;
    }
    return place(buttonAreaStart(), buttonAreaEnd(), nearEdge, farEdge);
}

QRect ButtonSetLayout::tabsArea() const
{
    // In full width the tabs may run on over the button area.
    const int end = m_in.fullWidth ? rowLength() : buttonAreaStart();
    return place(m_in.startMargin, end, bandStart(), bandEnd());
}

// Buttons stand 5 to 17 pixels in from the band's side that faces the control's inside.
std::pair<int, int> ButtonSetLayout::buttonAcross(int bandFrom, int bandTo) const
{
    if (m_in.position == tpBottom || m_in.position == tpRight)
        return {bandFrom + 5, bandFrom + 17};
    return {bandTo - 17, bandTo - 5};
}

QRect ButtonSetLayout::scrollBackRect() const
{
    const auto [nearEdge, farEdge] = buttonAcross(bandStart(), bandEnd());
    const int from = buttonAreaStart() + 3;
    return place(from, from + kButtonSize, nearEdge, farEdge);
}

QRect ButtonSetLayout::scrollForwardRect() const
{
    const auto [nearEdge, farEdge] = buttonAcross(bandStart(), bandEnd());
    const int from = buttonAreaStart() + 3 + kButtonSize + 2;
    return place(from, from + kButtonSize, nearEdge, farEdge);
}

QRect ButtonSetLayout::tabListRect() const
{
    const auto [nearEdge, farEdge] = buttonAcross(bandStart(), bandEnd());
    const int from = m_in.scrollVisible ? buttonAreaStart() + 32 : buttonAreaStart() + 3;
    return place(from, from + kButtonSize, nearEdge, farEdge);
}

QRect ButtonSetLayout::endCloseRect() const
{
    const auto [nearEdge, farEdge] = buttonAcross(bandStart(), bandEnd());
    int from = buttonAreaStart() + 3;
    // The list button's rectangle is already in client pixels, so its position along the row is x
    // for a horizontal row and y for a vertical one.
    if (m_in.tabListButton)
        from = (horizontal() ? tabListRect().x() : tabListRect().y()) + kButtonSize + 2;
    else if (m_in.scrollVisible)
        from = buttonAreaStart() + 32;
    return place(from, from + kButtonSize, nearEdge, farEdge);
}

QRect ButtonSetLayout::closeOnTabRect(const QRect &tabRect, bool onLeft) const
{
    const int tabFrom = horizontal() ? tabRect.x() : tabRect.y();
    const int tabLen = horizontal() ? tabRect.width() : tabRect.height();
    const int tabNear = horizontal() ? tabRect.y() : tabRect.x();
    const int tabDepth = horizontal() ? tabRect.height() : tabRect.width();
    const auto [nearEdge, farEdge] = buttonAcross(tabNear, tabNear + tabDepth);
    int from;
    // Where the caption is not turned along the row the button is centred. Otherwise it keeps 4
    // pixels from the slope, on the right as 12 + 4 = 16, the amount tabLength() adds for it.
    if (!rotated())
        from = tabFrom + (tabLen - kButtonSize) / 2;
    else if (onLeft)
        from = tabFrom + leftSlope() + 4;
    else
        from = tabFrom + tabLen - rightSlope() - 16;
    return place(from, from + kButtonSize, nearEdge, farEdge);
}

bool ButtonSetLayout::glowStyle() const
{
    if (m_in.rounding != 1)
        return false;
    return m_in.shape == tsRectangle || !rotated();
}

int ButtonSetLayout::leftSlope() const
{
    if (glowStyle() || !rotated())
        return 0;
    // A ramp's length grows with the rounding: 3 gives 3 * 2 + 5 = 11 pixels.
    return m_in.shape == tsLeftRamp || m_in.shape == tsLeftRightRamp ? m_in.rounding * 2 + 5 : 0;
}

int ButtonSetLayout::rightSlope() const
{
    if (glowStyle() || !rotated())
        return 0;
    return m_in.shape == tsRightRamp || m_in.shape == tsLeftRightRamp ? m_in.rounding * 2 + 5 : 0;
}

int ButtonSetLayout::tabLength(int index) const
{
    const TabMetrics &tab = m_in.tabs.at(index);
    // A fixed width overrides the measured contents, image and close button included.
    if (m_in.width > 0)
        return m_in.width;
    const bool imageBeside = m_in.imagePosition == ipLeft || m_in.imagePosition == ipRight;
    // Here the length runs across the caption's lines, so heights count. A text 14 high with an
    // image 16 high needs 16 + 12 = 28 when they stand side by side and 14 + 16 + 2 + 12 = 44 when
    // stacked.
    if (!rotated()) {
        int across = tab.textHeight;
        if (!tab.image.isEmpty())
            across = imageBeside ? std::max(tab.textHeight, tab.image.height())
                                 : tab.textHeight + tab.image.height() + 2;
        return across + 12;
    }
    // A rectangle tab with margins of 4 and a text of 40 takes 4 + 40 + 5 + 4 = 53; an image 16
    // wide beside the text makes it 71, and a close button 87.
    int length = leftSlope() + m_in.leftMargin + tab.textWidth + 5 + m_in.rightMargin + rightSlope();
    if (imageBeside && !tab.image.isEmpty())
        length += tab.image.width() + 2;
    if (m_in.closeButton && m_in.closeOnTab && tab.showClose)
        length += 16;
    return length;
}

QList<QRect> ButtonSetLayout::tabRects() const
{
    return tabRects(m_in.scrollVisible ? m_in.scrollPosition : 0);
}

QList<QRect> ButtonSetLayout::tabRects(int skipped) const
{
    // One entry for each tab, null until placed, so that indexes match the tab list even where
    // tabs are hidden or skipped.
    QList<QRect> rects(m_in.tabs.size());
    const int end = m_in.fullWidth ? rowLength() : buttonAreaStart();
    int pos = m_in.startMargin;
    int seen = 0;
    bool first = true;
    for (qsizetype i = 0; i < m_in.tabs.size(); ++i) {
        // The counter goes up only for visible tabs, because the first test ends the condition for
        // hidden ones.
        if (!m_in.tabs[i].visible || seen++ < skipped)
            continue;
        const int length = tabLength(int(i));
        // The first tab is placed even when it is too long, so a narrow row still shows something.
        // After the first tab that does not fit the loop stops: a shorter one further on must not
        // fill the gap out of order.
        if (pos + length > end - 1 && !first)
            break;
        rects[i] = place(pos, pos + length, bandStart(), bandEnd());
        pos += length + m_in.spacing;
        first = false;
    }
    return rects;
}

int ButtonSetLayout::tabAt(const QPoint &point) const
{
    const QList<QRect> rects = tabRects();
    for (qsizetype i = 0; i < rects.size(); ++i) {
        if (!rects[i].isNull() && rects[i].contains(point))
            return int(i);
    }
    return -1;
}

int ButtonSetLayout::visibleCount() const
{
    return int(
        std::count_if(m_in.tabs.begin(), m_in.tabs.end(), [](const TabMetrics &t) { return t.visible; }));
}

// The input is taken by value because it serves as scratch space: the helpers below write each
// trial's settings into it.
ButtonSetScrollState ButtonSetLayout::updateScroller(ButtonSetLayoutInput input, bool scrollButtonsAlways)
{
    ButtonSetScrollState state;
    state.position = input.scrollPosition;
    state.visible = scrollButtonsAlways;
    auto lastTab = [&input] {
        for (qsizetype i = input.tabs.size() - 1; i >= 0; --i) {
            if (input.tabs[i].visible)
                return int(i);
        }
        return -1;
    };
    // The fewest leading visible tabs to skip for the last visible tab to get a rectangle.
    auto findMax = [&](bool &found) {
        input.fullWidth = state.fullWidth;
        input.scrollVisible = state.visible;
        const ButtonSetLayout layout(input);
        const int last = lastTab();
        // With no visible tab there is nothing to reach, which counts as found with nothing to
        // skip.
        found = last < 0;
        for (int k = 0; last >= 0 && k < layout.visibleCount(); ++k) {
            if (!layout.tabRects(k).at(last).isNull()) {
                found = true;
                return k;
            }
        }
        return 0;
    };
    // Steps 2 to 4, for the scroll buttons hidden or shown.
    const int requested = input.scrollPosition;
    // Each run starts again from the requested position, since an earlier run may have clamped it
    // to another limit and has overwritten the one in the input.
    auto compute = [&] {
        const int count = ButtonSetLayout(input).visibleCount();
        bool found = false;
        state.fullWidth = false;
        state.position = requested;
        state.max = findMax(found);
        if (state.max == 0 && !found) {
            state.fullWidth = true;
            state.max = findMax(found);
            if (state.max == 0)
                state.max = std::max(0, count - 1);
        }
        if (!found)
            return;
        state.position = std::min(state.position, state.max);
        input.fullWidth = state.fullWidth;
        input.scrollVisible = state.visible;
        input.scrollPosition = state.position;
        const QList<QRect> rects = ButtonSetLayout(input).tabRects();
        // Finds the visible tab that the scroll position names, counting from 0, and whether the
        // layout gave it a rectangle.
        int seen = -1;
        bool shown = false;
        for (qsizetype i = 0; i < input.tabs.size(); ++i) {
            if (input.tabs[i].visible && ++seen == state.position) {
                shown = !rects[i].isNull();
                break;
            }
        }
        if (!shown && state.position > 0) {
            state.fullWidth = true;
            state.max = findMax(found);
            // Back in the normal layout, the skip that lets the last tab show is that layout's own.
            if (state.max == 0) {
                state.fullWidth = false;
                state.max = findMax(found);
            }
        }
    };
    compute();
    // The scroll buttons take room from the tabs: when they come to show, the last tab must still be
    // reachable with them shown.
    if (!state.visible && state.min < state.max) {
        state.visible = true;
        // Four tabs of 53 with a spacing of 4, in a row of 200 with a start margin of 4, show
        // three at a time while the scroll buttons are hidden, so the limit is 1. Once shown,
        // those buttons take 29 pixels more, only two tabs fit and the limit becomes 2.
        compute();
    }
    state.visible = state.min < state.max || scrollButtonsAlways;
    // A negative request ends up as 0.
    state.position = std::max(0, std::min(state.position, state.max));
    return state;
}
