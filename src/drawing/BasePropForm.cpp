/*
 * Base of the small popups that edit the properties of one drawing on a chart. A derived form
 * builds its fields with the Create functions and is given its drawing through SetDrawObject
 * before ShowAt, since the first show fills it through FormShow. Colour, pen style, width and font
 * size go straight into the drawing, while prices are gathered by StorePrices. The popup closes
 * when another window of the program takes over, unless a drop-down or the colour dialog is
 * registered as a holder. Closing runs FormClose once, if the drawing still exists, and deletes
 * the widget.
 */
#include "drawing/BasePropForm.h"

#include "controls/FloatEdit.h"
#include "controls/OfficeColor.h"
#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeFontSelector.h"
#include "core/ProgramState.h"
#include "drawing/DrawComponent.h"
#include "drawing/DrawTool.h"
#include "drawing/DrawingSurface.h"
#include "platform/ProgramActivation.h"
#include "platform/ScreenFit.h"
#include "platform/TopmostWindow.h"

#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QWindow>

namespace {

constexpr int PickerWidth = 115;
constexpr int PickerHeight = 21;
constexpr int FieldHeight = 21;
// Moving the pressed mouse this far on the face moves the window.
constexpr int DragStart = 3;

// Packs the three channels into the integer form that pens and fonts keep; the alpha value is
// dropped.
int colorOf(const QColor &c)
{
    return int(RGBColor(c.red(), c.green(), c.blue()));
}

} // namespace

TBasePropForm::TBasePropForm(QWidget *ownerWnd, const QString &componentName, const QSize &clientSize)
    : QWidget(ownerWnd, Qt::Tool | Qt::FramelessWindowHint), m_ownerWnd(ownerWnd)
{
    setObjectName(componentName);
    // Closing deletes the popup, so it has to be created with new, and pointers to it do not
    // outlast the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(clientSize);
    Face = new QWidget(this);
    // One pixel is left free on every side for the frame that paintEvent draws.
    Face->setGeometry(1, 1, clientSize.width() - 2, clientSize.height() - 2);
}

TBasePropForm::~TBasePropForm() = default;

// Also picks the price table for the drawing's type, which FillPrices and StorePrices depend on.
// Without an object the table for type 0 is used.
void TBasePropForm::SetDrawObject(TDrawComponent *object, DrawingSurface *chart)
{
    m_drawObject = object;
    m_chart = chart;
    m_chartWidget = chart ? chart->SurfaceWidget() : nullptr;
    Table = PricePoints::For(object ? object->DrawType : 0);
}

// Each axis is corrected on its own. QRect::right() is the last pixel inside, hence the + 1: on a
// screen 1920 wide starting at 0, a popup 200 wide asked for at x 1800 moves to 1720 less
// RightGap.
QPoint TBasePropForm::Placement(QPoint point, QSize size, const QRect &screen)
{
    QPoint at = point;
    if (point.x() + size.width() + RightGap >= screen.right() + 1)
        at.setX(screen.right() + 1 - size.width() - RightGap);
    if (point.y() + size.height() + BottomGap >= screen.bottom() + 1)
        at.setY(screen.bottom() + 1 - size.height() - BottomGap);
    return at;
}

void TBasePropForm::ShowAt(QPoint screenPoint)
{
    // Pushed back only from the right and bottom edges, the popup stays on the screen of the point pressed.
    const QScreen *screen = ScreenFit::ScreenOf(QRect(screenPoint, QSize(1, 1)));
    move(Placement(screenPoint, size(), screen ? screen->geometry() : QRect()));
    show();
    // Has to follow show, because activatePopup does nothing for a hidden window.
    activatePopup();
}

bool TBasePropForm::ValuesChanged(double y1, double y2, double y3) const
{
    return m_drawObject && Table.Differs(*m_drawObject, {y1, y2, y3});
}

