/*
 * Turns the state of a sheet tab row into client rectangles for the strip, tabs, buttons and page,
 * on whichever of the four sides the row lies. Spans are worked out along the row and across it,
 * and place swaps the axes for a left or right row. The button block is measured back from the
 * row's end and the tabs get the room before it. Nothing is cached: each query computes again from
 * the input given at construction. updateScroller runs trial layouts to find the scroll range; its
 * result takes effect only once the caller puts it into a new input.
 */
#include "documents/WorkBookLayout.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kButtonAreaDepth = 26;
// Two 18 pixel buttons, 2 pixels between them and 3 after: 18 + 2 + 18 + 3 = 41. pageListRect and
// endCloseRect add up the same distance themselves, so a change here has to be made there too.
constexpr int kScrollSlot = 41;
constexpr int kButtonSlot = 21;
// The 18 pixel button and 4 pixels between it and the tab's right end or ramp. tabLength adds this
// room and closeOnTabRect places the button in it.
constexpr int kCloseOnTabRoom = 22;

} // namespace

WorkBookLayout::WorkBookLayout(WorkBookLayoutInput input) : m_in(std::move(input)) {}

int WorkBookLayout::rowLength() const
{
    return horizontal() ? m_in.client.width() : m_in.client.height();
}

// The far ends are exclusive: place(5, 82, 273, 296) gives x 5, y 273, 77 x 23 in a bottom row and
// x 273, y 5, 23 x 77 in a right one.
QRect WorkBookLayout::place(int from, int to, int nearEdge, int farEdge) const
{
    if (horizontal())
        return QRect(from, nearEdge, to - from, farEdge - nearEdge);
    return QRect(nearEdge, from, farEdge - nearEdge, to - from);
}

// For a client 300 high and tabs 23 high, a bottom row gives 273 to 296 and a top row 4 to 27.
std::pair<int, int> WorkBookLayout::tabAcross() const
{
    const int depth = horizontal() ? m_in.client.height() : m_in.client.width();
    if (farSide())
        return {depth - m_in.height - TabOffset, depth - TabOffset};
    return {TabOffset, TabOffset + m_in.height};
}

// Shares the tabs' edge on the page side for a bottom or right row (273 to 299 in a client 300
// high), and their far edge for a top or left one (1 to 27).
std::pair<int, int> WorkBookLayout::buttonAcross() const
{
    const auto [nearEdge, farEdge] = tabAcross();
    if (farSide())
        return {nearEdge, nearEdge + kButtonAreaDepth};
    return {farEdge - kButtonAreaDepth, farEdge};
}

int WorkBookLayout::buttonAreaEnd() const
{
    return rowLength() - m_in.endMargin - m_in.pageMargin - 3;
}

// Each button shown takes its slot off the end. In a row 400 long with default margins the end is
// 396; with only the close button the start is 396 - 3 - 21 = 372, and firstButton is 375.
int WorkBookLayout::buttonAreaStart() const
{
    int start = buttonAreaEnd() - 3;
    if (m_in.scrollVisible)
        start -= kScrollSlot;
    if (m_in.pageListButton)
        start -= kButtonSlot;
    if (m_in.closeButton && !m_in.closeOnTab)
        start -= kButtonSlot;
    return start;
}

QRect WorkBookLayout::tabStrip() const
{
    const int depth = horizontal() ? m_in.client.height() : m_in.client.width();
    const int nearEdge = farSide() ? depth - m_in.height : 0;
    return place(0, rowLength(), nearEdge, nearEdge + m_in.height);
}

// With overflow set the tabs may run under the buttons to the very end of the row; otherwise they
// stop where the button block starts.
QRect WorkBookLayout::tabArea() const
{
    const auto [nearEdge, farEdge] = tabAcross();
    const int end = m_in.overflow ? rowLength() : buttonAreaStart();
    return place(m_in.startMargin + m_in.pageMargin, end, nearEdge, farEdge);
}

QRect WorkBookLayout::buttonArea() const
{
    const auto [nearEdge, farEdge] = buttonAcross();
    return place(buttonAreaStart(), buttonAreaEnd(), nearEdge, farEdge);
}

// The corner constructor of QRect includes both points, hence the extra - 1. One more pixel is
// left free on the side opposite the tabs: a bottom row in 400 x 300 with margin 1 and height 23
// gives (1, 2) to (398, 276), just before the strip at 277.
QRect WorkBookLayout::pageRect() const
{
    const int w = m_in.client.width(), h = m_in.client.height(), m = m_in.pageMargin, t = m_in.height;
    switch (m_in.position) {
    case tpTop:
        return QRect(QPoint(m, t), QPoint(w - m - 1, h - m - 2));
    case tpLeft:
        return QRect(QPoint(t, m), QPoint(w - m - 2, h - m - 1));
    case tpRight:
        return QRect(QPoint(m + 1, m), QPoint(w - t - 1, h - m - 1));
    default:
        return QRect(QPoint(m, m + 1), QPoint(w - m - 1, h - t - 1));
    }
}

