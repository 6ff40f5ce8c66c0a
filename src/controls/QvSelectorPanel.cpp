/*
 * Draws and runs a palette of tools that sits docked or floats with a caption strip and a close
 * button. The base class handles the frame, the grip and the change to floating; the derived class
 * adds the tools. LayoutItems must run after tools or layout settings change, because painting
 * uses the rectangles it stores. Mouse handlers call the base first, then record hover, press and
 * choice in m_hotIndex, m_downIndex and m_itemIndex, which the next paint reads. Signal handlers
 * may delete the panel, so guarded pointers are tested before it is used again.
 */
#include "controls/QvSelectorPanel.h"

#include "controls/OfficeDraw.h"
#include "platform/WindowsFont.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QWindow>

namespace {

QFont pinnedFont(const QFont &base)
{
    // Eight points keep the 18-pixel buttons and 20-pixel rows whatever the desktop's font is.
    QFont font(base);
    font.setPixelSize(WindowsFont::pixelSize(8));
    return font;
}

void fillFlat(QPainter &painter, const QRect &r, TColor color)
{
    painter.fillRect(r, ToQColor(color));
}

} // namespace

TQvCustomSelectorPanel::TQvCustomSelectorPanel(QWidget *parent) : QWidget(parent)
{
    setFont(pinnedFont(font()));
    // Without tracking, moves arrive only while a button is held and nothing would light up under
    // the pointer.
    setMouseTracking(true);
    // Qt no longer clears the background, so PaintBase has to cover the whole client area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TQvCustomSelectorPanel::SetFloating(bool value)
{
    // OnFloating is sent only on the change from docked to floating; setting the same value again,
    // or docking, is silent.
    if (m_floating == value)
        return;
    m_floating = value;
    if (value)
        Q_EMIT OnFloating();
}

// Docks without a signal or a repaint, and clears the close button's state along with it.
void TQvCustomSelectorPanel::ResetFloatState()
{
    m_floating = false;
    m_closeHot = false;
    m_closeDown = false;
}

QRect TQvCustomSelectorPanel::GripRect() const
{
    // The grip is 8 pixels high: in a panel 100 high it covers rows 0 to 7 at the top, or 92 to 99
    // at the bottom.
    const int top = GripPosition == gpTop ? 0 : height() - 8;
    return QRect(0, top, width(), 8);
}

QRect TQvCustomSelectorPanel::CloseButtonRect() const
{
    // Fixed to the right edge: at a width of 120 it covers columns 102 to 116, leaving 3 pixels
    // beside it.
    return QRect(width() - 18, 3, 15, 15);
}

bool TQvCustomSelectorPanel::InCaptionStrip(QPoint pos) const
{
    return m_floating && pos.y() <= 20 && pos.x() < CloseButtonRect().left();
}

void TQvCustomSelectorPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintBase(painter);
}

