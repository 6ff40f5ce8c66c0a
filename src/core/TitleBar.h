#pragma once

#include <QString>

class QWidget;

// The room a top-level window gives its title. The window manager draws the title bar in a font of its
// own, beside the window's icon and its buttons; the desktop's sans-serif face, which the usual themes take
// for titles, bold at 8 points stands in for it, and room for the icon and three buttons is added.
namespace TitleBar {

// The width a window needs to show the whole title.
int Width(const QString &title);
// Keeps a window at least as wide as its title needs: a fixed-width window narrower than that is fixed at
// that width; a window laid out by a vertical box or a grid gets the width as its layout's least width (call
// it once the grid's rows are all in); any other window gets it as its least width.
void Fit(QWidget *window);

} // namespace TitleBar
