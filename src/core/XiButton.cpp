/*
 * Draws a push button from a table of 25 colours and turns mouse, keyboard and focus events into
 * one of three looks and a click. The appearance setters store a value and queue a repaint;
 * painting then reads those values together with the widget's enabled state. Mouse and keyboard
 * clicks alike end in the clicked signal, where Clicked may close the surrounding dialog. The
 * button also filters its window's events, so that Return and Escape can reach it without the
 * focus. A click may destroy the button, so the key handlers touch no member after click().
 */
#include "core/XiButton.h"

#include "chartengine/ChartColor.h"
#include "platform/Rounding.h"

#include <QDialog>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

// A scheme leaves a colour marked Keep as it is.
constexpr quint32 Keep = 0xFFFFFFFF;

using SchemeColors = std::array<quint32, TXiButton::ColorCount>;

// Colours 0x00BBGGRR by scheme code, in colour-index order.
constexpr std::array<SchemeColors, csCustom> Schemes{{
    // csNeoDesert
    {0xC6ECFF, 0x37BEFF, 0x009CE8, 0xB9E7FF, 0x005680, 0x000000, //
     0xB3E7FF, 0x00A3F0, 0x008ED2, 0x95DAFF, 0x005680, 0x000000, //
     0x2BBAFF, 0x77D2FF, 0x8AD9FF, 0x0077B7, 0x0070A6, 0x000000, //
     0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0x4080FF},
    // csNeoSky
    {0xFFEEDD, 0xFFB66C, 0xFFA851, 0xFFECD9, 0xB35900, 0x000000, //
     0xFFEBD7, 0xFFA346, 0xFF9E3E, 0xFFE4CA, 0xB35900, 0x000000, //
     0xFFB366, 0xFFCE9D, 0xFFD3A8, 0xFF9E3E, 0xB35900, 0x000000, //
     0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0xFFA953},
    // csNeoGrass
    {0xDDF9E8, 0x5EDF8E, 0x24B95C, 0xCBF5DB, 0x156F37, 0x000000, //
     0xBFF2D2, 0x3DD877, 0x23B459, 0xB5F0CB, 0x17793D, 0x000000, //
     0x4EDC83, 0x80E6A6, 0x89E7AC, 0x177D3E, 0x167439, 0x000000, //
     0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0x24B95C},
    // csNeoSilver
    {0xF3F3F3, 0xBCBCBC, 0xA7A7A7, 0xF7F7F7, 0x626262, 0x000000, //
     0xF0F0F0, 0xA6A6A6, 0xA2A2A2, 0xEEEEEE, 0x757575, 0x000000, //
     0xCACACA, 0xDADADA, 0xE9E9E9, 0x7C7C7C, 0x4E4E4E, 0x000000, //
     0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0xADADAD},
    // csNeoRose
    {0xE8E8FF, 0x9595FF, 0x8282FF, 0xDDDDFF, 0x00009D, 0x000000, //
     0xDFDFFF, 0x7777FF, 0x6A6AFF, 0xD7D7FF, 0x00009D, 0x000000, //
     0xA6A6FF, 0xB9B9FF, 0xCECEFF, 0x5E5EFF, 0x00009D, 0x000000, //
     0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0x5E5EFF},
    // csNeoSun
    {0xF0FFFF, 0x20D8F9, 0x00BBBB, 0xF2FFFF, 0x006464, 0x000000, //
     0xD5FCFF, 0x05BCDC, 0x00A6A6, 0xCCFFFF, 0x006464, 0x000000, //
     0x05D1F5, 0x66F0FB, 0x66F3FF, 0x008484, 0x006464, 0x000000, //
     0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0x00BBBB},
    // csDesert
    {0x95DDFF, Keep, 0x009CE8, 0xB9E7FF, 0x005680, 0x000000, //
     0x6FD0FF, Keep, 0x008ED2, 0x95DAFF, 0x005680, 0x000000, //
     0x6FD0FF, Keep, 0x8AD9FF, 0x0077B7, 0x0070A6, 0x000000, //
     0xE2E2E2, Keep, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0x4080FF},
    // csGrass
    {0x98EBB7, Keep, 0x24B95C, 0xCBF5DB, 0x156F37, 0x000000, //
     0x68E196, Keep, 0x23B459, 0xB5F0CB, 0x17793D, 0x000000, //
     0x4EDC83, Keep, 0x89E7AC, 0x177D3E, 0x167439, 0x000000, //
     0xE2E2E2, Keep, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0x00A421},
    // csSky
    {0xFFE0C1, Keep, 0xFFA953, 0xFFECD9, 0xB35900, 0x000000, //
     0xFFCD9B, Keep, 0xFFB164, 0xFFE4CA, 0xB35900, 0x000000, //
     0xFFC082, Keep, 0xFFD3A8, 0xFF9122, 0xB35900, 0x000000, //
     0xE2E2E2, Keep, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0xDC9B14},
    // csSun
    {0xA8FFFF, Keep, 0x00BBBB, 0xF2FFFF, 0x006464, 0x000000, //
     0x66F3FF, Keep, 0x00A6A6, 0xCCFFFF, 0x006464, 0x000000, //
     0x22EEFF, Keep, 0x66F3FF, 0x008484, 0x006464, 0x000000, //
     0xE2E2E2, Keep, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0x008CF4},
    // csRose
    {0xC6C6FF, Keep, 0x8282FF, 0xDDDDFF, 0x00009D, 0x000000, //
     0xB0B0FF, Keep, 0x6A6AFF, 0xD7D7FF, 0x00009D, 0x000000, //
     0x9F9FFF, Keep, 0x8888FF, 0x5E5EFF, 0x00009D, 0x000000, //
     0xE2E2E2, Keep, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0x5E5EFF},
    // csSilver
    {0xE0E0E0, Keep, 0xAEAEAE, 0xF7F7F7, 0x626262, 0x000000, //
     0xCFCFCF, Keep, 0x797979, 0xEEEEEE, 0x757575, 0x000000, //
     0xD3D3D3, Keep, 0xE9E9E9, 0x7C7C7C, 0x4E4E4E, 0x000000, //
     0xE2E2E2, Keep, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0x8A8A8A},
}};