QRect WorkBookLayout::button(int along) const
{
    const auto [nearEdge, farEdge] = buttonAcross();
    const int from = farSide() ? nearEdge + 5 : farEdge - 23;
    return place(along, along + ButtonSize, from, from + ButtonSize);
}

QRect WorkBookLayout::scrollBackRect() const
{
    return m_in.scrollVisible ? button(firstButton()) : QRect();
}

QRect WorkBookLayout::scrollForwardRect() const
{
    return m_in.scrollVisible ? button(firstButton() + ButtonSize + 2) : QRect();
}

QRect WorkBookLayout::pageListRect() const
{
    if (!m_in.pageListButton)
        return {};
    return button(m_in.scrollVisible ? firstButton() + 2 * ButtonSize + 2 + 3 : firstButton());
}

// Steps over whatever is shown before it. With firstButton at 100, the close button lies at 161
// after scroll buttons and page list, at 120 after the list alone, and at 141 after the scroll
// buttons alone.
QRect WorkBookLayout::endCloseRect() const
{
    if (!m_in.closeButton || m_in.closeOnTab)
        return {};
    int along = firstButton();
    if (m_in.pageListButton)
        along =
            (m_in.scrollVisible ? firstButton() + 2 * ButtonSize + 2 + 3 : firstButton()) + ButtonSize + 2;
    else if (m_in.scrollVisible)
        along = firstButton() + 2 * ButtonSize + 2 + 3;
    return button(along);
}

// Across a horizontal row the button lines up with those at the row's end, 5 pixels in from the
// same tab edge as button uses. In a vertical row it is centred across the tab and placed along y.
QRect WorkBookLayout::closeOnTabRect(const QRect &tab, bool onLeft) const
{
    if (tab.isNull())
        return {};
    if (!horizontal()) {
        const int x = tab.x() + (tab.width() - ButtonSize) / 2;
        const int y =
            onLeft ? tab.y() + leftRamp() + 4 : tab.y() + tab.height() - kCloseOnTabRoom - rightRamp();
        return QRect(x, y, ButtonSize, ButtonSize);
    }
    const int x = onLeft ? tab.x() + leftRamp() + 4 : tab.x() + tab.width() - kCloseOnTabRoom - rightRamp();
    const int y = m_in.position == tpBottom ? tab.y() + 5 : tab.y() + tab.height() - 5 - ButtonSize;
    return QRect(x, y, ButtonSize, ButtonSize);
}

bool WorkBookLayout::plainTab() const
{
    if (m_in.rounding != 1)
        return false;
    return m_in.shape == tsRectangle || (!horizontal() && !m_in.rotateTabLeftRight);
}

// Sideways tabs whose captions are not rotated have no ramps, whatever their shape. Rounding 1
// gives a ramp of 7 pixels.
int WorkBookLayout::leftRamp() const
{
    if (plainTab() || (!horizontal() && !m_in.rotateTabLeftRight))
        return 0;
    return m_in.shape == tsLeftRamp || m_in.shape == tsLeftRightRamp ? m_in.rounding * 2 + 5 : 0;
}

int WorkBookLayout::rightRamp() const
{
    if (plainTab() || (!horizontal() && !m_in.rotateTabLeftRight))
        return 0;
    return m_in.shape == tsRightRamp || m_in.shape == tsLeftRightRamp ? m_in.rounding * 2 + 5 : 0;
}

// A fixed width overrides every measurement. With the default margins and both ramps, a caption of
// 50 gives 7 + 4 + 50 + 5 + 4 + 7 = 77.
int WorkBookLayout::tabLength(int index) const
{
    if (m_in.width > 0)
        return m_in.width;
    const SheetTabMetrics &tab = m_in.tabs.at(index);
    // Unrotated captions stay upright in a vertical row, so the text's height, not its width, runs
    // along it, and only a picture above or below the text adds length.
    if (!horizontal() && !m_in.rotateTabLeftRight) {
        const bool imageAlong = m_in.imagePosition == ipTop || m_in.imagePosition == ipBottom;
        return tab.textHeight + 12 + (imageAlong && !tab.image.isEmpty() ? tab.image.height() + 2 : 0);
    }
    int length = leftRamp() + m_in.leftMargin + tab.textWidth + 5 + m_in.rightMargin + rightRamp();
    if (!tab.image.isEmpty() && (m_in.imagePosition == ipLeft || m_in.imagePosition == ipRight))
        length += tab.image.width() + 2;
    if (m_in.closeButton && m_in.closeOnTab && tab.showClose)
        length += kCloseOnTabRoom;
    return length;
}

