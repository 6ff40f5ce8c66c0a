#pragma once

#include <QApplication>
#include <functional>

// The program's application object. An error that leaves an event handler or a slot ends here instead of
// ending the program: it is written to the trace log and shown, and the event loop goes on.
class QuorvelApplication : public QApplication
{
    Q_OBJECT
public:
    QuorvelApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Runs work; an error it raises is written to the trace log (also while the log is off) and shown in the
// message dialog. False when work raised.
bool RunReportingFailures(const std::function<void()> &work);
