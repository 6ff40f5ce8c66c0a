/*
 * Sets or clears a window's topmost state by whether another visible top-level window has the
 * stays-on-top flag.
 */
#include "platform/AboveKeptOnTop.h"

#include "platform/TopmostWindow.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

bool anotherKeptOnTop(const QWidget *window)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [window](const QWidget *other) {
        // A widget that has no native window yet has a null windowHandle.
        return other != window && other->isVisible() && other->windowHandle() &&
               other->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

} // namespace

void AboveKeptOnTop::Apply(QWidget *window)
{
    // A dialog shown again later is an ordinary window again when nothing is kept on top by then.
    QWidget *top = window->window();
    TopmostWindow::Set(top, anotherKeptOnTop(top));
}

void AboveKeptOnTop::Follow(QWidget *window)
{
    // The window is the filter's parent and deletes it with itself.
    window->installEventFilter(new AboveKeptOnTop(window));
}

bool AboveKeptOnTop::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show)
        Apply(static_cast<QWidget *>(watched));
    // The event is only watched, so the show goes on as usual.
    return false;
}
