/*
 * Holds the change notices of the combo button's look and the colour presets of the style codes.
 * ApplyComboStyle writes the plain fields directly through small helpers, which announce nothing,
 * and then emits changed once for the whole set. The order inside it matters, because values
 * common to several styles are written first and single styles replace some of them.
 */
#include "controls/ComboLook.h"

#include "controls/OfficeDraw.h"

// These two colours have no default in the class. They are derived from the values that
// ColorMirrorHot and ColorMirrorHotTo start with.
TQvComboBtn::TQvComboBtn(QObject *parent)
    : QObject(parent), ColorMirrorDown(AdjustColorPercent(0xF5C8AD, -10, -10, 0)),
      ColorMirrorDownTo(AdjustColorPercent(0xFFF8F4, -10, -10, 0))
{}

void TQvComboBtn::SetWidth(int value)
{
    // Zero is accepted. The new width is stored before either signal, so a listener already reads
    // it.
    if (value < 0 || value == m_width)
        return;
    m_width = value;
    Q_EMIT widthChanged();
    Q_EMIT changed();
}

// The member pointer lets one setter serve every TColor field, the arrow colours included. Setting
// an equal value raises no signal.
void TQvComboBtn::SetColor(TColor TQvComboBtn::*field, TColor value)
{
    if (this->*field == value)
        return;
    this->*field = value;
    Q_EMIT changed();
}

void TQvComboBtn::Assign(const TQvComboBtn &source)
{
    for (TColor TQvComboBtn::*field :
         {&TQvComboBtn::Color, &TQvComboBtn::ColorTo, &TQvComboBtn::ColorMirror, &TQvComboBtn::ColorMirrorTo,
          &TQvComboBtn::ColorHot, &TQvComboBtn::ColorHotTo, &TQvComboBtn::ColorMirrorHot,
          &TQvComboBtn::ColorMirrorHotTo, &TQvComboBtn::ColorDown, &TQvComboBtn::ColorDownTo,
          &TQvComboBtn::ColorMirrorDown, &TQvComboBtn::ColorMirrorDownTo})
        this->*field = source.*field;
    Glyph = source.Glyph;
    GlyphDown = source.GlyphDown;
    GlyphHot = source.GlyphHot;
    // The comparison has to come before the copy, and widthChanged waits until all fields are
    // copied so that listeners never see a half-copied look. changed follows even when nothing
    // differed.
    const bool widthDiffers = m_width != source.m_width;
    m_width = source.m_width;
    if (widthDiffers)
        Q_EMIT widthChanged();
    Q_EMIT changed();
}

namespace {

void setNormal(TQvComboBtn &b, TColor c, TColor cTo, TColor m, TColor mTo)
{
    b.Color = c;
    b.ColorTo = cTo;
    b.ColorMirror = m;
    b.ColorMirrorTo = mTo;
    b.Gradient = b.GradientMirror = ggVertical;
}

// Only the two mirror start colours vary between the styles that use this; the other hot and down
// values are shared.
void setHotDown(TQvComboBtn &b, TColor mirrorHot, TColor mirrorDown)
{
    b.ColorHot = 0xEBFDFF;
    b.ColorHotTo = 0xACECFF;
    b.ColorMirrorHot = mirrorHot;
    b.ColorMirrorHotTo = 0xA4E9FF;
    b.ColorDown = 0x76AFF1;
    b.ColorDownTo = 0x4190F3;
    b.ColorMirrorDown = mirrorDown;
    b.ColorMirrorDownTo = 0x4C9FFD;
    b.GradientHot = b.GradientMirrorHot = b.GradientDown = b.GradientMirrorDown = ggVertical;
}

// The border colour and the gradient kinds of the selection are left as they were.
void setOffice2007Selection(TSelectionAppearance &s)
{
    s.Color = 0xEBFDFF;
    s.ColorTo = 0xABEBFF;
    s.ColorMirror = 0x69D6FF;
    s.ColorMirrorTo = 0x96E4FF;
    s.TextColor = clBlack;
    s.Rounded = true;
}

} // namespace

