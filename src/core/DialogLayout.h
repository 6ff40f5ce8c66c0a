#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Geometry of the message dialog in units of the dialog font's average character size (a quarter of its
// width across, an eighth of its height down), so the dialog grows with its font. Every rectangle is in the
// dialog's client coordinates, except FormPos, which is in screen coordinates. No widget is involved.
class DialogLayout
{
public:
    struct Input
    {
        int charWidth = 0;  // average width of the letters A-Z, a-z
        int charHeight = 0; // height of a line of that text
        QSize textSize;     // the wrapped message's extent
        bool hasIcon = false;
        int buttonCount = 0;
        int widestCaption = 0; // widest cached caption of the selected buttons, 0 when none
        QSize screen;
        bool rightToLeft = false;
    };

    static constexpr int IconSize = 32;

    static DialogLayout Compute(const Input &input);

    int horzMargin = 0;
    int vertMargin = 0;
    int horzSpacing = 0;
    int vertSpacing = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    int buttonSpacing = 0;
    int iconTextWidth = 0;
    int iconTextHeight = 0;
    int buttonGroupWidth = 0;
    QSize client;
    QRect image; // empty without an icon
    QRect message;
    QPoint formPos;

    // The button at a position among the selected ones (0 = leftmost).
    QRect Button(int index) const;
};
