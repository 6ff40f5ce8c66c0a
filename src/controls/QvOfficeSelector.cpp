/*
 * Opens a tool panel in a drop-down window below or above a button and turns a pick there into the
 * button's selection. A press or F2 leads to OpenDropDown, which creates the window, fills the
 * panel with copies of the tools, sizes and places the window and shows it. Hiding the window
 * queues its close, and the close clears the selector's pointers while the window deletes itself,
 * so later openings start with a new one. Signal handlers may delete the selector at several
 * points, hence the guards. The rest supplies the button's glyph, recolours the tool images and
 * applies colour styles.
 */
#include "controls/QvOfficeSelector.h"

#include "controls/OfficeDraw.h"
#include "platform/DropDownWatch.h"
#include "platform/DropDownWindowHints.h"
#include "platform/ScreenFit.h"
#include "platform/WindowsFont.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

TQvSelectorDropDownWindow::TQvSelectorDropDownWindow(QWidget *owner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_owner(owner),
      m_watch(new DropDownWatch(this))
{
    // Closing ends the window's life, so the selector has to drop its pointers when OnClose
    // arrives.
    setAttribute(Qt::WA_DeleteOnClose);
    new DropDownWindowHints(this, DropDownWindowHints::DropDownMenu);
    setMouseTracking(true);
    resize(100, 100);
    m_hideTimer.setInterval(1);
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    // Installed on the application, the filter sees presses in other widgets too, which the window
    // would not receive itself.
    qApp->installEventFilter(this);
    connect(m_watch, &DropDownWatch::dismissed, this, &TQvSelectorDropDownWindow::deactivated);
}

TQvSelectorDropDownWindow::~TQvSelectorDropDownWindow()
{
    m_hideTimer.stop();
}

void TQvSelectorDropDownWindow::SetSelectorPanel(TQvCustomSelectorPanel *panel)
{
    m_panel = panel;
    if (panel)
        panel->DropDownWindow = this;
}

// The panel must be laid out before this call, since its current width and height become the
// window's size.
void TQvSelectorDropDownWindow::FitToPanel()
{
    if (m_panel)
        resize(m_panel->width(), m_panel->GetPanelHeight());
}

// A dismissal counts only for a visible, docked drop-down with AutoHide on. OpenDropDown turns
// AutoHide off while it shows the window, and a floating panel stays open when the user works
// elsewhere.
void TQvSelectorDropDownWindow::deactivated()
{
    if (!AutoHide || !isVisible() || (m_panel && m_panel->Floating()))
        return;
    hide();
    m_hideTimer.start();
}

bool TQvSelectorDropDownWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && isVisible()) {
        // A press anywhere but in this window or on the button that owns it ends the drop-down; the owner
        // handles its own presses (a second press closes).
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() != this && widget != m_owner)
            deactivated();
    }
    // The press is not consumed: the widget under the mouse still gets it after the drop-down has
    // closed.
    return QWidget::eventFilter(watched, event);
}

void TQvSelectorDropDownWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, such as when the window is minimised, and
    // must not end the drop-down.
    if (!event->spontaneous())
        Q_EMIT OnHide();
}

void TQvSelectorDropDownWindow::closeEvent(QCloseEvent *event)
{
    Q_EMIT OnClose();
    QWidget::closeEvent(event);
}

void TQvSelectorDropDownWindow::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The resize corner is the last 9 pixels each way: at a width of 100 it begins at x 91.
    // mousePressEvent uses the same test, so the cursor shows where a resize starts.
    const bool corner = pos.x() > width() - 10 && pos.y() > height() - 10;
    setCursor(corner ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
}

void TQvSelectorDropDownWindow::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (pos.x() > width() - 10 && pos.y() > height() - 10)
        m_watch->StartCornerResize();
}