// The drawing counts as alive only while the chart's active tool still lists it. A drawing removed
// while the popup was open therefore gets no FormClose.
bool TBasePropForm::DrawingAlive() const
{
    if (!m_drawObject || !m_chart || !m_chartWidget)
        return false;
    const TDrawTool *tool = m_chart->ActiveDrawTool();
    return tool && tool->Objects().IndexOf(m_drawObject) >= 0;
}

void TBasePropForm::DoChange()
{
    if (m_chart && m_chartWidget && m_chart->ActiveDrawTool())
        m_chart->ActiveDrawTool()->DoChange();
}

void TBasePropForm::Redraw()
{
    if (m_chart && m_chartWidget)
        m_chart->Invalidate();
}

// The picker is remembered in ColorSelector, and its drop-down signals are wired to the functions
// that hold the popup open and release it. Those tell the pickers apart by sender().
TQvOfficeColorSelector *TBasePropForm::CreateColorSelector(QWidget *parent, int left, int top)
{
    auto *picker = new TQvOfficeColorSelector(parent);
    picker->setGeometry(left, top, PickerWidth, PickerHeight);
    picker->Appearance.SetColor(GlowButtonKeys::BorderColor, clBlue);
    if (TQvSelectorItem *more = picker->Tools.GetItem(TQvOfficeColorSelector::MoreColorsTool))
        more->Caption = QStringLiteral("Több szín...");
    picker->SetDropDownButton(true);
    connect(picker, &TQvCustomOfficeSelector::OnSelect, this, &TBasePropForm::ColorSelect);
    connect(picker, &TQvCustomOfficeSelector::OnStartDropDown, this, &TBasePropForm::PickerStartDropDown);
    connect(picker, &TQvCustomOfficeSelector::OnDropDownClose, this, &TBasePropForm::PickerDropDownClose);
    connect(picker, &TQvCustomOfficeSelector::OnDropDown, this, &TBasePropForm::PickerDropDown);
    ColorSelector = picker;
    return picker;
}

TQvOfficePenStyleSelector *TBasePropForm::CreatePenStyleSelector(QWidget *parent, int left, int top)
{
    auto *picker = new TQvOfficePenStyleSelector(parent);
    picker->setGeometry(left, top, PickerWidth, PickerHeight);
    picker->Appearance.SetColor(GlowButtonKeys::BorderColor, clBlue);
    picker->SetDropDownButton(true);
    // "More Styles" offers nothing a drawing can keep.
    const int moreStyles = 8;
    if (picker->Tools.Count() > moreStyles)
        picker->Tools.Delete(moreStyles);
    connect(picker, &TQvOfficePenStyleSelector::OnSelectPenStyle, this, &TBasePropForm::PenStyleSelect);
    connect(picker, &TQvCustomOfficeSelector::OnStartDropDown, this, &TBasePropForm::PickerStartDropDown);
    connect(picker, &TQvCustomOfficeSelector::OnDropDownClose, this, &TBasePropForm::PickerDropDownClose);
    connect(picker, &TQvCustomOfficeSelector::OnDropDown, this, &TBasePropForm::PickerDropDown);
    PenStyleSelector = picker;
    return picker;
}

TQvOfficeFontSelector *TBasePropForm::CreateFontSelector(QWidget *parent, int left, int top)
{
    auto *picker = new TQvOfficeFontSelector(parent);
    picker->move(left, top);
    picker->SetBorderColor(clBlue);
    picker->SetBorderHotColor(clBlue);
    picker->SelectionAppearance.TextColor = clBackground;
    // This selector's signal before dropping down has another name, but does the same work as
    // OnStartDropDown of the other two.
    connect(picker, &TQvCustomOfficeComboBox::OnBeforeDropDown, this, &TBasePropForm::PickerStartDropDown);
    connect(picker, &TQvCustomOfficeComboBox::OnDropDownClose, this, &TBasePropForm::PickerDropDownClose);
    connect(picker, &TQvCustomOfficeComboBox::OnDropDown, this, &TBasePropForm::PickerDropDown);
    FontSelector = picker;
    return picker;
}

