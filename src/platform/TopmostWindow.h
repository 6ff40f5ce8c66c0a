#pragma once

#include <QPointer>
#include <QWidget>

// Keeps a top-level window above the other windows of the desktop while the object lives. The window keeps
// its place on the screen: only its stacking hint changes. A null window is left alone.
class TopmostWindow
{
public:
    explicit TopmostWindow(QWidget *window);
    ~TopmostWindow();
    TopmostWindow(const TopmostWindow &) = delete;
    TopmostWindow &operator=(const TopmostWindow &) = delete;

    static void Set(QWidget *window, bool topmost);

private:
    QPointer<QWidget> m_window;
};