// Takes the place below the button if the window fits there, otherwise the one above, and lines up
// the right edges if it would pass the work area's right side. The window overlaps the button by
// one pixel. Take a button at (100, 200) of 23 by 22, a window of 150 by 120 and a work area of
// 800 by 600: 120 + 222 + 2 is below 600, so it opens at (100, 221). With the button at y 560 it
// goes up to 441, and with x 700 it moves left to 573.
TDropDownPlacement PlaceDropDown(const QRect &buttonOnScreen, QSize windowSize, const QRect &workArea)
{
    TDropDownPlacement placement;
    const QPoint p(buttonOnScreen.x(), buttonOnScreen.y() + buttonOnScreen.height());
    // Edges are computed as start plus size because QRect's bottom() and right() are one less.
    const int workBottom = workArea.y() + workArea.height();
    const int workRight = workArea.x() + workArea.width();
    if (windowSize.height() + p.y() + 2 < workBottom) {
        placement.TopLeft = QPoint(p.x(), p.y() - 1);
    } else {
        placement.TopLeft = QPoint(p.x(), p.y() - buttonOnScreen.height() - windowSize.height() + 1);
        placement.OpenedUpward = true;
    }
    if (placement.TopLeft.x() + windowSize.width() > workRight) {
        placement.TopLeft.setX(p.x() + buttonOnScreen.width() - windowSize.width());
        placement.RightAligned = true;
    }
    return placement;
}

TQvCustomOfficeSelector::TQvCustomOfficeSelector(QWidget *parent) : TQvOfficeGlowButton(parent)
{
    setGeometry(0, 0, 23, 22);
    QFont pinned = font();
    pinned.setPixelSize(WindowsFont::pixelSize(8));
    setFont(pinned);
    setFocusPolicy(Qt::NoFocus);
    connect(&SelectionAppearance, &TGlowButtonAppearance::changed, this, qOverload<>(&QWidget::update));
}

TQvCustomOfficeSelector::~TQvCustomOfficeSelector()
{
    // The window may be in the middle of one of its own handlers: let the event loop delete it.
    if (m_window) {
        // Disconnected before hide(), or OnHide would call back into a selector that is being
        // destroyed.
        m_window->disconnect(this);
        m_window->hide();
        m_window->deleteLater();
    }
}

// An index past the tools leaves the selection alone and is only remembered, so it can be set
// before the tools exist: 3 with no tools waits until Loaded finds at least four. A negative index
// passes the test and means no selection.
void TQvCustomOfficeSelector::SetSelectedIndex(int index)
{
    if (index < Tools.Count()) {
        m_selectedIndex = index;
        update();
    }
    m_pendingSelectedIndex = index;
}

void TQvCustomOfficeSelector::SetButtonsPerRow(int value)
{
    m_buttonsPerRow = std::clamp(value, 1, 16);
}

// Call this once the tools are filled; an index that is still too high stays pending.
void TQvCustomOfficeSelector::Loaded()
{
    if (m_pendingSelectedIndex < Tools.Count())
        SetSelectedIndex(m_pendingSelectedIndex);
}

// Acts as a toggle: a visible docked drop-down is closed again, while a floating one is docked,
// refilled and placed at the button anew.
void TQvCustomOfficeSelector::OpenDropDown()
{
    QPointer<TQvCustomOfficeSelector> guard(this);
    Q_EMIT OnStartDropDown();
    if (!guard)
        return;
    if (m_window && !m_window->isVisible()) {
        // Hidden with its close still queued: that drop-down ends now, its window goes by itself.
        disconnect(m_window, &TQvSelectorDropDownWindow::OnClose, this, nullptr);
        DropDownWindowClose();
        if (!guard)
            return;
    }
    m_dropDowned = true;
    if (!m_window) {
        m_window = new TQvSelectorDropDownWindow(this);
        connect(m_window, &TQvSelectorDropDownWindow::OnHide, this,
                &TQvCustomOfficeSelector::DropDownWindowHide);
        connect(m_window, &TQvSelectorDropDownWindow::OnClose, this,
                &TQvCustomOfficeSelector::DropDownWindowClose);
        connect(m_window, &QObject::destroyed, this, &TQvCustomOfficeSelector::onDropDownWindowDestroy);
    }
    if (m_window->isVisible()) {
        TQvCustomSelectorPanel *panel = m_window->SelectorPanel();
        if (!panel || !panel->Floating()) {
            // Hiding is enough here, since OnHide starts the rest of the closing.
            m_window->hide();
            return;
        }
        panel->ResetFloatState();
    }
    // The order matters: filling the panel settles its size, FitWindow gives that size to the
    // window, and the placement below depends on it.
    PrepareToolPanel();
    FitWindow();

    const QRect button(mapToGlobal(QPoint(0, 0)), size());
    const TDropDownPlacement placement =
        PlaceDropDown(button, m_window->size(), ScreenFit::AvailableFor(button));
    m_window->move(placement.TopLeft);
    m_window->OpenedUpward = placement.OpenedUpward;
    m_window->RightAligned = placement.RightAligned;

    SetHeldDown(true);
    // Off while the window is being shown and the OnDropDown handlers run, so that a dismissal
    // reported in that time does not close it at once.
    m_window->AutoHide = false;
    // Belonging to the picker's window, the drop-down stays usable while that window is a modal dialog.
    m_window->winId();
    // windowHandle() is null until a native window exists. The winId() call creates the
    // drop-down's, but the picker's own may not exist yet, hence the test.
    if (QWindow *own = window()->windowHandle())
        m_window->windowHandle()->setTransientParent(own);
    m_window->show();
    m_window->raise();
    Q_EMIT OnDropDown();
    if (!guard)
        return;
    // A handler of OnDropDown may have closed the drop-down, which leaves m_window null.
    if (m_window)
        m_window->AutoHide = true;
    update();
}