void TQvCustomSelectorPanel::PaintBase(QPainter &painter)
{
    const QRect client = rect();
    const TColor from = m_floating ? ColorFloating : Color;
    const TColor to = m_floating ? ColorFloatingTo : ColorTo;
    // A second colour of clNone means a flat fill in the first colour, a convention the caption
    // strip, close button and tool faces share.
    if (to == clNone)
        fillFlat(painter, client, from);
    else
        DrawGradientBands(painter, from, to, 40, client, GradientDirection == gdHorizontal);

    if (m_floating) {
        const QRect strip(2, 2, width() - 4, 17);
        if (CaptionAppearance.ColorTo() == clNone)
            fillFlat(painter, strip, CaptionAppearance.Color());
        else
            DrawGradientBands(painter, CaptionAppearance.Color(), CaptionAppearance.ColorTo(), 80, strip,
                              CaptionAppearance.Direction() == gdHorizontal);
        if (CaptionAppearance.BorderColor != clNone) {
            painter.setPen(ToQColor(CaptionAppearance.BorderColor));
            // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so
            // it is shrunk to stay on the strip.
            painter.drawRect(strip.adjusted(0, 0, -1, -1));
        }
        if (!Text.isEmpty()) {
            QFont bold = font();
            bold.setBold(true);
            painter.setFont(bold);
            painter.setPen(ToQColor(CaptionAppearance.TextColor));
            // Ends two pixels short of the close button. At a width of 120 the text starts at 5
            // and is 102 - 2 - 2 - 3 = 95 wide, so its last column is 99.
            const QRect textRect(strip.left() + 3, strip.top(),
                                 CloseButtonRect().left() - 2 - strip.left() - 3, strip.height());
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Text);
            // The same painter goes on to draw the tools, which must not inherit the bold font.
            painter.setFont(font());
        }
        paintCloseButton(painter);
    } else if (AllowFloating) {
        const QRect grip = GripRect();
        const TQvVistaBackgroundHot &g = DragGripAppearance;
        TColor border = m_gripHot ? g.BorderColorHot : g.BorderColor;
        if (m_gripHot)
            DrawOfficeFace(painter, grip, g.ColorHot, g.ColorHotTo, g.ColorMirrorHot, g.ColorMirrorHotTo,
                           border, g.GradientHot, g.GradientMirrorHot, false);
        else
            DrawOfficeFace(painter, grip, g.Color, g.ColorTo, g.ColorMirror, g.ColorMirrorTo, border,
                           g.Gradient, g.GradientMirror, false);
        const QColor dot = ToQColor(MixColors(border, clBlack, 50));
        // Centres four dots with a pitch of 4: for a grip 120 wide, x starts at (120 - 16) / 2 + 1
        // = 53 and the dots stand at 53, 57, 61 and 65. Each white square goes down first, one
        // pixel lower and to the right, so the dark one overlaps it as a raised dot.
        int x = (grip.right() + 1 - 16) / 2 + 1;
        const int y = grip.top() + 3;
        for (int i = 0; i < 4; ++i, x += 4) {
            painter.fillRect(QRect(x + 1, y + 1, 2, 2), Qt::white);
            painter.fillRect(QRect(x, y, 2, 2), dot);
        }
    }

    // The border comes after the fills so that they cannot cover it. The top and bottom edges are
    // added only when the panel has a drop-down window.
    painter.setPen(ToQColor(WindowBorderColor));
    painter.drawLine(0, 0, 0, height() - 1);
    if (DropDownWindow) {
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

void TQvCustomSelectorPanel::paintCloseButton(QPainter &painter)
{
    const QRect r = CloseButtonRect();
    const TGlowButtonAppearance &a = CaptionAppearance.ButtonAppearance;
    TColor text = CaptionAppearance.TextColor;
    // -1 stands for the resting state, in which just the cross is drawn. Pressed is tested before
    // hot because both can be set together.
    int first = -1;
    if (m_closeDown) {
        first = TGlowButtonAppearance::ColorDown;
        text = CaptionAppearance.TextColorDown;
    } else if (m_closeHot) {
        first = TGlowButtonAppearance::ColorHot;
        text = CaptionAppearance.TextColorHot;
    }
    if (first >= 0) {
        // Relies on the order of the ColorKey enumeration: the state's first colour, its second,
        // the two mirror colours and then the border must be consecutive. The mirror gradient
        // likewise follows its main gradient.
        auto key = [first](int offset) { return TGlowButtonAppearance::ColorKey(first + offset); };
        const auto gradient = TGlowButtonAppearance::GradientKey(
            m_closeDown ? TGlowButtonAppearance::GradientDown : TGlowButtonAppearance::GradientHot);
        if (a.color(key(1)) == clNone)
            fillFlat(painter, r, a.color(key(0)));
        else
            DrawOfficeFace(painter, r, a.color(key(0)), a.color(key(1)), a.color(key(2)), a.color(key(3)),
                           a.color(key(4)), a.gradient(gradient),
                           a.gradient(TGlowButtonAppearance::GradientKey(gradient + 1)), false);
    }
    DrawCross(painter, r, text, 7);
}

void TQvCustomSelectorPanel::startMove()
{
    // The native handle is null until the window has been created; the move is then skipped.
    // Otherwise the window system takes over the drag.
    if (QWindow *handle = window()->windowHandle())
        handle->startSystemMove();
}

void TQvCustomSelectorPanel::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // A floating panel has no grip, so the first move after floating also clears the grip's
    // highlight and cursor.
    const bool overGrip = !m_floating && AllowFloating && GripRect().contains(pos);
    if (overGrip != m_gripHot) {
        m_gripHot = overGrip;
        setCursor(overGrip ? Qt::SizeAllCursor : Qt::ArrowCursor);
        update(GripRect());
    }
    if (m_floating) {
        const bool overClose = CloseButtonRect().contains(pos);
        if (overClose != m_closeHot) {
            m_closeHot = overClose;
            // Evaluated only when the pointer crosses the button's edge: dragging off releases it,
            // and coming back with the left button still held presses it again.
            m_closeDown = overClose && (event->buttons() & Qt::LeftButton);
            update(CloseButtonRect());
        }
    }
}

