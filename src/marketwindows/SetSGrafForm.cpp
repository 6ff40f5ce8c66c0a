/*
 * Builds a grid of pickers, width boxes and check boxes, each filled from the chart and then
 * connected to a setter of it. The three add functions hide the wiring: they take the start value
 * and a function that applies a new one. A colour passes through PickColor first, which may open
 * the colour dialog, and is followed by a redraw. ShowFor runs the finished form modally over the
 * active window.
 */
#include "marketwindows/SetSGrafForm.h"

#include "controls/MoreColorsDialog.h"
#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeFontSelector.h"
#include "core/TitleBar.h"
#include "documents/FormHighlight.h"
#include "marketwindows/SmallGrafForm.h"
#include "platform/ScreenFit.h"
#include "platform/TopmostWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>

namespace {

constexpr int MoreColorsTool = TQvCustomOfficeColorSelector::MoreColorsTool;
constexpr int PickerWidth = 115;

} // namespace

// The form has no Qt parent, and its handlers hold owner as a plain pointer, so the chart has to
// outlive the form.
TSetSGrafForm::TSetSGrafForm(TSmallGrafForm *owner) : QDialog(nullptr), m_owner(owner)
{
    setWindowTitle(QStringLiteral("Intaday Grafikon tulajdonságok"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    auto *grid = new QGridLayout(this);
    int row = 0;
    HatterColor = addColor(grid, row++, QStringLiteral("Háttér:"), owner->ChartColor(),
                           [owner](TColor c) { owner->SetChartColor(c); });
    ForgalomColor = addColor(grid, row++, QStringLiteral("Forgalom:"), owner->ForgAxisColor(),
                             [owner](TColor c) { owner->SetForgAxisColor(c); });
    TengelyColor = addColor(grid, row++, QStringLiteral("Tengelyek:"), owner->ArfAxisColor(),
                            [owner](TColor c) { owner->SetArfAxisColor(c); });

    // row moves on only with the last control of a line, so the grid's picker, width box and check
    // box all land in row 3, in columns 1, 2 and 3.
    RacsColor = addColor(grid, row, QStringLiteral("Rács"), owner->GridColor(),
                         [owner](TColor c) { owner->SetGridColor(c); });
    RacsWidth = addWidth(grid, row, owner->GridWidth(), [owner](int w) { owner->SetGridWidth(w); });
    RacsVisible =
        addVisible(grid, row++, owner->GridVisible(), [owner](bool on) { owner->SetGridVisible(on); });

    ArfColor = addColor(grid, row, QStringLiteral("Árfolyam"), owner->ArfColor(),
                        [owner](TColor c) { owner->SetArfColor(c); });
    ArfWidth = addWidth(grid, row++, owner->ArfWidth(), [owner](int w) { owner->SetArfWidth(w); });

    // Storing the colour is enough here because addColor redraws the chart after apply. The width
    // and visibility handlers below get no such redraw from their add functions and ask for it
    // themselves.
    ZaroColor = addColor(grid, row, QStringLiteral("Előző záró"), owner->LastZaro.PenColor,
                         [owner](TColor c) { owner->LastZaro.PenColor = c; });
    ZaroWidth = addWidth(grid, row, owner->LastZaro.PenWidth, [owner](int w) {
        owner->LastZaro.PenWidth = w;
        owner->RedrawChart();
    });
    ZaroVisible = addVisible(grid, row++, owner->LastZaro.Visible, [owner](bool on) {
        owner->LastZaro.Visible = on;
        owner->RedrawChart();
    });

    CimColor = addColor(grid, row, QStringLiteral("Grafikon cím"), owner->TitleColor(),
                        [owner](TColor c) { owner->SetTitleColor(c); });
    CimFont = new TQvOfficeFontSelector(this);
    CimFont->SetBorderColor(clBlue);
    CimFont->SetSelectedFontName(owner->TitleFontName());
    connect(CimFont, &TQvOfficeFontSelector::OnSelectFontName, this,
            [owner](const QString &name) { owner->SetTitleFontName(name); });
    // The font picker spans columns 2 and 3, the places of the width box and the check box in
    // other rows.
    grid->addWidget(CimFont, row, 2, 1, 2);
    // Rows without a width box would otherwise squash their pickers to the pickers' own small height.
    for (TQvOfficeColorSelector *picker :
         {HatterColor, ForgalomColor, TengelyColor, RacsColor, ArfColor, ZaroColor, CimColor})
        picker->setFixedHeight(RacsWidth->sizeHint().height());
    TitleBar::Fit(this);
    // The layout holds the window at its size hint, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

// The start colour is set before the signal is connected, so filling the form does not write back
// into the chart. The handler keeps its own copy of apply, which must live as long as the picker.
TQvOfficeColorSelector *TSetSGrafForm::addColor(QGridLayout *grid, int row, const QString &caption,
                                                TColor color, std::function<void(TColor)> apply)
{
    auto *picker = new TQvOfficeColorSelector(this);
    picker->setFixedWidth(PickerWidth);
    picker->Appearance.SetColor(GlowButtonKeys::BorderColor, clBlue);
    if (TQvSelectorItem *more = picker->Tools.GetItem(MoreColorsTool))
        more->Caption = QStringLiteral("Több szín...");
    picker->SetSelectedColor(color);
    connect(picker, &TQvCustomOfficeSelector::OnSelect, this,
            [this, picker, apply](int index, TQvSelectorItem *) {
                // A cancelled colour dialog ends here, with the chart unchanged.
                if (!PickColor(picker, index))
                    return;
                apply(picker->SelectedColor());
                m_owner->RedrawChart();
            });
    grid->addWidget(new QLabel(caption, this), row, 0);
    grid->addWidget(picker, row, 1);
    return picker;
}

QSpinBox *TSetSGrafForm::addWidth(QGridLayout *grid, int row, int value, std::function<void(int)> apply)
{
    auto *spin = new QSpinBox(this);
    // The range comes before the value, and the box clamps to it: a chart width of 0 shows as 1.
    // As the signal is connected afterwards, the chart keeps its 0 until the user changes the box.
    spin->setRange(1, 10);
    spin->setValue(value);
    connect(spin, &QSpinBox::valueChanged, this, [apply](int width) { apply(width); });
    grid->addWidget(spin, row, 2);
    return spin;
}

QCheckBox *TSetSGrafForm::addVisible(QGridLayout *grid, int row, bool value, std::function<void(bool)> apply)
{
    auto *check = new QCheckBox(QStringLiteral("Látszik"), this);
    check->setChecked(value);
    connect(check, &QCheckBox::toggled, this, [apply](bool on) { apply(on); });
    grid->addWidget(check, row, 3);
    return check;
}

bool TSetSGrafForm::PickColor(TQvOfficeColorSelector *picker, int toolIndex)
{
    // Other entries need no dialog: the picker's own selection already is the new colour.
    if (toolIndex != MoreColorsTool)
        return true;
    QPointer<TSetSGrafForm> guard(this);
    // The guard is read after Run returns. If the form was destroyed meanwhile it is null, and the
    // result false makes the handler leave before it uses the picker or m_owner.
    return MoreColorsDialog::Run(picker) && guard;
}

void TSetSGrafForm::ShowFor(TSmallGrafForm *owner, TSetSGrafForm &dialog)
{
    // Asked before the form is shown, as the form itself becomes the active window afterwards.
    // Without an active window the chart's own window serves for centring.
    QWidget *active = QApplication::activeWindow();
    dialog.adjustSize();
    ScreenFit::CentreOver(&dialog, active ? active : owner->window());
    // This object and the next last until exec returns, so their effect ends with the dialog.
    const FormHighlight marked(owner);
    const TopmostWindow topmost(active);
    dialog.exec();
}

void TSetSGrafForm::keyPressEvent(QKeyEvent *event)
{
    // Handled before QDialog sees the key, whose default would reject on Escape. Here all three
    // keys end in accept.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->accept();
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
