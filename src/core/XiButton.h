#pragma once

#include "core/XiButtonLayout.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <array>

class QKeyEvent;
class QPainter;

// The named colour sets of the gradient push button. The Neo sets switch the gradient on; the flat
// sets switch it off and keep the gradient colours for a later switch back; csCustom changes nothing.
enum TColorScheme
{
    csNeoDesert,
    csNeoSky,
    csNeoGrass,
    csNeoSilver,
    csNeoRose,
    csNeoSun,
    csDesert,
    csGrass,
    csSky,
    csSun,
    csRose,
    csSilver,
    csCustom
};

// A self-drawn push button with a colour set for each of four looks (normal, hot, pressed, disabled),
// an optional vertical gradient, a 3D edge, a glyph beside, above or below its caption and a focus
// rectangle. As a dialog button a click ends its dialog with ModalResult (0 leaves it open), and the
// keys its window does not use itself reach it: Return clicks the Default button, Escape the Cancel
// button. All painting happens in paint events.
class TXiButton : public QAbstractButton
{
    Q_OBJECT

public:
    // The colours by index: 6 x look (normal, over, down, disabled) + role (face, gradient, dark
    // edge, light edge, border, text), then the focus rectangle.
    enum TXiColor
    {
        ColorFace,
        ColorGrad,
        ColorDark,
        ColorLight,
        ColorBorder,
        ColorText,
        OverColorFace,
        OverColorGrad,
        OverColorDark,
        OverColorLight,
        OverColorBorder,
        OverColorText,
        DownColorFace,
        DownColorGrad,
        DownColorDark,
        DownColorLight,
        DownColorBorder,
        DownColorText,
        DisabledColorFace,
        DisabledColorGrad,
        DisabledColorDark,
        DisabledColorLight,
        DisabledColorBorder,
        DisabledColorText,
        ColorFocusRect
    };
    static constexpr int ColorCount = 25;

    // 75 x 25 pixels in the csNeoSilver colours, whose hot and pressed gradients end in white.
    explicit TXiButton(QWidget *parent = nullptr);

    QColor Color(TXiColor index) const { return m_colors[index]; }
    // Stores the colour; the scheme becomes csCustom.
    void SetColorByIndex(TXiColor index, const QColor &color);
    TColorScheme ColorScheme() const { return m_scheme; }
    void SetColorScheme(TColorScheme scheme);

    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool on);
    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout layout);
    // The button keeps its own copy of the picture; a null image is no glyph.
    const QImage &Glyph() const { return m_glyph; }
    void SetGlyph(const QImage &glyph);
    // Pixels between glyph and caption.
    int Spacing() const { return m_spacing; }
    void SetSpacing(int spacing);
    // The glyph's top-left pixel names its transparent colour.
    bool TransparentGlyph() const { return m_transparentGlyph; }
    void SetTransparentGlyph(bool on);
    bool Gradient() const { return m_gradient; }
    void SetGradient(bool on);
    bool HotTrack() const { return m_hotTrack; }
    void SetHotTrack(bool on) { m_hotTrack = on; }
    // Whether Tab and a click give the button the focus.
    bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
    void SetTabStop(bool on);

    bool Default() const { return m_default; }
    void SetDefault(bool isDefault) { m_default = isDefault; }
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool isCancel) { m_cancel = isCancel; }
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result) { m_modalResult = result; }

    QSize sizeHint() const override;

    // Fills rect with a vertical gradient, one row at a time, from start at the top towards end.
    // A rectangle without height draws nothing.
    static void DrawGradient(QPainter &painter, const QRect &rect, const QColor &start, const QColor &end);

protected:
    // Paints everything but the focus rectangle.
    void PaintButton(QPainter &painter);

    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    enum State
    {
        Normal,
        Hot,
        Pressed
    };

    void SetState(State state);
    void PointerInside(bool inside);
    void Clicked();
    void WatchWindow();
    bool IsDialogKey(const QKeyEvent &key) const;
    void PrepareGlyph();

    std::array<QColor, ColorCount> m_colors;
    TColorScheme m_scheme = csCustom;
    bool m_ctl3D = true;
    TButtonLayout m_layout = blGlyphLeft;
    QImage m_glyph;
    // The glyph as drawn: with its transparent colour cut out when TransparentGlyph is on.
    QImage m_drawnGlyph;
    int m_spacing = 4;
    bool m_transparentGlyph = true;
    bool m_gradient = false;
    bool m_hotTrack = true;
    bool m_default = false;
    bool m_cancel = false;
    int m_modalResult = 0;

    State m_state = Normal;
    bool m_mouseIsDown = false;
    bool m_pointerInside = false;
    bool m_hasFocus = false;
    // The window whose unused keys the button watches for Return and Escape.
    QPointer<QWidget> m_window;
};
