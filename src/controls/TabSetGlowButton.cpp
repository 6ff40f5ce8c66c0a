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
    // A held scroll button clicks at once and then keeps clicking; the click that reaches the end of the
    // row disables the button, which ends the repeat it has just started.
    m_repeat.start(kRepeatDelay);
    click();
}

// A button disabled or hidden while held never hears its release: its repeat ends here, or it would click
// again as soon as it is enabled.
void TabSetGlowButton::changeEvent(QEvent *event)
{
    TQvOfficeGlowButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        m_repeat.stop();
}

void TabSetGlowButton::hideEvent(QHideEvent *event)
{
    TQvOfficeGlowButton::hideEvent(event);
    m_repeat.stop();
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