void TQvCustomOfficeSelector::FitWindow()
{
    if (m_window)
        m_window->FitToPanel();
}

void TQvCustomOfficeSelector::HideDropDown()
{
    if (m_window)
        m_window->hide();
}

// Drops every connection from the panel to this selector first, because a panel that is prepared
// again would otherwise call its slots twice. For the same reason it has to run before
// PrepareToolPanel makes its further connections.
void TQvCustomOfficeSelector::HookPanel(TQvCustomSelectorPanel *panel)
{
    panel->disconnect(this);
    connect(panel, &TQvCustomSelectorPanel::OnFloating, this, &TQvCustomOfficeSelector::PanelFloating);
    connect(panel, &TQvCustomSelectorPanel::OnCloseBtnClick, this,
            &TQvCustomOfficeSelector::PanelCloseButton);
}

// Hands the panel the selector's current settings at each opening, so changes made while it was
// closed take effect here. The panel works on copies of the tools: what happens to its items does
// not reach Tools.
void TQvCustomOfficeSelector::PrepareToolPanel()
{
    if (!m_window)
        return;
    // A child of the window, the panel is deleted with it, which is why DropDownWindowClose clears
    // both pointers together.
    if (!m_toolPanel)
        m_toolPanel = new TQvSelectorPanel(m_window);
    TQvSelectorPanel *panel = m_toolPanel;
    if (panel->parentWidget() != m_window)
        panel->setParent(m_window);
    panel->WindowBorderColor = BorderDropDownColor;
    HookPanel(panel);
    connect(panel, &TQvSelectorPanel::OnSelect, this, &TQvCustomOfficeSelector::PanelSelect);
    connect(panel, &TQvSelectorPanel::OnCloseRequest, this, &TQvCustomOfficeSelector::PanelCloseRequest);
    connect(panel, &TQvSelectorPanel::OnHotTool, this, &TQvCustomOfficeSelector::OnHotTool);
    // The drawing signal is passed on only if somebody listens to OnDrawTool at this moment; a
    // handler connected later counts from the next preparation.
    if (Connected(QMetaMethod::fromSignal(&TQvCustomOfficeSelector::OnDrawTool)))
        connect(panel, &TQvSelectorPanel::OnDrawItem, this, &TQvCustomOfficeSelector::OnDrawTool);
    panel->ResetFloatState();
    panel->Color = ColorDropDown;
    panel->ColorTo = ColorDropDownTo;
    panel->ColorFloating = ColorDropDownFloating;
    panel->ColorFloatingTo = ColorDropDownFloatingTo;
    panel->SelectionAppearance.Assign(SelectionAppearance);
    panel->DragGripAppearance = DragGripAppearance;
    panel->CaptionAppearance.Assign(CaptionAppearance);
    panel->GripPosition = DragGripPosition;
    panel->Images = ToolImages;
    panel->AllowFloating = AllowFloating;
    panel->Text = Caption();
    panel->Items.Clear();
    for (int i = 0; i < Tools.Count(); ++i) {
        TQvSelectorItem *item = panel->Items.Add();
        item->Assign(*Tools.GetItem(i));
        item->Tag = 0;
    }
    // The index is set after the copies are in place, since it refers to a position among them.
    panel->SetItemIndex(m_selectedIndex);
    panel->SetButtonsPerRow(m_buttonsPerRow);
    panel->LayoutItems();
    m_window->SetSelectorPanel(panel);
    panel->move(0, 0);
    panel->PrerenderImages = m_recolorImages;
    panel->show();
}

