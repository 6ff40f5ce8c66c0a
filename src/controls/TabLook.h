#pragma once

#include "controls/OfficeDraw.h"
#include "controls/TabAppearance.h"

#include <QList>
#include <QPoint>
#include <QRect>

// What a tab is at the moment it is painted.
struct TabPaintState
{
    bool enabled = true;
    bool active = false;
    bool hot = false;
    bool pressed = false;
    // Its glow timer runs; phase 0 is the hot fade, 1 the press fade.
    bool fading = false;
    int glowPhase = 2;
    int glowPosition = 0;
    int pressPosition = 0;
    bool showNonSelectedTabs = false;
};

// The face, outline and caption colour a tab is painted in; no face at all when filled is off.
struct TabLook
{
    bool filled = false;
    TabFaceColors face;
    TColor text = clNone;
};

// The window tab set's colours for a tab in the given state; background is the strip behind the tabs.
TabLook TabSetTabLook(const TQvCustomTabAppearance &appearance, const TQvGradientBackground &background,
                      const TabPaintState &state);

// The workbook's colours for a sheet tab. A hover glow (phase 0) and a selection glow (phase 1) are
// blended by glowPosition and by pressPosition (the selection total); focused paints the active tab hot.
TabLook WorkBookTabLook(const TQvCustomTabAppearance &appearance, const TQvGradientBackground &background,
                        const TabPaintState &state, bool focused);

// The single-pixel lines that finish a tab's face: a highlight near the outer edge, the outer edge
// itself and the two sides; each line runs from one point towards the other, the end point left out.
struct TabOutlineLine
{
    enum Part
    {
        Highlight,
        Edge,
        Side
    };
    QPoint from, to;
    Part part;

    // The pixels the line covers.
    QRect Pixels() const;
};

// A corner pixel painted back with the colour read at source before the face was drawn.
struct TabCornerPixel
{
    QPoint at, source;
};

struct TabOutline
{
    QList<TabOutlineLine> lines;
    QList<TabCornerPixel> corners;
};

// The window tab set's glow style. Bottom tabs are the model; top tabs mirror them, right tabs are
// bottom tabs turned onto the side and left tabs top tabs turned.
TabOutline GlowTabOutline(const QRect &tab, TTabPosition position);

// The workbook's plain (rectangular) tab, built on the same model; the outer corners take the strip's
// colour from just beside them.
TabOutline PlainTabOutline(const QRect &tab, TTabPosition position);
