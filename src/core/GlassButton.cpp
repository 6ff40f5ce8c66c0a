/*
 * Paints a gradient push button and lets a click close the dialog around it. Hover, press, focus
 * and default state are read at paint time, so the handlers only store a flag and request a
 * repaint. A click runs ApplyModalResult, which hands a non-zero result to the enclosing QDialog.
 */
#include "core/GlassButton.h"

#include <QDialog>
#include <QPainter>
#include <QPainterPath>

TGlassButton::TGlassButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Connected before anyone else can listen, so the dialog's result is set first.
    connect(this, &QAbstractButton::clicked, this, &TGlassButton::ApplyModalResult);
}

void TGlassButton::SetDefault(bool isDefault)
{
    m_default = isDefault;
    update();
}

QSize TGlassButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 16, metrics.height() + 10};
}

void TGlassButton::ApplyModalResult()
{
    if (m_modalResult == 0)
        return;
    // The cast gives null when the top-level window is no QDialog; the click then closes nothing.
    if (auto *dialog = qobject_cast<QDialog *>(window()))
        dialog->done(m_modalResult);
    update();
}

void TGlassButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TGlassButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TGlassButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts a one-pixel outline on pixel centres, so it stays crisp and inside
    // the widget.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = 3.0;

    QColor top(246, 248, 252), middle(222, 230, 242), bottom(200, 214, 234);
    // Pressed is tested before hovered because the mouse is normally over the button during a
    // press.
    if (isDown()) {
        top = QColor(190, 206, 230);
        middle = QColor(170, 192, 224);
        bottom = QColor(190, 210, 238);
    } else if (m_hovered) {
        top = QColor(255, 252, 240);
        middle = QColor(252, 236, 196);
        bottom = QColor(250, 224, 160);
    }
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(0.5, middle);
    // A stop this close to the middle one makes a sharp edge instead of a smooth blend, which
    // gives the glassy look.
    gradient.setColorAt(0.51, bottom.darker(104));
    gradient.setColorAt(1.0, bottom);

    QPainterPath path;
    path.addRoundedRect(face, radius, radius);
    painter.fillPath(path, gradient);

    // Focus and default share the frame colour; only default thickens the line, and only focus
    // adds the inner ring.
    const QColor frame = hasFocus() || m_default ? QColor(40, 80, 150) : QColor(120, 140, 170);
    painter.setPen(QPen(frame, m_default ? 1.6 : 1.0));
    painter.drawPath(path);
    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
        painter.drawRoundedRect(face.adjusted(2, 2, -2, -2), radius - 1, radius - 1);
    }

    painter.setPen(isEnabled() ? QColor(20, 30, 50) : QColor(140, 140, 140));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
