#pragma once

#include "controls/GlowButtonAppearance.h"

#include <QImage>
#include <QWidget>

// A button in the office look: its face in the up, hot, down and held-down states from a glow appearance,
// an optional split arrow part on the right, and a glyph a descendant may supply before each paint.
class TQvOfficeGlowButton : public QWidget
{
    Q_OBJECT
public:
    explicit TQvOfficeGlowButton(QWidget *parent = nullptr);

    TGlowButtonAppearance Appearance;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    bool ShowCaption() const { return m_showCaption; }
    void SetShowCaption(bool value);
    bool DropDownButton() const { return m_dropDownButton; }
    void SetDropDownButton(bool value);
    QImage Picture() const { return m_picture; }
    void SetPicture(const QImage &picture);
    bool Rounded() const { return m_rounded; }
    void SetRounded(bool value);

    // Painted pressed while a drop-down it opened is shown.
    void SetHeldDown(bool value);
    bool HeldDown() const { return m_heldDown; }
    bool Hot() const { return m_hot; }

    // The width of the arrow part of a split button.
    static constexpr int ArrowPartWidth = 12;

protected:
    // A glyph drawn on the face in place of the caption's picture; a null image leaves the plain face.
    virtual QImage ProvideGlyph() { return QImage(); }
    // The face without the arrow part.
    QRect FaceRect() const;

    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintFace(QPainter &painter, const QRect &r, int firstKey, int gradientKey);

    QString m_caption;
    QImage m_picture;
    bool m_showCaption = false;
    bool m_dropDownButton = false;
    bool m_rounded = false;
    bool m_heldDown = false;
    bool m_hot = false;
    bool m_pressed = false;
};