constexpr int RolesPerLook = 6;
// The order must match the roles within TXiColor, because a colour's index is computed as look
// times RolesPerLook plus role. Pressed text, for example, is 2 * 6 + 5 = 17, which is
// DownColorText.
enum Role
{
    Face,
    Grad,
    Dark,
    Light,
    Border,
    Text
};
// Follows the State values 0 to 2, which serve directly as look numbers; 3 * 6 = 18 is
// DisabledColorFace.
constexpr int DisabledLook = 3;

} // namespace

TXiButton::TXiButton(QWidget *parent) : QAbstractButton(parent)
{
    resize(75, 25);
    setFocusPolicy(Qt::StrongFocus);
    // Qt then leaves out erasing the background, which is sound only while PaintButton fills the
    // whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // This set has no Keep entry, so it gives all 25 colours a value; a flat set would leave the
    // gradient colours invalid at this point.
    SetColorScheme(csNeoSilver);
    // Written directly, so that the button keeps naming its scheme.
    for (TXiColor index : {OverColorGrad, DownColorGrad, DisabledColorGrad})
        m_colors[index] = ChartColor::fromBgr(0xFFFFFF);
    // Connected before anyone else can listen, so the dialog's result is set first.
    connect(this, &QAbstractButton::clicked, this, &TXiButton::Clicked);
}

void TXiButton::SetColorByIndex(TXiColor index, const QColor &color)
{
    m_colors[index] = color;
    m_scheme = csCustom;
    update();
}

// Applies a named set through SetColorByIndex and then records its name. csCustom, or a code
// outside the table, changes the recorded name and leaves colours and gradient as they are.
void TXiButton::SetColorScheme(TColorScheme scheme)
{
    const int code = scheme;
    if (code >= 0 && code < csCustom) {
        // The table is indexed by the enum value, so its rows must stay in the order of
        // TColorScheme.
        const SchemeColors &colors = Schemes[size_t(code)];
        for (int i = 0; i < ColorCount; ++i) {
            if (colors[size_t(i)] != Keep)
                SetColorByIndex(TXiColor(i), ChartColor::fromBgr(colors[size_t(i)]));
        }
        // Relies on the Neo sets coming first in the enum: codes 0 to 5 switch the gradient on, 6
        // to 11 switch it off. An earlier SetGradient is overridden either way.
        m_gradient = code <= csNeoSun;
    }
    update();
    // Must come after the loop, because each SetColorByIndex call resets the scheme to csCustom.
    m_scheme = scheme;
}

void TXiButton::SetCtl3D(bool on)
{
    m_ctl3D = on;
    update();
}

void TXiButton::SetLayout(TButtonLayout layout)
{
    m_layout = layout;
    update();
}

void TXiButton::SetGlyph(const QImage &glyph)
{
    // A deep copy keeps the glyph valid even if the caller's image was built over a buffer that is
    // later freed.
    m_glyph = glyph.copy();
    PrepareGlyph();
    update();
}

void TXiButton::SetSpacing(int spacing)
{
    m_spacing = spacing;
    update();
}

void TXiButton::SetTransparentGlyph(bool on)
{
    m_transparentGlyph = on;
    PrepareGlyph();
    update();
}

void TXiButton::SetGradient(bool on)
{
    m_gradient = on;
    update();
}

