/*
 * Opens a colour dialog for a picker and hands the result back to it. The dialog runs its own
 * event loop, in which picker and dialog can both be destroyed, so each is held by a QPointer and
 * tested again after exec().
 */
#include "controls/MoreColorsDialog.h"

#include "controls/OfficeColor.h"
#include "controls/QvOfficeColorSelector.h"
#include "core/ProgramState.h"
#include "platform/AboveKeptOnTop.h"
#include "platform/TopmostWindow.h"

#include <QColorDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QWindow>

namespace {

bool keptOnTop(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? handle->flags().testFlag(Qt::WindowStaysOnTopHint)
                  : window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace

bool MoreColorsDialog::Run(TQvCustomOfficeColorSelector *picker)
{
    const QPointer<TQvCustomOfficeColorSelector> pickerAlive(picker);
    QPointer<QColorDialog> dialog = ProgramState::ColorDialog();
    // A dialog of its own goes with the picker's window, should that close first.
    QPointer<QColorDialog> own;
    if (!dialog) {
        own = new QColorDialog(picker->window());
        dialog = own;
    }
    // Deletes the own dialog on every return; own is null when the shared dialog served or the
    // picker's window has already deleted it.
    const auto dropOwn = qScopeGuard([&own] { delete own; });
    if (picker->SelectedColor() != clNone)
        dialog->setCurrentColor(ToQColor(picker->SelectedColor()));
    // Read before Apply, so that the state can be put back after exec().
    const bool wasKeptOnTop = keptOnTop(dialog);
    // Decided on the native window, which a dialog never shown yet does not have.
    dialog->winId();
    AboveKeptOnTop::Apply(dialog);
    const bool picked = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return false;
    TopmostWindow::Set(dialog, wasKeptOnTop);
    if (!picked || !pickerAlive)
        return false;
    const QColor chosen = dialog->selectedColor();
    picker->SetSelectedColor(RGBColor(chosen.red(), chosen.green(), chosen.blue()));
    return true;
}