void ApplyComboStyle(int styleCode, TQvComboBtn &b, TSelectionAppearance &s, TComboFrameColors &frame)
{
    // This must precede the switch, since setOffice2007Selection turns rounding on again for
    // styles 4, 5 and 9.
    s.Rounded = false;
    // The common part of four styles. The switch then adds their normal colours, and style 7 also
    // replaces BorderColor with clNone.
    if (styleCode == 0 || styleCode == 1 || styleCode == 2 || styleCode == 7) {
        setHotDown(b, 0xACECFF, 0x4190F3);
        s.Color = s.ColorTo = s.ColorMirror = s.ColorMirrorTo = 0xACECFF;
        s.TextColor = clBlack;
        frame.BorderColor = 0xE0B99B;
        frame.BorderHotColor = 0x99CEDB;
    }
    switch (styleCode) {
    case 0:
        setNormal(b, 0xEEDBC8, 0xF6DDC9, 0xF6DDC9, 0xF7E1D0);
        break;
    case 1:
        setNormal(b, 0xE6D8D8, 0xEDD4C0, 0xEDD4C0, 0xC8B2B3);
        break;
    case 2:
        setNormal(b, 0xCFF0EA, 0xCFF0EA, 0xCFF0EA, 0x8CC0B1);
        break;
    case 3:
        setNormal(b, clBtnFace, clBtnFace, clBtnFace, clBtnFace);
        frame.BorderColor = clNone;
        frame.BorderHotColor = 0x99CEDB;
        break;
    case 4:
        setNormal(b, 0xEEDBC8, 0xF6DDC9, 0xEDD4C0, 0xF7E1D0);
        frame.BorderColor = 0xE0B99B;
        setHotDown(b, 0x59DAFF, 0x0E72F1);
        setOffice2007Selection(s);
        frame.BorderHotColor = 0x99CEDB;
        break;
    case 5:
        setOffice2007Selection(s);
        setNormal(b, 0xDFDED6, 0xE4E2DB, 0xD7D5CE, 0xE7E5E0);
        setHotDown(b, 0x59DAFF, 0x0E72F1);
        frame.BorderColor = 0xC0BCB2;
        break;
    case 6:
        setNormal(b, 0xFFFFFF, 0xB9D8DC, 0xB9D8DC, 0xB9D8DC);
        // This style has flat hot and down faces, one colour for all four fields of a state, so it
        // does not use setHotDown.
        b.ColorHot = b.ColorHotTo = b.ColorMirrorHot = b.ColorMirrorHotTo = 0xEFD3C6;
        b.ColorDown = b.ColorDownTo = b.ColorMirrorDown = b.ColorMirrorDownTo = 0xB59284;
        b.GradientHot = b.GradientMirrorHot = b.GradientDown = b.GradientMirrorDown = ggVertical;
        s.Color = s.ColorTo = s.ColorMirror = s.ColorMirrorTo = clHighlight;
        s.TextColor = clHighlightText;
        frame.BorderColor = clNone;
        frame.BorderHotColor = 0xE0B99B;
        break;
    case 7:
        setNormal(b, 0xFFFFFF, 0xDFEDF0, 0xDFEDF0, 0xDFEDF0);
        frame.BorderColor = clNone;
        frame.BorderHotColor = 0x99CEDB;
        break;
    case 9:
        setNormal(b, 0xF3F3F1, 0xF5F5F3, 0xEEEAE7, 0xF8F7F6);
        frame.BorderColor = 0xCCCAC9;
        setHotDown(b, 0x59DAFF, 0x0E72F1);
        setOffice2007Selection(s);
        frame.BorderHotColor = 0x99CEDB;
        break;
    default:
        // A code without a case, such as 8, changes only the rounding, yet changed is still
        // emitted.
        break;
    }
    Q_EMIT b.changed();
}
