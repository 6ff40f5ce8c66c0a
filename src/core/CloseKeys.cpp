/*
 * Closes a window on Enter, Return or Esc by filtering the events of the whole application: the
 * constructor hooks the filter into qApp, and eventFilter picks out the window's own key events.
 */
#include "core/CloseKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool isCloseKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

CloseKeys::CloseKeys(QWidget *window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

CloseKeys::~CloseKeys()
{
    qApp->removeEventFilter(this);
}

bool CloseKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Events of other windows and of objects that are not widgets pass through here too and must
    // go on untouched.
    if (!widget || widget->window() != m_window || !isCloseKey(static_cast<QKeyEvent *>(event)->key()))
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claimed here, so no shortcut takes the key before it arrives as a key press.
        event->accept();
        return true;
    }
    m_window->close();
    return true;
}