// The new index is stored before the selection is announced, so handlers that ask for the selected
// tool already see the new one.
void TQvCustomOfficeSelector::PanelSelect()
{
    if (!m_toolPanel)
        return;
    m_selectedIndex = m_toolPanel->ItemIndex();
    update();
    SelectFromPanel();
}

// Handlers get the selector's own tool, not the panel's copy. A panel without a current item
// announces nothing.
void TQvCustomOfficeSelector::SelectFromPanel()
{
    if (!m_toolPanel)
        return;
    const int index = m_toolPanel->ItemIndex();
    if (index >= 0)
        DoSelect(index, Tools.GetItem(index));
}

// A handler may delete the selector, so an override that calls this must guard itself before it
// goes on.
void TQvCustomOfficeSelector::DoSelect(int index, TQvSelectorItem *item)
{
    Q_EMIT OnSelect(index, item);
}

// A docked panel closes on request; a floating one stays open for further picks unless
// CloseOnSelect is set.
void TQvCustomOfficeSelector::PanelCloseRequest()
{
    if (!m_window)
        return;
    const TQvCustomSelectorPanel *panel = m_window->SelectorPanel();
    if (!panel || !panel->Floating() || CloseOnSelect)
        m_window->hide();
}

void TQvCustomOfficeSelector::PanelFloating()
{
    if (!m_window)
        return;
    m_window->resize(m_window->width(), m_window->height() + 20);
    // The items are laid out again before FitWindow, so that the window takes its height from the
    // floating layout. Another kind of panel skips this step.
    if (auto *panel = qobject_cast<TQvSelectorPanel *>(m_window->SelectorPanel()))
        panel->LayoutItems();
    FitWindow();
    Q_EMIT OnDropDownFloat();
}

void TQvCustomOfficeSelector::PanelCloseButton()
{
    m_dropDowned = false;
    Q_EMIT OnDropDownClose();
}

// The close is queued because this runs inside the window's hide event, and closing deletes the
// window. Until the queued call arrives m_window points to a hidden window, a case OpenDropDown
// handles.
void TQvCustomOfficeSelector::DropDownWindowHide()
{
    SetHeldDown(false);
    if (m_window)
        QMetaObject::invokeMethod(m_window, &QWidget::close, Qt::QueuedConnection);
}

// The signal goes out while the window and panel can still be reached; only then are the pointers
// cleared, so the next opening creates both anew.
void TQvCustomOfficeSelector::DropDownWindowClose()
{
    QPointer<TQvCustomOfficeSelector> guard(this);
    Q_EMIT OnDropDownClose();
    if (!guard)
        return;
    m_dropDowned = false;
    m_window = nullptr;
    m_toolPanel = nullptr;
}

// On a split button the main area repeats the panel's current pick without opening it. After a
// close there is no panel, so handlers of OnSelect must accept index -1 with a null item.
void TQvCustomOfficeSelector::MainAreaClick()
{
    if (!DropDownButton()) {
        OpenDropDown();
        return;
    }
    if (m_toolPanel) {
        const int index = m_toolPanel->ItemIndex();
        DoSelect(index, Tools.GetItem(index));
    } else {
        DoSelect(-1, nullptr);
    }
}

void TQvCustomOfficeSelector::mousePressEvent(QMouseEvent *event)
{
    QPointer<TQvCustomOfficeSelector> guard(this);
    TQvOfficeGlowButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The drop-down opens on the press, not on the release. Its event filter spares the owner, so
    // a second press arrives here with the window still visible and OpenDropDown closes it.
    if (DropDownButton() && event->position().x() > width() - DropDownArrowWidth)
        OpenDropDown();
    else
        MainAreaClick();
}

