/*
 * Answers modal dialogs from a timer, so a test can call code that blocks in a dialog's own event
 * loop. Every 5 ms poll() looks at the active modal widget, answerFor() picks a response and takes
 * its script entry, and a single-shot timer runs the response later. File dialogs are the
 * exception: once a name has been given, poll() keeps retrying chooseFile() until the dialog
 * finishes.
 */
#include "support/DialogDriver.h"

#include "core/DialogForm.h"
#include "core/GlassButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

int living = 0;

} // namespace

DialogDriver::DialogDriver(QStringList script) : m_script(std::move(script))
{
    // The count goes up even when the failure is reported, so each destructor's decrement stays
    // balanced.
    if (living++ > 0)
        ADD_FAILURE() << "a second DialogDriver while one lives: two helpers would race for one dialog";
    connect(&m_timer, &QTimer::timeout, this, &DialogDriver::poll);
    m_timer.start(5);
}

DialogDriver::~DialogDriver()
{
    --living;
}

bool DialogDriver::saw(const QString &text) const
{
    return std::any_of(messages.begin(), messages.end(),
                       [&](const QString &message) { return message.contains(text); });
}

void DialogDriver::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (modal == m_fileDialog) {
        // A file dialog may refuse while it still reads its folder: asked again until it closes.
        chooseFile();
        return;
    }
    // A dialog that was closed or hidden is forgotten, so the same object shown again gets a new
    // answer.
    m_answered.removeIf(
        [](const QPointer<QWidget> &dialog) { return dialog.isNull() || !dialog->isVisible(); });
    if (m_answered.contains(modal))
        return;
    std::function<void()> respond = answerFor(modal);
    if (!respond)
        return;
    // Marked before the answer runs: with a delay, the polls in between would otherwise schedule
    // more answers and use up the script.
    m_answered << modal;
    // Not from inside the poll: a timer does not fire again while its own handler runs, so a dialog the
    // answer opens would wait for ever.
    QTimer::singleShot(m_answerDelayMs, this, std::move(respond));
}

std::function<void()> DialogDriver::answerFor(QWidget *modal)
{
    // The dialog may be destroyed before the delayed answer runs; the guarded pointer is then null
    // and nothing happens.
    const QPointer<QWidget> dialog = modal;
    for (const Answer &answer : m_answers) {
        // The meta-object cast also accepts subclasses, and the first matching entry wins, so a
        // specific kind must be registered before its base.
        if (answer.kind->cast(modal)) {
            return [dialog, run = answer.run] {
                if (dialog)
                    run(dialog);
            };
        }
    }
    if (auto *files = qobject_cast<QFileDialog *>(modal)) {
        const QString name = m_script.isEmpty() ? QString() : m_script.takeFirst();
        return [this, files = QPointer<QFileDialog>(files), name] {
            if (files)
                answerFile(files, name);
        };
    }
    return answerMessage(modal);
}

std::function<void()> DialogDriver::answerMessage(QWidget *modal)
{
    QList<QAbstractButton *> buttons;
    if (auto *dialog = qobject_cast<TDialogForm *>(modal)) {
        // The message as the program gave it, "\r" line breaks and all.
        const QString divider = QString(27, QLatin1Char('-')) + QStringLiteral("\r\n");
        // Splitting at the divider lines leaves the message as the third part; chopped(2) drops
        // its closing "\r\n".
        messages << dialog->ClipboardText().split(divider).value(2).chopped(2);
        for (TGlassButton *button : dialog->Buttons())
            buttons << button;
    } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        messages << box->text();
        buttons = box->buttons();
    } else {
        // An empty function tells poll() to leave the widget unmarked, so it is looked at again on
        // the next tick.
        return {};
    }
    const QString caption = m_script.isEmpty() ? QString() : m_script.takeFirst();
    // The first button is also what gets clicked when the script's caption matches none. With no
    // buttons this is null and the click is skipped.
    QPointer<QAbstractButton> chosen = buttons.value(0);
    for (QAbstractButton *button : buttons) {
        if (!caption.isEmpty() && button->text().remove(QLatin1Char('&')) == caption)
            chosen = button;
    }
    return [chosen] {
        if (chosen)
            chosen->click();
    };
}

void DialogDriver::answerFile(QFileDialog *files, const QString &name)
{
    if (name.isEmpty()) {
        files->reject();
        return;
    }
    m_fileDialog = files;
    m_fileAnswer = name;
    // Clearing the pointer ends the retries in poll(). The single-shot connection keeps a reused
    // dialog from collecting one handler per showing.
    connect(
        files, &QDialog::finished, this, [this] { m_fileDialog = nullptr; }, Qt::SingleShotConnection);
    chooseFile();
}

// Types the name as a user would: selectFile() leaves a focused name field alone.
void DialogDriver::chooseFile()
{
    const QFileInfo info(m_fileAnswer);
    m_fileDialog->setDirectory(info.absolutePath());
    if (auto *edit = m_fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        edit->setText(info.fileName());
    else
        m_fileDialog->selectFile(m_fileAnswer);
    // accept() is protected in QFileDialog but public in QDialog; being virtual, it still runs the
    // file dialog's version.
    static_cast<QDialog *>(m_fileDialog.data())->accept();
}
