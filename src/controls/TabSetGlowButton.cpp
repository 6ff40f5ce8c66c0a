#include "controls/TabSetGlowButton.h"

#include "controls/OfficeColor.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>

TabSetGlowButton::TabSetGlowButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void TabSetGlowButton::SetPicture(const QPixmap &picture)
{
    setIcon(QIcon(picture));
    setIconSize(picture.size());
    update();
}

void TabSetGlowButton::enterEvent(QEnterEvent *event)
{
    m_hot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TabSetGlowButton::leaveEvent(QEvent *event)
{
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TabSetGlowButton::paintEvent(QPaintEvent *)
{
    using G = TGlowButtonAppearance;
    // Face keys of one state: start, end, mirror start, mirror end, border.
    struct Keys
    {
        G::ColorKey color, colorTo, mirror, mirrorTo, border;
    };
    Keys keys{G::Color, G::ColorTo, G::ColorMirror, G::ColorMirrorTo, G::BorderColor};
    if (!isEnabled())
        keys = {G::ColorDisabled, G::ColorDisabledTo, G::ColorMirrorDisabled, G::ColorMirrorDisabledTo,
                G::BorderColorDisabled};
    else if (isDown())
        keys = {G::ColorDown, G::ColorDownTo, G::ColorMirrorDown, G::ColorMirrorDownTo, G::BorderColorDown};
    else if (m_hot)
        keys = {G::ColorHot, G::ColorHotTo, G::ColorMirrorHot, G::ColorMirrorHotTo, G::BorderColorHot};

    QPainter painter(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Upper half from Color to ColorTo, lower half from the mirror colours.
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, ToQColor(m_appearance.color(keys.color)));
    gradient.setColorAt(0.5, ToQColor(m_appearance.color(keys.colorTo)));
    gradient.setColorAt(0.5001, ToQColor(m_appearance.color(keys.mirror)));
    gradient.setColorAt(1, ToQColor(m_appearance.color(keys.mirrorTo)));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(gradient);
    const TColor border = m_appearance.color(keys.border);
    painter.setPen(border == clNone ? QPen(Qt::NoPen) : QPen(ToQColor(border)));
    painter.drawRoundedRect(r, 2, 2);

    const QPixmap picture = icon().pixmap(iconSize());
    painter.setOpacity(isEnabled() ? 1.0 : 0.4);
    painter.drawPixmap((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture);
}
