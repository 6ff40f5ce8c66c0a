#pragma once

#include "controls/OfficeDraw.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <utility>

// What the layout needs to know of one sheet tab.
struct SheetTabMetrics
{
    bool visible = true;
    int textWidth = 0; // the caption as one line in the tab font
    int textHeight = 0;
    QSize image; // empty without a picture or image-list image
    bool showClose = true;
};

// The state the sheet tab row is laid out from.
struct WorkBookLayoutInput
{
    QSize client;
    TTabPosition position = tpBottom;
    int height = 23, startMargin = 4, endMargin = 0, leftMargin = 4, rightMargin = 4, spacing = 4, width = 0;
    TQvImagePosition imagePosition = ipLeft;
    TQvTabShape shape = tsLeftRightRamp;
    int rounding = 1;
    int pageMargin = 1;
    bool rotateTabLeftRight = true;
    bool closeButton = true;
    bool closeOnTab = false;
    bool pageListButton = false;
    bool scrollVisible = false;
    int scrollPosition = 0;
    // The tab area reaches over the button area to the end of the strip.
    bool overflow = false;
    QList<SheetTabMetrics> tabs;
};

// The scroll state worked out for a sheet tab row.
struct WorkBookScrollState
{
    int min = 0;
    int max = 0;
    int position = 0;
    bool visible = false;
    bool overflow = false;
};

// Geometry of the workbook control in client pixels, without any widget: the tab strip along the
// TabPosition side, the tabs 4 pixels in from the outer edge, the 18 x 18 buttons at the row's end and
// the page every sheet is given. Left and right rows turn the bottom and top rules by 90 degrees.
class WorkBookLayout
{
public:
    static constexpr int TabOffset = 4;
    static constexpr int ButtonSize = 18;

    explicit WorkBookLayout(WorkBookLayoutInput input);

    const WorkBookLayoutInput &input() const { return m_in; }
    bool horizontal() const { return m_in.position == tpTop || m_in.position == tpBottom; }

    QRect tabStrip() const;
    QRect tabArea() const;
    QRect buttonArea() const;
    QRect pageRect() const;
    QRect scrollBackRect() const;
    QRect scrollForwardRect() const;
    QRect pageListRect() const;
    // The close button at the end of the row; null when it is on the tab or off.
    QRect endCloseRect() const;
    // The close button on the given (active) tab.
    QRect closeOnTabRect(const QRect &tab, bool onLeft) const;

    // A plain tab is painted as a rectangle face; the others have ramps of Rounding x 2 + 5.
    bool plainTab() const;
    int leftRamp() const;
    int rightRamp() const;
    int tabLength(int index) const;
    // A null rectangle for a hidden, scrolled-off or cut-off tab.
    QList<QRect> tabRects() const;
    int tabAt(const QPoint &point) const;

    static WorkBookScrollState updateScroller(WorkBookLayoutInput input, bool scrollButtonsAlways);

private:
    // Span along the row [from, to) and across it [nearEdge, farEdge), in client pixels.
    QRect place(int from, int to, int nearEdge, int farEdge) const;
    int rowLength() const;
    bool farSide() const { return m_in.position == tpBottom || m_in.position == tpRight; }
    int buttonAreaStart() const;
    int buttonAreaEnd() const;
    std::pair<int, int> tabAcross() const;
    std::pair<int, int> buttonAcross() const;
    QRect button(int along) const;
    int firstButton() const { return buttonAreaStart() + 3; }
    int visibleCount() const;
    // The last visible tab has a rectangle that ends inside the tab area.
    bool lastTabFits() const;

    WorkBookLayoutInput m_in;
};