void TQvCustomOfficeSelector::mouseReleaseEvent(QMouseEvent *event)
{
    QPointer<TQvCustomOfficeSelector> guard(this);
    TQvOfficeGlowButton::mouseReleaseEvent(event);
    // OnClick comes only from a split button, and only for a left release outside its last 8
    // pixels: at a width of 60, x must be below 52.
    if (DropDownButton() && event->button() == Qt::LeftButton && event->position().x() < width() - 8) {
        Q_EMIT OnClick();
        if (!guard)
            return;
    }
    update();
}

void TQvCustomOfficeSelector::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2) {
        OpenDropDown();
        return;
    }
    TQvOfficeGlowButton::keyPressEvent(event);
}

// Returns a null image if a picture was set, so that the button paints that one, and also if no
// tool is selected or its image index is outside the list.
QImage TQvCustomOfficeSelector::ProvideGlyph()
{
    const TQvSelectorItem *tool = Tools.GetItem(m_selectedIndex);
    if (!Picture().isNull() || !tool || tool->ImageIndex < 0 || tool->ImageIndex >= ToolImages.size())
        return QImage();
    const QImage &image = ToolImages.at(tool->ImageIndex);
    // The image is only ever shrunk, and each side by itself: a picture of 99 by 9 on a button of
    // 23 by 22 becomes 20 by 9, with its height kept.
    const QSize glyphSize(std::min(image.width(), width() - 3), std::min(image.height(), height() - 2));
    if (glyphSize == image.size())
        return image;
    return image.scaled(glyphSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Keeps the originals untouched and derives ToolImages from them, so a later change of colour can
// start afresh.
void TQvCustomOfficeSelector::SetToolImageOriginals(const TQvImageList &originals)
{
    m_originals = originals;
    recolorToolImages();
}

void TQvCustomOfficeSelector::SetPenColor(TColor color)
{
    if (color == m_penColor)
        return;
    m_penColor = color;
    if (m_recolorImages)
        recolorToolImages();
    update();
}

void TQvCustomOfficeSelector::recolorToolImages()
{
    // From the black originals each time: recolouring a recoloured picture would also catch a white line.
    ToolImages.clear();
    // The loop variable is a copy on purpose: recolouring detaches it from the shared pixels and
    // leaves the original black.
    for (QImage image : std::as_const(m_originals)) {
        if (m_recolorImages)
            ReplaceBitmapColor(image, clBlack, m_penColor);
        ToolImages.append(image);
    }
}

namespace {

// One row of the style table. ApplyStyle copies its fields over the values that it has set before.
struct SelectorStyle
{
    TColor face[5];
    TColor caption;
    TColor captionText;
    TColor grip[4];
    TColor gripBorder;
    TColor colorDropDown;
    TColor floating;
    TColor borderDropDown;
    bool rounded;
};

// Face colours (Color, ColorTo, ColorMirror, ColorMirrorTo, BorderColor), caption, grip, panel and
// floating colours of the pack's style codes 0 to 7.
constexpr SelectorStyle selectorStyles[8] = {
    {{0xEEDBC8, 0xF6DDC9, 0xEDD4C0, 0xF7E1D0, 0xE0B99B},
     0xC9662A,
     clWhite,
     {0xF0C7A9, 0xF0C7A9, 0xF0C7A9, 0xF0C7A9},
     clGray,
     0xEEF4F4,
     0xF9DBC4,
     clGray,
     false},
    {{0xEDD4C0, 0xE6D8D8, 0xEDD4C0, 0xC8B2B3, 0x927476},
     0x99797A,
     clWhite,
     {0xD3C0C0, 0xD3C0C0, 0xD3C0C0, 0xD3C0C0},
     clGray,
     0xFFFAFD,
     0xE4DADB,
     clGray,
     false},
    {{0xCFF0EA, 0xCFF0EA, 0xCFF0EA, 0x8CC0B1, 0x8CC0B1},
     0x8CC0B1,
     clWhite,
     {0x9FD4C5, 0x9FD4C5, 0x9FD4C5, 0x9FD4C5},
     0x9FD4C5,
     0xEEF4F4,
     0xADDED1,
     clGray,
     false},
    {{0xFFFFFF, 0xC9D1D5, 0xFFFFFF, 0xC9D1D5, clBlack},
     clGray,
     clWhite,
     {0xD1D8DB, 0xD1D8DB, 0xD1D8DB, 0xD1D8DB},
     0xD1D8DB,
     0xF7F8F9,
     0xD1D8DB,
     clGray,
     false},
    {{0xEEDBC8, 0xF6DDC9, 0xEDD4C0, 0xF7E1D0, 0xE0B99B},
     0xF2DAC2,
     0x6E163E,
     {0xF5F0E1, 0xF9D2B2, 0xF5C8AD, 0xFFF8F4},
     clGray,
     0xF7F8F9,
     0xFEF6F0,
     clSilver,
     true},
    {{0xDFDED6, 0xE4E2DB, 0xD7D5CE, 0xE7E5E0, 0xC0BCB2},
     0xB8B8B6,
     0x6E163E,
     {0xDFDED6, 0xE4E2DB, 0xD7D5CE, 0xE7E5E0},
     0xC0BCB2,
     0xF7F8F9,
     0xECECE5,
     clSilver,
     true},
    {{0xFFFFFF, 0xB9D8DC, 0xB9D8DC, 0xB9D8DC, 0xB9D8DC},
     0xC9662A,
     clWhite,
     {clWhite, clWhite, clWhite, clWhite},
     clGray,
     0xF7F8F9,
     0xF9DBC4,
     clGray,
     false},
    {{0xFFFFFF, 0xDFEDF0, 0xDFEDF0, 0xDFEDF0, 0x99A8AC},
     0x99A8AC,
     clBlack,
     {0xFFFFFF, 0xDFEDF0, 0xFFFFFF, 0xDFEDF0},
     clGray,
     0xEEF4F4,
     0xDFEDF0,
     clGray,
     false},
};

// Writes four consecutive keys from first on, so the enum must keep each state's four face colours
// together. The border colour is not included and is set separately.
void setFour(TGlowButtonAppearance &a, TGlowButtonAppearance::ColorKey first, TColor c0, TColor c1, TColor c2,
             TColor c3)
{
    const TColor colors[4] = {c0, c1, c2, c3};
    for (int i = 0; i < 4; ++i)
        a.SetColor(TGlowButtonAppearance::ColorKey(first + i), colors[i]);
}

} // namespace

// Works in layers, where later writes win: panel defaults, hot and pressed colours shared by codes
// 0, 1, 2 and 7, the code's table row, then extras for 3 and 6. For code 1 ColorDropDown goes from
// 0xF7F8F9 through 0xEEF4F4 to 0xFFFAFD. Code 8 leaves the panel colours alone and resets only the
// rounding of the selection. Values that a code does not write keep what they had.
void TQvCustomOfficeSelector::ApplyStyle(int styleCode)
{
    using A = TGlowButtonAppearance;
    if (styleCode != 8) {
        ColorDropDown = 0xF7F8F9;
        ColorDropDownTo = clNone;
        ColorDropDownFloating = 0xF9DBC4;
        ColorDropDownFloatingTo = clNone;
    }
    SelectionAppearance.Rounded = false;
    if (styleCode == 0 || styleCode == 1 || styleCode == 2 || styleCode == 7) {
        BorderDropDownColor = clGray;
        setFour(Appearance, A::ColorHot, 0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF);
        Appearance.SetColor(A::BorderColorHot, 0x99CEDB);
        setFour(Appearance, A::ColorDown, 0x76AFF1, 0x4190F3, 0x0E72F1, 0x4C9FFD);
        Appearance.SetColor(A::BorderColorDown, 0x45667B);
        setFour(Appearance, A::ColorChecked, 0xB5DBFB, 0x78C7FE, 0x9FEBFD, 0x56B4FE);
        // Runs through the gradient keys by number, so new keys placed between these two are set
        // to vertical as well.
        for (int key = A::Gradient; key <= A::GradientMirrorChecked; ++key)
            Appearance.SetGradient(A::GradientKey(key), ggVertical);
        setFour(SelectionAppearance, A::Color, 0xACECFF, 0xACECFF, 0xACECFF, 0xACECFF);
        setFour(SelectionAppearance, A::ColorHot, 0xACECFF, 0xACECFF, 0xACECFF, 0xACECFF);
        SelectionAppearance.SetColor(A::BorderColorHot, 0x99CEDB);
        setFour(SelectionAppearance, A::ColorDown, 0x4190F3, 0x4190F3, 0x4190F3, 0x4190F3);
        SelectionAppearance.SetColor(A::BorderColorDown, 0x45667B);
        setFour(SelectionAppearance, A::ColorChecked, 0x78C7FE, 0x78C7FE, 0x78C7FE, 0x78C7FE);
        SelectionAppearance.SetColor(A::BorderColorChecked, 0x45667B);
        SelectionAppearance.TextColor = SelectionAppearance.TextColorHot = clBlack;
        SelectionAppearance.TextColorDown = SelectionAppearance.TextColorChecked = clBlack;
        CaptionAppearance.TextColor = clWhite;
        setFour(CaptionAppearance.ButtonAppearance, A::ColorHot, 0xC2EEFF, 0xC2EEFF, 0xC2EEFF, 0xC2EEFF);
        setFour(CaptionAppearance.ButtonAppearance, A::ColorDown, 0x4190F3, 0x4190F3, 0x4190F3, 0x4190F3);
        CaptionAppearance.ButtonAppearance.SetColor(A::BorderColorHot, clBlack);
        CaptionAppearance.ButtonAppearance.SetColor(A::BorderColorDown, clBlack);
        CaptionAppearance.TextColorHot = CaptionAppearance.TextColorDown = clBlack;
        DragGripAppearance.ColorHot = DragGripAppearance.ColorHotTo = 0xC2EEFF;
        DragGripAppearance.ColorMirrorHot = DragGripAppearance.ColorMirrorHotTo = 0xC2EEFF;
        DragGripAppearance.BorderColorHot = clBlack;
        ColorDropDown = 0xEEF4F4;
    }
    // The test keeps the code inside the table's eight rows; other codes end with the defaults
    // above.
    if (styleCode >= 0 && styleCode < 8) {
        const SelectorStyle &style = selectorStyles[styleCode];
        setFour(Appearance, A::Color, style.face[0], style.face[1], style.face[2], style.face[3]);
        Appearance.SetColor(A::BorderColor, style.face[4]);
        CaptionAppearance.SetColor(style.caption);
        // Replaces the white set for the shared group, which matters for code 7, whose caption
        // text is black.
        CaptionAppearance.TextColor = style.captionText;
        DragGripAppearance.Color = style.grip[0];
        DragGripAppearance.ColorTo = style.grip[1];
        DragGripAppearance.ColorMirror = style.grip[2];
        DragGripAppearance.ColorMirrorTo = style.grip[3];
        DragGripAppearance.BorderColor = style.gripBorder;
        ColorDropDown = style.colorDropDown;
        ColorDropDownFloating = style.floating;
        BorderDropDownColor = style.borderDropDown;
        SelectionAppearance.Rounded = style.rounded;
        // These extras come after the row because they complete or replace shared values: 3
        // recolours the selection in its four states, 6 the hot and pressed face and the hot grip.
        if (styleCode == 3) {
            setFour(SelectionAppearance, A::Color, 0xD8D5D4, 0xD8D5D4, 0xD8D5D4, 0xD8D5D4);
            setFour(SelectionAppearance, A::ColorChecked, 0xD8D5D4, 0xD8D5D4, 0xD8D5D4, 0xD8D5D4);
            setFour(SelectionAppearance, A::ColorHot, 0xD2BDB6, 0xD2BDB6, 0xD2BDB6, 0xD2BDB6);
            setFour(SelectionAppearance, A::ColorDown, 0xB59285, 0xB59285, 0xB59285, 0xB59285);
        } else if (styleCode == 6) {
            setFour(Appearance, A::ColorHot, 0xEFD3C6, 0xEFD3C6, 0xEFD3C6, 0xEFD3C6);
            setFour(Appearance, A::ColorDown, 0xB59284, 0xB59284, 0xB59284, 0xB59284);
            Appearance.SetColor(A::BorderColorHot, clHighlight);
            Appearance.SetColor(A::BorderColorDown, clHighlight);
            DragGripAppearance.ColorHot = DragGripAppearance.ColorHotTo = clHighlight;
            DragGripAppearance.ColorMirrorHot = DragGripAppearance.ColorMirrorHotTo = clHighlight;
        }
    }
    // Repaints the button only. A panel that is already open keeps its colours until
    // PrepareToolPanel copies them at the next opening.
    update();
}
