/*
 * Centres the caption alone, then moves glyph and caption apart from that position by half of each
 * other's extent plus their shares of the spacing.
 */
#include "core/XiButtonLayout.h"

XiButtonLayout XiButtonLayout::Compute(QSize button, QSize text, QSize glyph, TButtonLayout layout,
                                       int spacing, bool hasCaption)
{
    const int x = (button.width() - text.width()) / 2;
    const int y = (button.height() - text.height()) / 2;
    XiButtonLayout result{{}, {x, y}};
    if (glyph.isEmpty())
        return result;

    const int gw = glyph.width(), gh = glyph.height();
    // The caption's share of the spacing; the glyph takes the rest.
    const int captionShare = hasCaption ? spacing / 2 : 0;
    const int glyphShare = hasCaption ? spacing / 2 + spacing % 2 : 0;
    switch (layout) {
    case blGlyphLeft:
        // For a 75 x 25 button, 30 x 13 text, a 16 x 16 glyph and spacing 4, x is 22: the glyph
        // starts at 22 - 8 - 2 = 12 and the caption at 22 + 8 + 2 = 32, four pixels after the
        // glyph ends at 28.
        result.glyph = {x - gw / 2 - glyphShare, (button.height() - gh) / 2};
        result.caption.rx() = x + gw / 2 + captionShare;
        break;
    case blGlyphRight:
        result.glyph = {x + text.width() - gw / 2 + glyphShare, (button.height() - gh) / 2};
        result.caption.rx() = x - gw / 2 - captionShare;
        break;
    case blGlyphTop:
        // gh / 2 drops half a pixel of an odd height, and gh % 2 moves the glyph up to make room
        // for it. Without it a glyph 15 high would stand one pixel too close to the caption.
        result.glyph = {(button.width() - gw) / 2, y - gh / 2 - gh % 2 - glyphShare};
        result.caption.ry() = y + gh / 2 + captionShare;
        break;
    case blGlyphBottom:
        result.glyph = {(button.width() - gw) / 2, y + text.height() - gh / 2 + glyphShare};
        result.caption.ry() = y - gh / 2 - captionShare;
        break;
    }
    return result;
}