QSpinBox *TBasePropForm::CreateWidthSet(QWidget *parent, int left, int top)
{
    auto *field = new QSpinBox(parent);
    field->setObjectName(QStringLiteral("WidthSet"));
    // The range is set before the signal is connected: it moves the spin box from its initial 0 to
    // 1, and a connected handler would write that 1 into the drawing.
    field->setRange(1, 10);
    field->setGeometry(left, top, 52, FieldHeight);
    connect(field, &QSpinBox::valueChanged, this, [this](int width) {
        if (!m_drawObject)
            return;
        m_drawObject->Pen.Width = width;
        Redraw();
    });
    return field;
}

QSpinBox *TBasePropForm::CreateFontSizeSet(QWidget *parent, const QRect &geometry)
{
    auto *field = new QSpinBox(parent);
    field->setRange(1, 30);
    field->setGeometry(geometry);
    connect(field, &QSpinBox::valueChanged, this, [this](int size) {
        if (!m_drawObject)
            return;
        m_drawObject->Font.Size = size;
        Redraw();
    });
    return field;
}

// The order of the calls sets the field numbers, which must match those of the price table;
// StorePrices looks at fields 0 to 2 only.
TFloatEdit *TBasePropForm::CreatePriceField(QWidget *parent, const QString &label, QPoint labelAt,
                                            QPoint fieldAt, int width)
{
    auto *caption = new QLabel(label, parent);
    caption->move(labelAt);
    auto *field = new TFloatEdit(parent);
    field->setGeometry(QRect(fieldAt, QSize(width, FieldHeight)));
    caption->setBuddy(field);
    m_priceFields.append(field);
    return field;
}

// A face is an area by which the popup can be dragged; eventFilter handles the mouse only for
// widgets added here.
void TBasePropForm::AddFace(QWidget *face)
{
    m_faces.append(face);
    face->installEventFilter(this);
}

void TBasePropForm::FillPrices()
{
    m_filledTexts.clear();
    for (int field = 0; field < m_priceFields.size(); ++field) {
        TFloatEdit *edit = m_priceFields[field];
        edit->SetValue(m_drawObject ? Table.ShownPrice(*m_drawObject, field) : 0.0);
        // Read back after SetValue, so that it is the text as the field formats it. typedPrice
        // later compares against it to find out whether the user changed the field.
        m_filledTexts.append(edit->text());
    }
    // A drawing with one price level shows it twice: the second field is locked and follows the
    // first as it is typed.
    if (Table.OneLevel && m_priceFields.size() > 1) {
        TFloatEdit *mirror = m_priceFields[1];
        mirror->setEnabled(false);
        connect(m_priceFields[0], &QLineEdit::textChanged, mirror, &QLineEdit::setText);
    }
}

// Gives no value for a field that is absent, not yet filled, a mirror, or still showing its filled
// text. Comparing texts instead of numbers keeps a stored price that has more digits than the
// field shows from being replaced by its rounded form.
std::optional<double> TBasePropForm::typedPrice(int field) const
{
    if (field >= m_priceFields.size() || field >= m_filledTexts.size() || (Table.OneLevel && field == 1))
        return std::nullopt;
    const TFloatEdit *edit = m_priceFields[field];
    if (edit->text() == m_filledTexts[field])
        return std::nullopt;
    return edit->Value();
}

