#pragma once

#include "core/DialogForm.h"
#include "dataservice/ProxyPasswordForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

// Fills the next proxy dialog and presses OK (or Cancel) on it; counts the dialogs. The program's messages
// meanwhile are answered with OK and kept.
class ProxyDialogAnswerer : public QObject
{
public:
    ProxyDialogAnswerer(QString user, QString password, bool remember)
        : m_user(std::move(user)), m_password(std::move(password)), m_remember(remember)
    {
        connect(&timer, &QTimer::timeout, this, [this] { answer(); });
        timer.start(10);
        // A timer of its own: a message comes up while the dialog's OK is still being pressed.
        connect(&messageTimer, &QTimer::timeout, this, [this] {
            if (auto *message = qobject_cast<TDialogForm *>(QApplication::activeModalWidget())) {
                messages << message->ClipboardText();
                message->done(mrOk);
            }
        });
        messageTimer.start(10);
    }

    int shown = 0;
    bool cancel = false;
    // Runs just before OK is pressed.
    std::function<void()> beforeOk;
    QStringList messages;
    QString shownUser;
    QString shownPassword;
    bool shownChecked = false;

private:
    void answer()
    {
        auto *dialog = qobject_cast<TProxyPasswordForm *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ++shown;
        auto *user = dialog->findChild<QLineEdit *>(QStringLiteral("UserEdit"));
        auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("PasswordEdit"));
        auto *save = dialog->findChild<QCheckBox *>(QStringLiteral("SaveCheck"));
        shownUser = user->text();
        shownPassword = password->text();
        shownChecked = save->isChecked();
        if (cancel) {
            QTest::keyClick(password, Qt::Key_Escape);
            return;
        }
        user->setText(m_user);
        password->setText(m_password);
        save->setChecked(m_remember);
        if (beforeOk)
            beforeOk();
        QTest::keyClick(password, Qt::Key_Return);
    }

    QString m_user;
    QString m_password;
    bool m_remember;
    QTimer timer;
    QTimer messageTimer;
};
