#pragma once

#include <functional>

class QAction;

// What the main window lends the document windows: its detach, attach and previous-size actions, which
// they put into their own menus and toolbars, and the drawing buttons it shows while a chart window is
// active. The actions stay the main window's.
struct MainWindowActions
{
    QAction *Detach = nullptr;
    QAction *IntoFrame = nullptr;
    QAction *IntoFrameVedazuv = nullptr;
    QAction *PrevSize = nullptr;
    std::function<void(bool visible)> ShowDrawButtons;
};
