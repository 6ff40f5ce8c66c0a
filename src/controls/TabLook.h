#pragma once

#include "controls/OfficeDraw.h"
#include "controls/TabAppearance.h"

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
