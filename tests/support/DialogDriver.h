#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

class QFileDialog;

// The one helper that answers the modal dialogs the program shows while it lives, as they come. A dialog of a
// kind given to answer() gets that answer; each message's text is recorded and the button with the next
// caption of the script is clicked (the first button once the script has run out); a file dialog gets the
// next file name of the script ("" cancels it). One poll finds each dialog and the answer runs after it, so a
// dialog that an answer opens is answered too. Only one lives at a time: two helpers polling for one dialog
// race for it, and the loser's test sees nothing.
class DialogDriver : public QObject
{
public:
    explicit DialogDriver(QStringList script = {});
    ~DialogDriver() override;
    DialogDriver(const DialogDriver &) = delete;
    DialogDriver &operator=(const DialogDriver &) = delete;

    // Each dialog of this kind that shows is answered with run, ahead of the answers for messages and files.
    template <class Dialog> void answer(std::function<void(Dialog *)> run)
    {
        m_answers.push_back({&Dialog::staticMetaObject,
                             [run = std::move(run)](QWidget *modal) { run(static_cast<Dialog *>(modal)); }});
    }

    // Each dialog found is answered this long after it shows (the message stays open meanwhile).
    void setAnswerDelay(int msecs) { m_answerDelayMs = msecs; }

    // Whether one of the messages contains text.
    bool saw(const QString &text) const;

    QStringList messages;

private:
    struct Answer
    {
        const QMetaObject *kind;
        std::function<void(QWidget *)> run;
    };

    void poll();
    // What answers modal, or nothing when it is no dialog this driver answers.
    std::function<void()> answerFor(QWidget *modal);
    std::function<void()> answerMessage(QWidget *modal);
    void answerFile(QFileDialog *files, const QString &name);
    void chooseFile();

    QStringList m_script;
    std::vector<Answer> m_answers;
    int m_answerDelayMs = 0;
    QTimer m_timer;
    // The dialogs answered while they show.
    QList<QPointer<QWidget>> m_answered;
    QPointer<QFileDialog> m_fileDialog;
    QString m_fileAnswer;
};