// Returns one entry per tab, null ones included, so that an index here is also the index in the
// input's tabs.
QList<QRect> WorkBookLayout::tabRects() const
{
    QList<QRect> rects;
    const QRect area = tabArea();
    const auto [nearEdge, farEdge] = tabAcross();
    const int areaEnd = horizontal() ? area.x() + area.width() : area.y() + area.height();
    int along = horizontal() ? area.x() : area.y();
    int skipped = 0;
    bool first = true;
    for (int i = 0; i < m_in.tabs.size(); ++i) {
        if (!m_in.tabs.at(i).visible) {
            rects.append(QRect());
            continue;
        }
        // Only visible tabs count as scrolled past; hidden ones were dealt with above and do not
        // use up the scroll position.
        if (m_in.scrollVisible && skipped < m_in.scrollPosition) {
            ++skipped;
            rects.append(QRect());
            continue;
        }
        const int end = along + tabLength(i);
        // The first shown tab always gets its place; a later one that runs past the end only without
        // scroll buttons (the buttons' background is painted back over it).
        if (m_in.scrollVisible && !first && end > areaEnd - m_in.pageMargin) {
            rects.append(QRect());
        } else {
            rects.append(place(along, end, nearEdge, farEdge));
        }
        first = false;
        // Advances past a cut-off tab as well, so that a shorter tab behind it cannot take the
        // free room and appear out of order.
        along = end + m_in.spacing;
    }
    return rects;
}

int WorkBookLayout::tabAt(const QPoint &point) const
{
    const QList<QRect> rects = tabRects();
    for (int i = 0; i < rects.size(); ++i) {
        if (!rects.at(i).isNull() && rects.at(i).contains(point))
            return i;
    }
    return -1;
}

int WorkBookLayout::visibleCount() const
{
    return int(std::count_if(m_in.tabs.begin(), m_in.tabs.end(),
                             [](const SheetTabMetrics &t) { return t.visible; }));
}

// The end has to be tested as well as the rectangle, because tabRects places the first shown tab
// even where it runs past the area. With no visible tab the answer is true.
bool WorkBookLayout::lastTabFits() const
{
    const QList<QRect> rects = tabRects();
    for (int i = int(rects.size()) - 1; i >= 0; --i) {
        if (!m_in.tabs.at(i).visible)
            continue;
        const QRect r = rects.at(i);
        const QRect area = tabArea();
        const int areaEnd = horizontal() ? area.x() + area.width() : area.y() + area.height();
        const int end = horizontal() ? r.x() + r.width() : r.y() + r.height();
        return !r.isNull() && end <= areaEnd - m_in.pageMargin;
    }
    return true;
}

// The maximum is measured with the scroll buttons taking their room. In a row 300 long with the
// close button, the tabs must end by 230; three tabs of 77 with spacing 4 end at 82, 163 and 244,
// so one has to be skipped and max is 1.
WorkBookScrollState WorkBookLayout::updateScroller(WorkBookLayoutInput input, bool scrollButtonsAlways)
{
    WorkBookScrollState state;
    state.position = input.scrollPosition;
    const int visible = WorkBookLayout(input).visibleCount();
    // The fewest leading tabs to skip so that the last one fits, with the scroll buttons shown.
    auto findMax = [&input, visible]() -> int {
        WorkBookLayoutInput trial = input;
        trial.scrollVisible = true;
        for (int skip = 0; skip < std::max(1, visible); ++skip) {
            trial.scrollPosition = skip;
            if (WorkBookLayout(trial).lastTabFits())
                return skip;
        }
        return -1;
    };
    input.overflow = false;
    int max = findMax();
    // Not even the last tab alone fits beside the buttons. The search is repeated with the area
    // reaching to the row's end; findMax holds input by reference and so sees the new flag. If
    // that gives no positive result, scrolling may go as far as the last visible tab.
    if (max < 0) {
        input.overflow = true;
        state.overflow = true;
        max = findMax();
        if (max <= 0)
            max = std::max(0, visible - 1);
    }
    state.max = max;
    state.visible = state.min < state.max || scrollButtonsAlways;
    state.position = std::clamp(state.position, 0, state.max);
    return state;
}
