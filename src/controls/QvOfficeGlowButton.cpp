/*
 * Paints a button from its stored state: setters, mouse events and appearance changes record
 * something and ask for a repaint, and paintEvent works out the look anew. The face comes first
 * over the whole widget, then the arrow part of a split button, then the glyph and caption centred
 * on what is left. Pressing changes only the look here; acting on a click is left to descendants.
 */
#include "controls/QvOfficeGlowButton.h"

#include "controls/OfficeDraw.h"

#include <QMouseEvent>
#include <QPainter>

TQvOfficeGlowButton::TQvOfficeGlowButton(QWidget *parent) : QWidget(parent)
{
    connect(&Appearance, &TGlowButtonAppearance::changed, this, qOverload<>(&QWidget::update));
}

void TQvOfficeGlowButton::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TQvOfficeGlowButton::SetShowCaption(bool value)
{
    m_showCaption = value;
    update();
}

void TQvOfficeGlowButton::SetDropDownButton(bool value)
{
    m_dropDownButton = value;
    update();
}

void TQvOfficeGlowButton::SetPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void TQvOfficeGlowButton::SetRounded(bool value)
{
    m_rounded = value;
    update();
}

void TQvOfficeGlowButton::SetHeldDown(bool value)
{
    m_heldDown = value;
    update();
}

// The right side gives up the arrow part and one pixel for the divider. At a width of 60 the face
// covers columns 0 to 46, the divider is column 47 and the arrow part is 48 to 59.
QRect TQvOfficeGlowButton::FaceRect() const
{
    return m_dropDownButton ? rect().adjusted(0, 0, -ArrowPartWidth - 1, 0) : rect();
}

// Reads five colours in a row from firstKey and two gradients in a row from gradientKey, so the
// key enums must keep each state's entries adjacent and in this order.
void TQvOfficeGlowButton::paintFace(QPainter &painter, const QRect &r, int firstKey, int gradientKey)
{
    auto key = [firstKey](int offset) { return TGlowButtonAppearance::ColorKey(firstKey + offset); };
    const auto gradient = TGlowButtonAppearance::GradientKey(gradientKey);
    const auto mirror = TGlowButtonAppearance::GradientKey(gradientKey + 1);
    DrawOfficeFace(painter, r, Appearance.color(key(0)), Appearance.color(key(1)), Appearance.color(key(2)),
                   Appearance.color(key(3)), Appearance.color(key(4)), Appearance.gradient(gradient),
                   Appearance.gradient(mirror), m_rounded);
}

void TQvOfficeGlowButton::paintEvent(QPaintEvent *)
{
    using A = TGlowButtonAppearance;
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    int first = A::Color, gradient = A::Gradient;
    // The order sets the priority: disabled wins over held or pressed, and those win over hot.
    if (!isEnabled()) {
        first = A::ColorDisabled;
        gradient = A::GradientDisabled;
    } else if (m_heldDown || m_pressed) {
        first = A::ColorDown;
        gradient = A::GradientDown;
    } else if (m_hot) {
        first = A::ColorHot;
        gradient = A::GradientHot;
    }
    paintFace(painter, rect(), first, gradient);

    const QRect face = FaceRect();
    if (m_dropDownButton) {
        // The divider takes the fifth colour of the current state, the same one paintFace passes
        // last among the colours, so it changes with the state.
        painter.setPen(ToQColor(Appearance.color(A::ColorKey(first + 4))));
        painter.drawLine(face.right() + 1, 2, face.right() + 1, height() - 3);
        const int arrowLeft = face.right() + 2;
        DrawDropArrow(painter, arrowLeft + (width() - arrowLeft - 5) / 2, (height() - 3) / 2,
                      isEnabled() ? clBlack : clGray);
    }

    // A glyph from a descendant takes precedence over the stored picture, which is used only when
    // that glyph is null.
    const QImage glyph = ProvideGlyph();
    const QImage &picture = glyph.isNull() ? m_picture : glyph;
    const bool caption = m_showCaption && !m_caption.isEmpty();
    const QFontMetrics metrics(font());
    const int textWidth = caption ? metrics.horizontalAdvance(m_caption) : 0;
    const int gap = !picture.isNull() && caption ? 4 : 0;
    // A null picture has width 0, and the gap of 4 counts only between a picture and a caption. On
    // a face 100 wide, a picture of 16 and a text of 40 make 60, so the picture starts at 20 and
    // the text at 40.
    const int contentWidth = picture.width() + gap + textWidth;
    int x = face.left() + (face.width() - contentWidth) / 2;
    if (!picture.isNull()) {
        painter.drawImage(x, face.top() + (face.height() - picture.height()) / 2, picture);
        x += picture.width() + gap;
    }
    if (caption) {
        painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : ToQColor(clGray));
        painter.drawText(QRect(x, face.top(), textWidth + 1, face.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         m_caption);
    }
}

void TQvOfficeGlowButton::enterEvent(QEnterEvent *event)
{
    m_hot = true;
    update();
    QWidget::enterEvent(event);
}

void TQvOfficeGlowButton::leaveEvent(QEvent *event)
{
    m_hot = false;
    update();
    QWidget::leaveEvent(event);
}

// QWidget's own handler is not called, since it would ignore the event and pass the press on to
// the parent.
void TQvOfficeGlowButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
}

void TQvOfficeGlowButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        update();
    }
}

void TQvOfficeGlowButton::changeEvent(QEvent *event)
{
    // A button disabled while held never hears its release: it is released here, or it would come back
    // pressed when it is enabled again.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        m_pressed = false;
    // The disabled look and the caption's width are both worked out in paintEvent, so either
    // change needs a repaint.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}
