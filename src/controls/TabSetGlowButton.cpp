#include "controls/TabSetGlowButton.h"

#include <QMouseEvent>
#include <QPalette>

namespace {

constexpr int kRepeatDelay = 300;
constexpr int kRepeatInterval = 50;

} // namespace

TabSetGlowButton::TabSetGlowButton(QWidget *parent) : TQvOfficeGlowButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    SetRounded(true);
    // The strip shows round the rounded face.
    QPalette look = palette();
    look.setBrush(QPalette::Window, Qt::transparent);
    setPalette(look);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        m_repeat.setInterval(kRepeatInterval);
        click();
    });
}

void TabSetGlowButton::click()
{
    if (isEnabled())
        Q_EMIT clicked();
}

void TabSetGlowButton::mousePressEvent(QMouseEvent *event)
{
    TQvOfficeGlowButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !m_autoRepeat)
        return;
    // A held scroll button clicks at once and then keeps clicking.
    click();
    m_repeat.start(kRepeatDelay);
}

void TabSetGlowButton::mouseReleaseEvent(QMouseEvent *event)
{
    TQvOfficeGlowButton::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (m_autoRepeat) {
        m_repeat.stop();
        return;
    }
    if (rect().contains(event->position().toPoint()))
        click();
}
