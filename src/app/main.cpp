// The program block: the process-wide objects in the order they come into being, the windows,
// the login, the message loop, and the release at exit. Objects declared here are freed in
// the reverse order of their declaration; the change hub (a static object) outlives them all.
#include "core/StartupCommandLine.h"
#include "core/StartupEnvironment.h"
#include "dataservice/HttpConn.h"
#include "shell/Form1.h"

#include <QApplication>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The message loop ends when the main window closes, not with the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);

    // Formats, folders, the old files moved, then GlobalIni; GlobalIni goes last at exit.
    const StartupEnvironment environment;

    [[maybe_unused]] const StartupCommandLine commandLine = StartupCommandLine::Parse(app.arguments().mid(1));

    // The windows, in this order: the main window (hidden), the login dialog, the data module,
    // the about box, the VedAzuv window and the top-ten settings dialog.
    TForm1 mainWindow;
    // The data module reads WebRoot from GlobalIni as it is created.
    auto httpConn = std::make_unique<THttpConn>();
    HttpConn = httpConn.get();

    // The login runs here: at once with the three command-line values, otherwise through the
    // modal login dialog with partner "0"; a successful login shows the main window. Until it
    // exists the main window shows directly.
    mainWindow.show();

    const int exitCode = QApplication::exec();

    // Freed in this order: the data module, the VedAzuv window, the about box; then the main window.
    HttpConn = nullptr;
    httpConn.reset();
    return exitCode;
}