void TQvCustomSelectorPanel::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // While docked, only the grip matters here; a press elsewhere is left to the derived class.
    if (!m_floating) {
        if (AllowFloating && GripRect().contains(pos)) {
            // SetFloating sends OnFloating, and a handler may delete this panel.
            QPointer<TQvCustomSelectorPanel> guard(this);
            SetFloating(true);
            if (!guard)
                return;
            // The press is forgotten before the system move starts, since the matching release may
            // go to the window system instead of this panel.
            ResetMouseState();
            startMove();
        }
        return;
    }
    if (CloseButtonRect().contains(pos)) {
        m_closeDown = true;
        update(CloseButtonRect());
    } else if (InCaptionStrip(pos)) {
        startMove();
    } else if (m_closeDown) {
        m_closeDown = false;
        update(CloseButtonRect());
    }
}

void TQvCustomSelectorPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_floating)
        return;
    // The pressed flag has to be read before it is cleared below. A click counts only if the
    // button was still pressed and the pointer is released over it.
    const bool onClose = m_closeDown && CloseButtonRect().contains(event->position().toPoint());
    m_closeDown = false;
    update(CloseButtonRect());
    if (!onClose)
        return;
    // Hiding the window runs code outside the panel that may delete it, so the signal is sent only
    // if the panel survived.
    QPointer<TQvCustomSelectorPanel> guard(this);
    if (DropDownWindow)
        DropDownWindow->hide();
    if (guard)
        Q_EMIT OnCloseBtnClick();
}

void TQvCustomSelectorPanel::leaveEvent(QEvent *)
{
    m_closeHot = m_closeDown = false;
    if (m_gripHot) {
        m_gripHot = false;
        setCursor(Qt::ArrowCursor);
    }
    // One full repaint clears both the grip's and the close button's highlight.
    update();
}

