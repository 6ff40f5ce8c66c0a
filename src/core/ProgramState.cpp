/*
 * Keeps the program-wide values in file-local variables, each reached through a getter and setter
 * pair that can be called before anything is set. The instrument table and the actions are
 * borrowed pointers, so their owner must unset them before they go away. The date and the window
 * opener are stored as callables and run on each request.
 */
#include "core/ProgramState.h"

#include <QColorDialog>
#include <QPointer>
#include <optional>

namespace {

const InstrumentsById *Table = nullptr;
std::function<double()> ReferenceDateSource;
// Held only between SetLogo calls: a pixmap must not outlive the application object.
std::optional<QPixmap> MainWindowLogo;
// Turns null by itself when the dialog is destroyed, so ColorDialog() cannot return a dangling
// pointer.
QPointer<QColorDialog> MainColorDialog;
const MainWindowActions *MainWindowTable = nullptr;
std::function<void()> VedazuvWindowShower;

} // namespace

namespace ProgramState {

const InstrumentsById &Instruments()
{
    // One lasting empty table, so the returned reference stays valid while none is set.
    static const InstrumentsById none;
    return Table ? *Table : none;
}

void SetInstruments(const InstrumentsById *table)
{
    Table = table;
}

double ReferenceDate()
{
    return ReferenceDateSource ? ReferenceDateSource() : 0.0;
}

void SetReferenceDateSource(std::function<double()> source)
{
    ReferenceDateSource = std::move(source);
}

QPixmap Logo()
{
    return MainWindowLogo.value_or(QPixmap());
}

void SetLogo(const QPixmap &logo)
{
    if (logo.isNull())
        MainWindowLogo.reset();
    else
        MainWindowLogo = logo;
}

QColorDialog *ColorDialog()
{
    return MainColorDialog;
}

void SetColorDialog(QColorDialog *dialog)
{
    MainColorDialog = dialog;
}

const MainWindowActions *MainActions()
{
    return MainWindowTable;
}

void SetMainActions(const MainWindowActions *actions)
{
    MainWindowTable = actions;
}

void ShowVedazuvWindow()
{
    if (VedazuvWindowShower)
        VedazuvWindowShower();
}

void SetVedazuvWindowShower(std::function<void()> shower)
{
    VedazuvWindowShower = std::move(shower);
}

} // namespace ProgramState
