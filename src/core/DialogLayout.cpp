/*
 * Works out the message box's geometry in one pass: spacings and button size from the font, then
 * the block of icon and text, the button row, and from these the client size and the positions.
 * Button reads the stored results, so it needs a layout returned by Compute.
 */
#include "core/DialogLayout.h"

#include "platform/Rounding.h"

#include <algorithm>

DialogLayout DialogLayout::Compute(const Input &input)
{
    const int cx = input.charWidth;
    const int cy = input.charHeight;
    DialogLayout layout;
    // With cx = 6 and cy = 16 the side margin is 12 and the top margin 16.
    layout.horzMargin = mulDiv(8, cx, 4);
    layout.vertMargin = mulDiv(8, cy, 8);
    layout.horzSpacing = mulDiv(10, cx, 4);
    layout.vertSpacing = mulDiv(10, cy, 8);
    layout.buttonWidth = std::max(mulDiv(50, cx, 4), input.widestCaption);
    layout.buttonHeight = mulDiv(14, cy, 8);
    layout.buttonSpacing = mulDiv(4, cx, 4);

    layout.iconTextWidth = input.textSize.width();
    layout.iconTextHeight = input.textSize.height();
    if (input.hasIcon) {
        layout.iconTextWidth += layout.horzSpacing + IconSize;
        layout.iconTextHeight = std::max(layout.iconTextHeight, IconSize);
    }

    const int n = input.buttonCount;
    // Three buttons of 75 with gaps of 6 take 237. Without the check, no buttons would give a
    // negative width.
    layout.buttonGroupWidth = n > 0 ? n * layout.buttonWidth + (n - 1) * layout.buttonSpacing : 0;

    layout.client =
        QSize(std::max(layout.iconTextWidth, layout.buttonGroupWidth) + 2 * layout.horzMargin,
              layout.iconTextHeight + layout.buttonHeight + layout.vertSpacing + 2 * layout.vertMargin);
    layout.formPos = QPoint(input.screen.width() / 2 - layout.client.width() / 2,
                            input.screen.height() / 2 - layout.client.height() / 2);

    if (input.hasIcon)
        layout.image = QRect(layout.horzMargin, layout.vertMargin, IconSize, IconSize);
    // The difference is the icon plus its gap, or 0 without an icon.
    int messageLeft = layout.horzMargin + (layout.iconTextWidth - input.textSize.width());
    if (input.rightToLeft)
        messageLeft = layout.client.width() - messageLeft - input.textSize.width();
    layout.message = QRect(QPoint(messageLeft, layout.vertMargin), input.textSize);
    return layout;
}

QRect DialogLayout::Button(int index) const
{
    // The row is centred: a group of 156 in a client width of 300 starts at 72.
    const int left = (client.width() - buttonGroupWidth) / 2 + index * (buttonWidth + buttonSpacing);
    const int top = iconTextHeight + vertMargin + vertSpacing;
    return {left, top, buttonWidth, buttonHeight};
}