void TQvCustomSelectorPanel::keyPressEvent(QKeyEvent *event)
{
    // F2 is consumed only when there is a window to hide; otherwise it takes QWidget's path like
    // other keys.
    if (event->key() == Qt::Key_F2 && DropDownWindow) {
        DropDownWindow->hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

TQvSelectorPanel::TQvSelectorPanel(QWidget *parent) : TQvCustomSelectorPanel(parent)
{
    connect(&SelectionAppearance, &TGlowButtonAppearance::changed, this, qOverload<>(&QWidget::update));
}

void TQvSelectorPanel::SetButtonsPerRow(int value)
{
    // Out-of-range values are pulled in, so 0 becomes 1 and 40 becomes 16. The new value shows
    // after the next LayoutItems.
    m_buttonsPerRow = std::clamp(value, 1, 16);
}

// A negative index clears the choice. An index outside the list, a caption row or a disabled tool
// leaves the previous choice in place. Nothing is repainted here, so the caller must update the
// affected tools.
void TQvSelectorPanel::SetItemIndex(int index)
{
    if (index < 0) {
        m_itemIndex = -1;
        return;
    }
    const TQvSelectorItem *item = Items.GetItem(index);
    if (item && item->Selectable() && index != m_itemIndex)
        m_itemIndex = index;
}

void TQvSelectorPanel::LayoutItems()
{
    // Gathers everything the layout depends on into one structure, so LayoutSelectorItems works
    // without access to the panel. Image size is taken from the first image alone.
    TSelectorLayoutSettings settings;
    settings.ButtonsPerRow = m_buttonsPerRow;
    settings.MinButtonWidth = MinButtonWidth;
    settings.MinButtonHeight = MinButtonHeight;
    settings.ButtonMargin = ButtonMargin;
    settings.AllowFloating = AllowFloating;
    settings.Floating = Floating();
    settings.GripPosition = GripPosition;
    if (!Images.isEmpty())
        settings.ImageSize = Images.first().size();
    const QFontMetrics metrics(font());
    // Texts are measured in the panel's own font, the one they are drawn with.
    const auto measure = [&metrics](const QString &text) { return metrics.size(Qt::TextSingleLine, text); };
    const TSelectorLayoutResult result =
        LayoutSelectorItems(Items, settings, measure, height(), m_captionColumnWidth);
    // The column width is fed into the next layout and also places images beside left-justified
    // captions in drawContents, so it is stored before the repaint.
    m_captionColumnWidth = result.CaptionColumnWidth;
    resize(result.Width, result.Height);
    update();
}

// Ends a press without touching m_hotIndex, so the tool under the pointer keeps its highlight.
void TQvSelectorPanel::ResetMouseState()
{
    m_downIndex = -1;
    m_mouseInside = false;
}

bool TQvSelectorPanel::drawsItems() const
{
    // Connecting a handler is what switches owner drawing on. It is asked at each paint, so
    // connecting or disconnecting later takes effect too.
    return isSignalConnected(QMetaMethod::fromSignal(&TQvSelectorPanel::OnDrawItem));
}

void TQvSelectorPanel::updateItem(int index)
{
    // GetItem gives null for -1 or an index past the end, which lets callers pass an old index
    // without checking it.
    if (const TQvSelectorItem *item = Items.GetItem(index))
        update(item->Rect);
}

void TQvSelectorPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintBase(painter);
    for (int i = 0; i < Items.Count(); ++i)
        drawItem(painter, i);
}

void TQvSelectorPanel::drawStateFace(QPainter &painter, const QRect &r, TGlowButtonAppearance::ColorKey first,
                                     TGlowButtonAppearance::ColorKey border,
                                     TGlowButtonAppearance::GradientKey gradient)
{
    const TQvSelectionAppearance &a = SelectionAppearance;
    // As with the close button, the four face colours must be consecutive in the enumeration,
    // starting at first. The border key is passed separately.
    auto key = [first](int offset) { return TGlowButtonAppearance::ColorKey(first + offset); };
    // The flat form has neither border nor rounded corners.
    if (a.color(key(1)) == clNone) {
        painter.fillRect(r, ToQColor(a.color(first)));
        return;
    }
    DrawOfficeFace(painter, r, a.color(key(0)), a.color(key(1)), a.color(key(2)), a.color(key(3)),
                   a.color(border), a.gradient(gradient),
                   a.gradient(TGlowButtonAppearance::GradientKey(gradient + 1)), a.Rounded);
}

void TQvSelectorPanel::drawItem(QPainter &painter, int index)
{
    const TQvSelectorItem *item = Items.GetItem(index);
    if (!item)
        return;
    using A = TGlowButtonAppearance;
    const QRect r = item->Rect;
    const bool owned = drawsItems();
    // The tool's own background leaves a 3-pixel margin on each side, so a 20 by 20 tool gets a 14
    // by 14 patch.
    const QRect inset = r.adjusted(3, 3, -3, -3);
    TColor textColor = SelectionAppearance.TextColor;

    if (item->ItemType == itCaption) {
        if (!owned && item->BackGroundColor != clNone)
            painter.fillRect(inset, ToQColor(item->BackGroundColor));
        const bool hasImage = item->ImageIndex >= 0 && !Images.isEmpty();
        // A caption row with neither text nor image becomes a separator, a line across the middle:
        // a row at 40 with a height of 9 has it at 40 + 4 = 44.
        if (hasImage || !item->Caption.isEmpty()) {
            const TColor c = CaptionAppearance.Color(), cTo = CaptionAppearance.ColorTo();
            if (c != clNone && cTo != clNone)
                DrawGradientBands(painter, c, cTo, 80, r, CaptionAppearance.Direction() == gdHorizontal);
            else if (c != clNone || cTo != clNone)
                painter.fillRect(r, ToQColor(c));
            if (CaptionAppearance.BorderColor != clNone) {
                painter.setPen(ToQColor(CaptionAppearance.BorderColor));
                painter.drawRect(r.adjusted(0, 0, -1, -1));
            }
        } else if (!owned) {
            painter.setPen(ToQColor(WindowBorderColor));
            const int y = r.top() + r.height() / 2;
            painter.drawLine(r.left(), y, r.right(), y);
        }
        textColor = CaptionAppearance.TextColor;
    } else if (item->Enable) {
        // Pressed wins over hot and hot over chosen, so the chosen tool loses its checked look
        // while the pointer is on it. State faces are drawn even when a handler paints the
        // contents.
        if (index == m_downIndex) {
            drawStateFace(painter, r, A::ColorDown, A::BorderColorDown, A::GradientDown);
            textColor = SelectionAppearance.TextColorDown;
        } else if (index == m_hotIndex) {
            drawStateFace(painter, r, A::ColorHot, A::BorderColorHot, A::GradientHot);
            textColor = SelectionAppearance.TextColorHot;
        } else {
            // Painted before the checked face, which goes on top of it.
            if (!owned && item->BackGroundColor != clNone)
                painter.fillRect(inset, ToQColor(item->BackGroundColor));
            if (index == m_itemIndex) {
                drawStateFace(painter, r, A::ColorChecked, A::BorderColorChecked, A::GradientChecked);
                textColor = SelectionAppearance.TextColorChecked;
            }
        }
    } else {
        const TColor disabled = SelectionAppearance.color(A::ColorDisabled);
        // A second colour selects the gradient face and a first colour alone a flat fill; with
        // neither, the panel's background shows through.
        if (SelectionAppearance.color(A::ColorDisabledTo) != clNone)
            drawStateFace(painter, r, A::ColorDisabled, A::BorderColorDisabled, A::GradientDisabled);
        else if (disabled != clNone)
            painter.fillRect(r, ToQColor(disabled));
        textColor = SelectionAppearance.TextColorDisabled;
    }
    drawContents(painter, *item, index, textColor);
}

void TQvSelectorPanel::drawContents(QPainter &painter, const TQvSelectorItem &item, int index,
                                    TColor textColor)
{
    const QRect r = item.Rect;
    painter.setPen(ToQColor(textColor));
    // The handler replaces both caption and image. The pen already holds the text colour of the
    // tool's state.
    if (drawsItems()) {
        Q_EMIT OnDrawItem(painter, index, r);
        return;
    }
    QRect t = r.adjusted(ButtonMargin, 0, 0, 0);
    const int textFlags = Qt::TextSingleLine | Qt::AlignVCenter;
    // Drawn before the image because the image step moves the left edge of t.
    if (!item.Caption.isEmpty() && item.CaptionAlignment == taLeftJustify)
        painter.drawText(t, textFlags | Qt::AlignLeft, item.Caption);
    if (item.ImageIndex >= 0 && item.ImageIndex < Images.size()) {
        const QImage &image = Images.at(item.ImageIndex);
        // Left-justified captions share a column, so their images line up after it: with a column
        // of 60 and t starting at 3, the image goes to 65. For other alignments the image comes
        // first.
        const int x = item.CaptionAlignment == taLeftJustify ? m_captionColumnWidth + t.left() + 2 : t.left();
        if (item.Enable) {
            painter.drawImage(x, t.top() + 2, image);
        } else {
            // Save and restore keep the reduced opacity from reaching the tools drawn afterwards.
            painter.save();
            painter.setOpacity(0.4);
            painter.drawImage(x, t.top() + 2, image.convertToFormat(QImage::Format_Grayscale8));
            painter.restore();
        }
        // The caption follows the image: from 3, an image 16 wide moves the text's left edge to
        // 21.
        t.setLeft(t.left() + image.width() + 2);
    }
    if (item.Caption.isEmpty())
        return;
    // Left-justified text is already drawn. Right-justified here means to the right of the image,
    // with the text flush left in the space that remains.
    if (item.CaptionAlignment == taCenter)
        painter.drawText(t, textFlags | Qt::AlignHCenter, item.Caption);
    else if (item.CaptionAlignment == taRightJustify)
        painter.drawText(t, textFlags | Qt::AlignLeft, item.Caption);
}

void TQvSelectorPanel::mouseMoveEvent(QMouseEvent *event)
{
    QPointer<TQvSelectorPanel> guard(this);
    TQvCustomSelectorPanel::mouseMoveEvent(event);
    const int i = ItemAtPos(event->position().toPoint());
    // Off the tools, both hover and press end. The indices are then both -1, so the comparison
    // below returns.
    if (i == -1 && m_hotIndex != -1) {
        const int old = m_hotIndex;
        m_hotIndex = -1;
        m_downIndex = -1;
        updateItem(old);
    }
    if (i == m_hotIndex)
        return;
    // Moving straight from one tool to another carries the press along: with tool 2 held, going to
    // tool 5 turns m_downIndex into 5. The old tool is repainted without its highlight.
    if (m_hotIndex != -1) {
        const int old = m_hotIndex;
        m_hotIndex = -1;
        if (m_downIndex != -1)
            m_downIndex = i;
        updateItem(old);
    }
    const TQvSelectorItem *item = Items.GetItem(i);
    if (!item)
        return;
    if (item->Selectable()) {
        m_hotIndex = i;
        // Crossing a gap cleared m_downIndex, but m_mouseInside still records the held press, so
        // reaching a tool presses it again.
        if (m_mouseInside)
            m_downIndex = i;
        updateItem(i);
    }
    // Disabled tools and caption rows still get their hint. Hiding the shown tip keeps the
    // previous tool's text from lingering.
    setToolTip(item->Hint);
    QToolTip::hideText();
    // Sent once on entry, because later moves over the same tool return early at the comparison
    // above.
    if (item->Selectable())
        Q_EMIT OnHotTool(i);
}

void TQvSelectorPanel::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // A press in a floating panel's top strip, rows 0 to 20, moves or closes the panel and must
    // not count as a press among the tools.
    if (!(Floating() && pos.y() <= 20))
        m_mouseInside = true;
    QPointer<TQvSelectorPanel> guard(this);
    // The base may float the panel here, which runs outside handlers, hence the guard test that
    // follows.
    TQvCustomSelectorPanel::mousePressEvent(event);
    if (!guard)
        return;
    const int i = ItemAtPos(pos);
    const TQvSelectorItem *item = Items.GetItem(i);
    if (item && item->Selectable()) {
        m_downIndex = i;
        updateItem(i);
    }
}