// Needs a drawing: m_drawObject is used without a test. Untouched fields take part in the
// comparison with the price of their own point, or 0 where the drawing has no such point, so that
// they do not count as a typed change.
void TBasePropForm::StorePrices()
{
    std::array<std::optional<double>, 3> typed;
    std::array<double, 3> values{};
    for (int field = 0; field < 3; ++field) {
        typed[size_t(field)] = typedPrice(field);
        values[size_t(field)] = m_drawObject->Points().Count() > Table.Compared[size_t(field)]
                                    ? m_drawObject->GetPoint(Table.Compared[size_t(field)])->YValue
                                    : 0.0;
        if (typed[size_t(field)])
            values[size_t(field)] = *typed[size_t(field)];
    }
    // Called before the new prices are written, while the drawing still holds the old ones.
    if (ValuesChanged(values[0], values[1], values[2]))
        DoChange();
    // Passes the typed values rather than the completed list, so that the table can tell an edited
    // field from an untouched one.
    if (m_drawObject->Points().Count() > 0)
        Table.Write(*m_drawObject, typed);
    m_drawObject->RefreshPixels();
    Redraw();
}

void TBasePropForm::FillWidth(QSpinBox *field)
{
    const int width = DrawStyle::ClampPenWidth(m_drawObject->Pen.Width);
    field->setValue(width);
    // A width out of the field's range takes the bound the field shows.
    if (m_drawObject->Pen.Width != width) {
        m_drawObject->Pen.Width = width;
        Redraw();
    }
}

void TBasePropForm::ColorSelect(int index, TQvSelectorItem *)
{
    if (!m_drawObject || !ColorSelector)
        return;
    if (index == TQvOfficeColorSelector::MoreColorsTool) {
        runColorDialog();
    } else {
        m_drawObject->Pen.Color = int(ColorSelector->SelectedColor());
        m_drawObject->Font.Color = m_drawObject->Pen.Color;
    }
    Redraw();
}

void TBasePropForm::runColorDialog()
{
    // exec runs an event loop of its own, in which the popup can be closed and deleted; the guard
    // tells whether the members may still be used once it returns.
    QPointer<TBasePropForm> guard(this);
    QColorDialog *dialog = ProgramState::ColorDialog();
    std::unique_ptr<QColorDialog> ownDialog;
    // The program's shared dialog is preferred; a temporary one is made only where there is none,
    // and goes away with this function.
    if (!dialog) {
        ownDialog = std::make_unique<QColorDialog>(m_ownerWnd);
        dialog = ownDialog.get();
    }
    hold(dialog);
    // exec blocks, so the dialog is raised from a timer that fires once its loop is running. With
    // the dialog as context, the timer is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, dialog, [this, guard, dialog] {
        if (guard)
            ColorDialogShow(dialog);
    });
    const bool confirmed = dialog->exec() == QDialog::Accepted;
    // Undone even if the popup is gone, since a shared dialog lives on and would otherwise stay
    // above other windows.
    TopmostWindow::Set(dialog, false);
    if (!guard)
        return;
    if (confirmed && m_drawObject) {
        const int color = colorOf(dialog->currentColor());
        m_drawObject->Pen.Color = color;
        m_drawObject->Font.Color = color;
        ColorSelector->SetSelectedColor(TColor(color));
    }
    if (PenStyleSelector)
        PenStyleSelector->setEnabled(true);
    release(dialog);
}

void TBasePropForm::ColorDialogShow(QColorDialog *dialog)
{
    if (!dialog->isVisible())
        return;
    TopmostWindow::Set(dialog, true);
    dialog->raise();
    dialog->activateWindow();
}

void TBasePropForm::PenStyleSelect(TPenStyle style)
{
    if (!m_drawObject)
        return;
    m_drawObject->Pen.Style = DrawStyle::ClampPenStyle(int(style));
    Redraw();
}

// Only the picker that opens stays enabled. When the font selector opens in a form that has both
// other pickers, both are disabled. PickerDropDownClose enables them again.
void TBasePropForm::PickerStartDropDown()
{
    QObject *picker = sender();
    if (ColorSelector && PenStyleSelector) {
        ColorSelector->setEnabled(picker == ColorSelector);
        PenStyleSelector->setEnabled(picker == PenStyleSelector);
    }
    hold(picker);
}

void TBasePropForm::PickerDropDown()
{
    // Keeps the keyboard without raising the popup over the drop-down.
    if (isVisible())
        activateWindow();
}

