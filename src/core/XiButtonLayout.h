#pragma once

#include <QPoint>
#include <QSize>

// Where a push button's glyph stands beside its caption.
enum TButtonLayout
{
    blGlyphLeft,
    blGlyphRight,
    blGlyphTop,
    blGlyphBottom
};

// The places of a push button's glyph and caption, in button pixels: the pair forms one block
// centred on the button, spacing pixels apart when there is a caption. Halves are taken with
// integer division (toward zero), so an odd spacing puts the extra pixel on the glyph's side.
struct XiButtonLayout
{
    // Top-left corner of the glyph; meaningless without a glyph.
    QPoint glyph;
    // Top-left corner of the caption's text rectangle.
    QPoint caption;

    // button: the button's size; text: the caption's measured size; glyph: empty for none.
    static XiButtonLayout Compute(QSize button, QSize text, QSize glyph, TButtonLayout layout, int spacing,
                                  bool hasCaption);
};
