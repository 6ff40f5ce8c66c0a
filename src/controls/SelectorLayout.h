#pragma once

#include "controls/QvSelectorItem.h"

#include <QPoint>
#include <QSize>
#include <functional>

enum TQvGripPosition
{
    gpTop,
    gpBottom
};

// The size a text takes in the panel's font; handed in so that the arithmetic runs without a widget.
using TextMeasure = std::function<QSize(const QString &)>;

struct TSelectorLayoutSettings
{
    int ButtonsPerRow = 1;
    int MinButtonWidth = 16;
    int MinButtonHeight = 16;
    int ButtonMargin = 3;
    int SideMargin = 4;
    int TopMargin = 4;
    int FullWidthButtonHeight = 20;
    bool AllowFloating = false;
    bool Floating = false;
    TQvGripPosition GripPosition = gpTop;
    // Empty without an image list.
    QSize ImageSize;
};

struct TSelectorLayoutResult
{
    QSize ButtonSize;
    int Width = 0;
    // Unchanged (the given height) when there are no items.
    int Height = 0;
    int CaptionColumnWidth = 0;
};

// Buttons of equal size in rows of ButtonsPerRow, full-width buttons and caption rows across the panel;
// writes every item's rectangle.
TSelectorLayoutResult LayoutSelectorItems(TQvSelectorItems &items, const TSelectorLayoutSettings &settings,
                                          const TextMeasure &measure, int currentHeight,
                                          int captionColumnWidth = 0);

// The first item whose rectangle holds the point, -1 for none.
int SelectorItemAtPos(const TQvSelectorItems &items, QPoint point);
