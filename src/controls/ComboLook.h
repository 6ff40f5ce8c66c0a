#pragma once

#include "controls/OfficeColor.h"
#include "controls/TabAppearance.h"

#include <QImage>
#include <QObject>

// The look of the office combo box's drop-down button in its normal, hot and open states. Setters store
// the value and announce the change; the plain fields change without a notice and show at the next paint.
class TQvComboBtn : public QObject
{
    Q_OBJECT
public:
    explicit TQvComboBtn(QObject *parent = nullptr);

    int Width() const { return m_width; }
    // Negative values and the current one are ignored.
    void SetWidth(int value);
    QImage Glyph, GlyphDown, GlyphHot;
    TColor Color = clBtnFace, ColorTo = clBtnFace, ColorMirror = 0xC0C0C0, ColorMirrorTo = 0xFFFFFF;
    TColor ColorHot = clBtnFace, ColorHotTo = clBtnFace, ColorMirrorHot = 0xF5C8AD,
           ColorMirrorHotTo = 0xFFF8F4;
    TColor ColorDown = clBtnFace, ColorDownTo = clBtnFace, ColorMirrorDown, ColorMirrorDownTo;
    TGDIPGradient Gradient = ggRadial, GradientMirror = ggRadial, GradientHot = ggRadial,
                  GradientMirrorHot = ggRadial, GradientDown = ggRadial, GradientMirrorDown = ggRadial;
    TColor ArrowColor = clBlack, ArrowColorHot = clBlack, ArrowColorDown = clWhite;

    void SetColor(TColor TQvComboBtn::*field, TColor value);
    // Copies the twelve colours, the glyphs and the width; the gradient kinds and arrow colours stay.
    void Assign(const TQvComboBtn &source);

Q_SIGNALS:
    void changed();
    void widthChanged();

private:
    int m_width = 12;
};

// The look of the selected row of the combo box's list.
struct TSelectionAppearance
{
    TColor BorderColor = 0xC0C0C0;
    TColor Color = 0xFFFFFF, ColorTo = 0xFFFFFF;
    TColor ColorMirror = 0xC0C0C0, ColorMirrorTo = 0xFFFFFF;
    TGDIPGradient GradientMirror = ggVertical, Gradient = ggVertical;
    TColor TextColor = clHighlightText;
    bool Rounded = false;
};

// The frame colours a style sets along with the two looks.
struct TComboFrameColors
{
    TColor BorderColor = clNone;
    TColor BorderHotColor = clNone;
};

// One of the office controls' style codes (0 to 9) applied to the two looks and the frame colours.
void ApplyComboStyle(int styleCode, TQvComboBtn &button, TSelectionAppearance &selection,
                     TComboFrameColors &frame);
