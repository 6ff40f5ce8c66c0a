#pragma once

#include "controls/OfficeDraw.h"
#include "controls/TabSetTabSettings.h"

#include <QList>
#include <QRect>
#include <QSize>

// What the layout needs to know of one tab.
struct TabMetrics
{
    bool visible = true;
    int textWidth = 0; // the caption as one line in the tab font; 0 for an empty caption
    int textHeight = 0;
    QSize image; // empty when the tab shows no image
    bool showClose = true;
};

// The state the tab row is laid out from.
struct ButtonSetLayoutInput
{
    QSize client;
    TTabPosition position = tpTop;
    int edgeGap = 4;
    int leftMargin = 4, rightMargin = 4, startMargin = 4, endMargin = 0, height = 20, spacing = 4, width = 0;
    TQvImagePosition imagePosition = ipLeft;
    TQvTabShape shape = tsRectangle;
    int rounding = 1;
    bool closeButton = false;
    bool tabListButton = false;
    bool closeOnTab = false;
    bool rotateTabLeftRight = true;
    bool scrollVisible = false;
    bool fullWidth = false;
    int scrollPosition = 0;
    QList<TabMetrics> tabs;

    void takeSettings(const TQvTabSetTabSettings &settings);
};

// The scroll state worked out for a tab row.
struct ButtonSetScrollState
{
    int min = 0;
    int max = 0;
    int position = 0;
    bool visible = false;
    bool fullWidth = false;
};

// Geometry of the tab row in client pixels, without any widget: the strip the mouse hits, the band the
// tabs and buttons are drawn in, the button area at the end of the row, the tab rectangles and the
// 12 x 12 buttons. Left and right rows run the same rules along the height.
class ButtonSetLayout
{
public:
    explicit ButtonSetLayout(ButtonSetLayoutInput input);

    const ButtonSetLayoutInput &input() const { return m_in; }

    QRect tabStrip() const;
    QRect rowBand() const;
    QRect buttonArea() const;
    QRect tabsArea() const;
    QRect scrollBackRect() const;
    QRect scrollForwardRect() const;
    QRect tabListRect() const;
    // The close button at the end of the row (CloseOnTab off).
    QRect endCloseRect() const;
    // The close button on a tab of the given rectangle (CloseOnTab on, the active tab).
    QRect closeOnTabRect(const QRect &tabRect, bool onLeft) const;

    bool glowStyle() const;
    int leftSlope() const;
    int rightSlope() const;
    // Length of tab i along the row.
    int tabLength(int index) const;
    // Rectangle of every tab, a null rectangle for a tab that is hidden, scrolled away or does not fit.
    QList<QRect> tabRects() const;
    // The same with the given number of leading visible tabs skipped.
    QList<QRect> tabRects(int skipped) const;
    // First tab whose rectangle holds the point, -1 for none.
    int tabAt(const QPoint &point) const;

    bool horizontal() const { return m_in.position == tpTop || m_in.position == tpBottom; }
    bool rotated() const { return horizontal() || m_in.rotateTabLeftRight; }

    // The scroll state for the row: the fewest leading tabs to skip so the last one shows, with the
    // full-width fallback when even that fails.
    static ButtonSetScrollState updateScroller(ButtonSetLayoutInput input, bool scrollButtonsAlways);

private:
    // Span along the row [from, to) and across it [near, far), mapped to client pixels.
    QRect place(int from, int to, int nearEdge, int farEdge) const;
    int rowLength() const;
    int bandStart() const;
    int bandEnd() const;
    int buttonAreaStart() const;
    int buttonAreaEnd() const;
    // Across span of a 12-pixel button standing in the band of [bandFrom, bandTo).
    std::pair<int, int> buttonAcross(int bandFrom, int bandTo) const;
    int visibleCount() const;

    ButtonSetLayoutInput m_in;
};
