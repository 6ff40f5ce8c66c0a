#pragma once

#include "controls/QvOfficeGlowButton.h"

#include <QTimer>

// One of the small buttons at the end of a tab row: an office glow button with a copy of the styler's
// glow appearance, a picture, a click and, for the scroll buttons, a click that repeats while held.
class TabSetGlowButton : public TQvOfficeGlowButton
{
    Q_OBJECT
public:
    explicit TabSetGlowButton(QWidget *parent = nullptr);

    void SetAppearance(const TGlowButtonAppearance &appearance) { Appearance.Assign(appearance); }
    void SetPicture(const QPixmap &picture) { TQvOfficeGlowButton::SetPicture(picture.toImage()); }
    void setAutoRepeat(bool value) { m_autoRepeat = value; }
    bool autoRepeat() const { return m_autoRepeat; }
    // Clicks the button as the mouse would, when it is enabled.
    void click();

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool m_autoRepeat = false;
    QTimer m_repeat;
};
