// The program block: the process-wide objects in the order they come into being, the windows,
// the login, the message loop, and the release at exit. Objects declared here are freed in
// the reverse order of their declaration; the change hub (a static object) outlives them all.
#include "charts/IndicatorCatalog.h"
#include "core/DialogForm.h"
#include "core/QuorvelLogo.h"
#include "core/StartupCommandLine.h"
#include "core/StartupEnvironment.h"
#include "dataservice/HttpConn.h"
#include "dataservice/PasswordForm.h"
#include "dataservice/ProxyPasswordForm.h"
#include "platform/ContextMenuOnRelease.h"
#include "platform/QtTranslation.h"
#include "platform/SingleInstance.h"
#include "platform/WindowsFont.h"
#include "shell/Form1.h"
#include "shell/Nevjegy.h"
#include "shell/QuorvelApplication.h"
#include "shell/VedAzuvForm.h"

#include <QApplication>
#include <QPointer>
#include <functional>
#include <memory>

namespace {

int runProgram(QApplication &app)
{
    // The message loop ends when the main window closes, not with the last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    QtTranslation::InstallHungarian();
    QApplication::setWindowIcon(QuorvelLogo::Icon());
    // Never the desktop's font: the windows are laid out for this one.
    QApplication::setFont(WindowsFont::defaultFont());
    const ContextMenuOnRelease contextMenus(&app);

    // Formats, folders, the old files moved, then GlobalIni; GlobalIni goes last at exit.
    const StartupEnvironment environment;
    RegisterIndicatorKinds();

    // One running copy per user.
    SingleInstance onlyOne(QStringLiteral("quorvel"));
    if (!onlyOne.Acquire()) {
        ShowDialog(QStringLiteral("Már fut a program egy példánya!"), dtWarning, mbOK);
        return 0;
    }

    const StartupCommandLine commandLine = StartupCommandLine::Parse(app.arguments().mid(1));
    AutoLogin = commandLine.AutoLogin;
    LoginUser = commandLine.LoginUser;
    LoginPassword = commandLine.LoginPassword;
    LoginPartner = commandLine.LoginPartner;

    // The windows, in this order: the main window (hidden), the login dialog, the data module,
    // the about box, the VedAzuv window and the top-ten settings dialog.
    TForm1 mainWindow;
    mainWindow.CommandLineFile = commandLine.WorkbookFile;
    // The login dialog releases itself when the login ends.
    QPointer<TPasswordForm> passwordForm = new TPasswordForm;
    // The data module reads WebRoot from GlobalIni as it is created.
    // Proxy credentials typed in this run outlive the data module that asks for them.
    ProxyCredentials proxyCredentials;
    auto httpConn = std::make_unique<THttpConn>();
    HttpConn = httpConn.get();
    httpConn->SetProxyCredentialsSource(
        std::bind_front(&ProxyCredentials::GetProxyCredentials, &proxyCredentials));
    auto nevjegy = std::make_unique<TNevjegy>();
    auto vedAzuvForm = std::make_unique<TVedAzuvForm>();

    // The login: at once with the three command-line values, otherwise through the modal login
    // dialog with partner "0". Only a successful login shows the main window; otherwise, and
    // whenever the program was asked to end meanwhile, it ends without running the message loop.
    if (AutoLogin)
        passwordForm->OKBtnClick();
    else
        passwordForm->exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int exitCode = mainWindow.isVisible() && !mainWindow.Terminated() ? QApplication::exec() : 0;

    // Freed in this order: the data module, the VedAzuv window, the about box; then the main window.
    HttpConn = nullptr;
    httpConn.reset();
    vedAzuvForm.reset();
    nevjegy.reset();
    return exitCode;
}

} // namespace

int main(int argc, char **argv)
{
    QuorvelApplication app(argc, argv);
    // The last resort: an error that escapes the program block is logged and shown, not an abort.
    int exitCode = 1;
    RunReportingFailures([&] { exitCode = runProgram(app); });
    return exitCode;
}