void TBasePropForm::PickerDropDownClose()
{
    if (ColorSelector)
        ColorSelector->setEnabled(true);
    if (PenStyleSelector)
        PenStyleSelector->setEnabled(true);
    release(sender());
}

// Holders are kept as a set because they can overlap: the colour dialog is started from the colour
// picker. The popup reacts to deactivation again only when the last of them has been released, in
// whatever order; adding one twice still needs a single release.
void TBasePropForm::hold(QObject *holder)
{
    m_holders.insert(holder);
    SetDeactivateHandlerInstalled(false);
}

void TBasePropForm::release(QObject *holder)
{
    m_holders.remove(holder);
    if (!m_holders.isEmpty())
        return;
    SetDeactivateHandlerInstalled(true);
    // The program lost activation while the popup was held open: it closes as it would have then, instead of
    // taking the keyboard back from another program.
    if (ProgramActivation::Instance().Lost())
        FormDeactivate(this);
    else
        activatePopup();
}

void TBasePropForm::activatePopup()
{
    if (!isVisible())
        return;
    raise();
    activateWindow();
}

void TBasePropForm::FormDeactivate(QObject *)
{
    close();
}

void TBasePropForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Key preview: Esc reaches the window from whichever control has the focus.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    if (m_drawObject)
        FormShow();
}

void TBasePropForm::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        // Set before FormClose, so that a further close event or a deactivation arriving meanwhile
        // does not run it again.
        m_closed = true;
        if (DrawingAlive())
            FormClose();
    }
    QWidget::closeEvent(event);
}

void TBasePropForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(0, 0, 255));
    // A one pixel pen draws the right and bottom lines at x + width and y + height, hence the - 1
    // to keep them inside the window.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

bool TBasePropForm::event(QEvent *event)
{
    // Another window of the program taking over closes the popup; a modal dialog or a drop-down list
    // over it does not. The program losing activation is the main window's to handle.
    if (event->type() == QEvent::WindowDeactivate && DeactivateHandlerInstalled() && !m_closed &&
        !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
        QApplication::activeWindow() != nullptr)
        FormDeactivate(this);
    return QWidget::event(event);
}

bool TBasePropForm::eventFilter(QObject *watched, QEvent *event)
{
    // While the popup is held open, Esc is passed on to the control that has it, so that it does
    // not close the popup under an open list or dialog.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        !HeldOpen()) {
        close();
        return true;
    }
    if (!m_faces.contains(watched))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // The distance from the window's corner to the mouse. Taken off later mouse positions,
            // it gives the corner that keeps the same point under the pointer.
            m_dragOffset = mouse->globalPosition().toPoint() - pos();
            m_dragging = false;
            m_movedByWindowManager = false;
        }
    } else if (event->type() == QEvent::MouseMove) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The window manager takes the release with the move it was handed: the moves that follow the drop
        // still report the button held, and must not hand it a move that no release would end.
        if (!mouse->buttons().testFlag(Qt::LeftButton) || m_movedByWindowManager)
            return QWidget::eventFilter(watched, event);
        const QPoint to = mouse->globalPosition().toPoint() - m_dragOffset;
        // Before the first move this difference is how far the mouse has gone since the press,
        // both axes added: 1 right and 1 down stays a click, 2 right and 1 down starts the drag.
        if (!m_dragging && (to - pos()).manhattanLength() < DragStart)
            return QWidget::eventFilter(watched, event);
        // The window manager moves it as by a title bar where it can; otherwise the window follows.
        if (!m_dragging && windowHandle() && windowHandle()->startSystemMove()) {
            m_movedByWindowManager = true;
            return true;
        }
        // From here on the threshold no longer applies, so the window follows even single pixel
        // steps until the button is released.
        m_dragging = true;
        move(to);
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_dragging = false;
    }
    return QWidget::eventFilter(watched, event);
}
