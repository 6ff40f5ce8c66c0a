#pragma once

#include "controls/GlowButtonAppearance.h"

#include <QAbstractButton>

// One of the small buttons of the tab row, painted from a copy of the styler's glow appearance.
class TabSetGlowButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit TabSetGlowButton(QWidget *parent = nullptr);

    void SetAppearance(const TGlowButtonAppearance &appearance)
    {
        m_appearance.Assign(appearance);
        update();
    }
    void SetPicture(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    TGlowButtonAppearance m_appearance;
    bool m_hot = false;
};
