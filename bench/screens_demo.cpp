// Shows the message dialog and the progress overlay on the main window for a look under a real
// X server, and saves what the screen shows. Usage: screens_demo <output folder>
#include "core/DialogForm.h"
#include "core/ProgressPanel.h"
#include "core/StartupEnvironment.h"
#include "shell/Form1.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Puts two message dialogs and then the main window with its progress overlay on the real screen,
// and saves a picture after each step. The saving function runs its own event loop for 400 ms
// first, since the windows are only shown and need events to be handled before they are painted.
// The pictures take in the whole primary screen.
void SaveScreen(const QString &fileName)
{
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
    QGuiApplication::primaryScreen()->grabWindow(0).save(fileName);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    // Data and documents folders point into a temporary directory before the application and its
    // environment are created, so they see these paths from the start. Being declared first, the
    // directory is also removed last.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Documents")).toUtf8());
    QApplication app(argc, argv);
    const QString out = app.arguments().value(1, QStringLiteral("."));
    const StartupEnvironment environment;

    {
        auto dialog = CreateDialogForm(QStringLiteral("Kívánja menteni a \"Munkafüzet1.mwf\" változásait?"),
                                       dtWarning, mbYes | mbNo | mbCancel);
        // show() returns at once, where exec() would block until an answer and the picture would
        // never be taken.
        dialog->show();
        SaveScreen(out + QStringLiteral("/dialog_warning.png"));
    }
    {
        auto dialog = CreateDialogForm(
            QStringLiteral("A lap betöltésekor hiba történt! Zárja be a fájlt, NE mentse, nyissa meg újra!\r"
                           "Ha ezt a hibaüzenetet nem először látja, akkor a fájl sérült lehet.\r\r"
                           "<b>ERR02</b>: Nincs bejelentkezve a felhasználó!"),
            dtError, mbOK);
        dialog->show();
        SaveScreen(out + QStringLiteral("/dialog_error.png"));
    }

    TForm1 mainWindow;
    mainWindow.show();
    ShowProgressPanel(&mainWindow);
    SetProgressMessage(QStringLiteral("Táblázat létrehozása..."));
    SaveScreen(out + QStringLiteral("/overlay.png"));
    // The overlay is still up during the resize, so the second picture shows how it follows the
    // window to 900x700.
    mainWindow.resize(900, 700);
    SaveScreen(out + QStringLiteral("/overlay_resized.png"));
    HideProgressPanel();
    return 0;
}
