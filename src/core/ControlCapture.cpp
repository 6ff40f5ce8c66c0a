/*
 * Draws a widget into a pixmap the size of its client area.
 */
#include "core/ControlCapture.h"

#include <QFrame>
#include <QWidget>

QPixmap CaptureControlBitmap(QWidget *control)
{
    if (!control)
        return QPixmap();
    const auto *frame = qobject_cast<QFrame *>(control);
    const QRect client = frame && frame->frameWidth() > 0 ? frame->contentsRect() : control->rect();
    if (client.isEmpty())
        return QPixmap();
    QPixmap pixmap(client.size());
    pixmap.fill(control->palette().color(control->backgroundRole()));
    // The flags leave out DrawWindowBackground, so the fill above has to supply the background
    // colour.
    control->render(&pixmap, QPoint(), QRegion(client), QWidget::DrawChildren);
    return pixmap;
}
