/*
 * Stops exceptions where Qt delivers events: notify runs the normal delivery inside
 * RunReportingFailures, which logs and shows the error and then returns.
 */
#include "shell/QuorvelApplication.h"

#include "core/DialogForm.h"
#include "core/ExceptionText.h"
#include "core/XrLogger.h"

#include <exception>

namespace {

void reportFailure(const QString &text)
{
    Logger->LogFailure(QStringLiteral("Unhandled error: ") + text);
    ShowDialog(text, dtError, mbOK);
}

} // namespace

QuorvelApplication::QuorvelApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool QuorvelApplication::notify(QObject *receiver, QEvent *event)
{
    // Stays false when the delivery threw, so the event counts as not handled.
    bool handled = false;
    RunReportingFailures([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool RunReportingFailures(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const std::exception &error) {
        reportFailure(ExceptionText(error));
    } catch (...) {
        // Something thrown that is not a std::exception carries no text to show, hence the fixed
        // message.
        reportFailure(QStringLiteral("Ismeretlen hiba történt."));
    }
    return false;
}