void TQvSelectorPanel::mouseReleaseEvent(QMouseEvent *event)
{
    QPointer<TQvSelectorPanel> guard(this);
    TQvCustomSelectorPanel::mouseReleaseEvent(event);
    if (!guard)
        return;
    m_mouseInside = false;
    // A release with no tool hot or pressed, such as one over a gap, selects nothing and leaves
    // the panel open.
    if (m_hotIndex == -1 && m_downIndex == -1)
        return;
    if (m_hotIndex != -1 && m_downIndex != -1) {
        // With tool 1 chosen and tool 4 pressed, the choice becomes 4 and tool 1 is repainted
        // here; tool 4 follows at the end. OnSelect is sent even when the chosen tool is clicked
        // again.
        const int old = m_itemIndex;
        SetItemIndex(m_downIndex);
        updateItem(old);
        Q_EMIT OnSelect();
        if (!guard)
            return;
    }
    // Comes after OnSelect, so handlers learn the choice before the panel is asked to close.
    // Either signal may destroy the panel.
    Q_EMIT OnCloseRequest();
    if (!guard)
        return;
    // update only queues the repaint, so the tools are drawn after the indices below have been
    // cleared.
    updateItem(m_hotIndex);
    updateItem(m_downIndex);
    m_hotIndex = -1;
    m_downIndex = -1;
}

void TQvSelectorPanel::leaveEvent(QEvent *event)
{
    TQvCustomSelectorPanel::leaveEvent(event);
    // The index is kept aside because the tool must be repainted after m_hotIndex no longer names
    // it.
    const int old = m_hotIndex;
    m_hotIndex = -1;
    m_downIndex = -1;
    updateItem(old);
}
