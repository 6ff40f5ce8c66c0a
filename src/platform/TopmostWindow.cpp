#include "platform/TopmostWindow.h"

#include <QWindow>

TopmostWindow::TopmostWindow(QWidget *window) : m_window(window)
{
    Set(window, true);
}

TopmostWindow::~TopmostWindow()
{
    Set(m_window, false);
}

void TopmostWindow::Set(QWidget *window, bool topmost)
{
    if (!window)
        return;
    // Through the native window: changing the widget's own flags would hide and re-create it.
    if (QWindow *handle = window->window()->windowHandle())
        handle->setFlag(Qt::WindowStaysOnTopHint, topmost);
}
