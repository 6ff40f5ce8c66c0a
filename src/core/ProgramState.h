#pragma once

#include "core/InstrumentsById.h"
#include "core/MainWindowActions.h"

#include <QPixmap>

class QColorDialog;
#include <functional>

// Program-wide state that lower layers read and the shell provides at start-up: the main window's
// instrument table (filled by the login) and the main document's reference date, the server's date
// that every "today" of the program means, and the main window's logo. Unset, the table is empty and
// the date is 0.
namespace ProgramState {

const InstrumentsById &Instruments();
// The table stays the caller's; nullptr unsets it.
void SetInstruments(const InstrumentsById *table);

double ReferenceDate();
// An empty source unsets it.
void SetReferenceDateSource(std::function<double()> source);

// The logo the main window shows, which the progress overlay fades in; null without a main window.
QPixmap Logo();
void SetLogo(const QPixmap &logo);

// The main window's one colour dialog, which the dialogs run for their "Több szín..." tool; null
// without a main window. Each user installs its own handlers before running it.
QColorDialog *ColorDialog();
void SetColorDialog(QColorDialog *dialog);

// The main window's actions for the document windows; null without a main window. The table stays the
// caller's; nullptr unsets it.
const MainWindowActions *MainActions();
void SetMainActions(const MainWindowActions *actions);

// Shows the VedAzuv window and loads its workspace file the first time; the VedAzuv window installs
// it. Without one, nothing happens.
void ShowVedazuvWindow();
// An empty function unsets it.
void SetVedazuvWindowShower(std::function<void()> shower);

} // namespace ProgramState