void TXiButton::SetTabStop(bool on)
{
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

QSize TXiButton::sizeHint() const
{
    return {75, 25};
}

// Derives the drawn glyph from the kept one, so it has to run after a change to either the picture
// or the transparency setting. The original stays untouched, which lets transparency be switched
// off again without loss.
void TXiButton::PrepareGlyph()
{
    if (m_glyph.isNull() || !m_transparentGlyph) {
        m_drawnGlyph = m_glyph;
        return;
    }
    // The loop below reads each row as QRgb values, which needs a format of 32 bits per pixel with
    // alpha.
    m_drawnGlyph = m_glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = m_drawnGlyph.pixel(0, 0);
    for (int y = 0; y < m_drawnGlyph.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_drawnGlyph.scanLine(y));
        for (int x = 0; x < m_drawnGlyph.width(); ++x) {
            // The comparison is exact and includes alpha, so a slightly different shade of the
            // background stays visible. Zero is a fully transparent pixel.
            if (line[x] == transparent)
                line[x] = 0;
        }
    }
}

void TXiButton::DrawGradient(QPainter &painter, const QRect &rect, const QColor &start, const QColor &end)
{
    const int h = rect.height();
    if (h <= 0)
        return;
    // Dividing by h rather than h - 1 leaves the last row one step short of the end colour: from 0
    // to 100 over 4 rows the values are 0, 25, 50 and 75.
    const double stepRed = double(end.red() - start.red()) / h;
    const double stepGreen = double(end.green() - start.green()) / h;
    const double stepBlue = double(end.blue() - start.blue()) / h;
    for (int i = 0; i < h; ++i) {
        painter.setPen(QColor(int(roundHalfEven(start.red() + i * stepRed)),
                              int(roundHalfEven(start.green() + i * stepGreen)),
                              int(roundHalfEven(start.blue() + i * stepBlue))));
        painter.drawLine(rect.left(), rect.top() + i, rect.right(), rect.top() + i);
    }
}

// Paints from back to front: face, gradient, glyph, caption, border and last the 3D edge, so the
// edges stay visible over a glyph or caption that is too large.
void TXiButton::PaintButton(QPainter &painter)
{
    // Being disabled outranks the pointer state, so changeEvent needs only a repaint and no change
    // of m_state.
    const int look = isEnabled() ? int(m_state) : DisabledLook;
    const auto color = [&](Role role) { return m_colors[size_t(look * RolesPerLook + role)]; };
    const int w = width(), h = height();

    painter.fillRect(rect(), color(Face));
    if (m_gradient)
        DrawGradient(painter, rect(), color(Face), color(Grad));

    // The style decides whether the shortcut letter is underlined at the moment; in both cases the
    // "&" itself is not drawn.
    const int mnemonic = style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this)
                             ? Qt::TextShowMnemonic
                             : Qt::TextHideMnemonic;
    const int textFlags = Qt::TextSingleLine | mnemonic;
    const QFontMetrics metrics(font());
    // The width is measured with the flags used for drawing, so a mnemonic "&" takes no room. The
    // height comes from the font and is therefore the same for an empty caption.
    const QSize textSize(metrics.size(textFlags, text()).width(), metrics.height());
    const XiButtonLayout places =
        XiButtonLayout::Compute(size(), textSize, m_glyph.size(), m_layout, m_spacing, !text().isEmpty());
    // Glyph and caption move together by one pixel while pressed; the border and the edge stay in
    // place.
    const QPoint shift = m_state == Pressed ? QPoint(1, 1) : QPoint();
    if (!m_drawnGlyph.isNull())
        painter.drawImage(places.glyph + shift, m_drawnGlyph);
    painter.setPen(color(Text));
    // The rectangle is exactly the measured size, so clipping is turned off to keep glyph strokes
    // that overhang it.
    painter.drawText(QRect(places.caption + shift, textSize), textFlags | Qt::AlignCenter | Qt::TextDontClip,
                     text());

    painter.setPen(color(Border));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the given size, hence the - 1: a width of 75
    // gives 74 and paints columns 0 to 74.
    painter.drawRect(0, 0, w - 1, h - 1);
    if (m_ctl3D) {
        painter.setPen(color(Light));
        painter.drawLine(1, 1, 1, h - 2);
        painter.drawLine(1, 1, w - 2, 1);
        // Drawn after the light lines, so the dark colour takes the top right corner they share.
        // The bottom line starts at 2 and leaves the bottom left corner light.
        painter.setPen(color(Dark));
        painter.drawLine(w - 2, 1, w - 2, h - 2);
        painter.drawLine(2, h - 2, w - 2, h - 2);
    }
}

void TXiButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintButton(painter);
    if (m_hasFocus) {
        painter.setPen(m_colors[ColorFocusRect]);
        // Leaves three pixels free on each side: at a width of 75 the outline runs from column 3
        // to 71. It stays unfilled because PaintButton has left the painter without a brush.
        painter.drawRect(3, 3, width() - 7, height() - 7);
    }
}

void TXiButton::SetState(State state)
{
    m_state = state;
    update();
}

// Handles crossings of the edge, whether reported by enter and leave events or found while
// dragging; a repeated report changes nothing. Leaving restores the normal look, while entering
// changes the look only with hot tracking on.
void TXiButton::PointerInside(bool inside)
{
    if (inside == m_pointerInside)
        return;
    m_pointerInside = inside;
    if (!inside)
        SetState(Normal);
    else if (m_hotTrack)
        SetState(m_mouseIsDown ? Pressed : Hot);
}

// Listens to the button's own clicked signal, so ModalResult works the same for mouse, keyboard
// and click() called from code.
void TXiButton::Clicked()
{
    if (m_modalResult != 0 && parentWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->done(m_modalResult);
    }
    // After a mouse click this is only a passing state: mouseReleaseEvent continues afterwards and
    // may choose the hot look.
    SetState(Normal);
}

void TXiButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    PointerInside(true);
}

void TXiButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    PointerInside(false);
}

void TXiButton::mousePressEvent(QMouseEvent *event)
{
    QAbstractButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_mouseIsDown = true;
    m_pointerInside = true;
    SetState(Pressed);
}

void TXiButton::mouseMoveEvent(QMouseEvent *event)
{
    QAbstractButton::mouseMoveEvent(event);
    // While the button is held the pointer is grabbed, so crossing the edge is seen here.
    if (m_mouseIsDown)
        PointerInside(rect().contains(event->position().toPoint()));
}

void TXiButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A click may end the dialog, and with it the button.
    const QPointer<TXiButton> self(this);
    // The base class emits clicked from inside this call, so listeners have already run when it
    // returns and self must be checked before a member is used.
    QAbstractButton::mouseReleaseEvent(event);
    if (!self)
        return;
    if (event->button() == Qt::LeftButton)
        m_mouseIsDown = false;
    const QPoint at = event->position().toPoint();
    const bool inside = at.x() > 0 && at.y() > 0 && at.x() < width() && at.y() < height();
    m_pointerInside = rect().contains(at);
    SetState(inside && m_hotTrack ? Hot : Normal);
}

void TXiButton::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    m_hasFocus = true;
    update();
}

void TXiButton::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    m_hasFocus = false;
    // A Space key held while the focus moves away is released elsewhere, so the pressed look has
    // to be dropped here.
    SetState(Normal);
}

// Space only shows the pressed look and clicks on release, while Return clicks at once. Neither is
// passed to the base class, whose own handling of Space would add a second click.
void TXiButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            SetState(Pressed);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        break;
    default:
        // A key the base class ignores travels on to the parents, which is how Escape can reach
        // the window and the filter there.
        QAbstractButton::keyPressEvent(event);
    }
}

void TXiButton::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space) {
        QAbstractButton::keyReleaseEvent(event);
        return;
    }
    if (event->isAutoRepeat())
        return;
    // The look is reset before the click because a listener may delete the button.
    SetState(Normal);
    click();
}

void TXiButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}

bool TXiButton::event(QEvent *event)
{
    // The window can change when an ancestor, not the button itself, gets a new parent; checking
    // again on Show catches that case.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        WatchWindow();
    return QAbstractButton::event(event);
}

// Keeps the event filter on exactly one window, the current one, and takes it off the previous
// window first.
void TXiButton::WatchWindow()
{
    QWidget *top = window();
    if (top == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    // A button that is its own window watches nothing, since its keys already arrive in
    // keyPressEvent.
    m_window = top != this ? top : nullptr;
    if (m_window)
        m_window->installEventFilter(this);
}

bool TXiButton::IsDialogKey(const QKeyEvent &key) const
{
    // The keypad modifier is not tested, so Enter on the number pad counts as well.
    if (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    // click() does nothing on a disabled button, yet the filter would still swallow the key;
    // refusing here leaves it to the window or another button.
    if (!isEnabled() || !isVisible())
        return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return m_hasFocus || m_default;
    case Qt::Key_Escape:
        return m_cancel;
    default:
        return false;
    }
}

bool TXiButton::eventFilter(QObject *watched, QEvent *event)
{
    // Keys reach the window when the focused control did not use them.
    if (watched == m_window && event->type() == QEvent::KeyPress &&
        IsDialogKey(*static_cast<QKeyEvent *>(event))) {
        // Returning true afterwards ends the key's handling; otherwise a QDialog would go on to
        // treat Escape as a rejection.
        click();
        return true;
    }
    return QAbstractButton::eventFilter(watched, event);
}
