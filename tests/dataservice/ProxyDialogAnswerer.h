#pragma once

#include "dataservice/ProxyPasswordForm.h"
#include "support/DialogDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

// Answers the program's dialogs as DialogDriver does; fills each proxy dialog and presses OK (or Cancel) on
// it, and counts them. A message that comes up while OK is being pressed is answered with OK and kept.
class ProxyDialogAnswerer : public DialogDriver
{
public:
    ProxyDialogAnswerer(QString user, QString password, bool remember)
        : m_user(std::move(user)), m_password(std::move(password)), m_remember(remember)
    {
        answer<TProxyPasswordForm>([this](TProxyPasswordForm *dialog) { fill(dialog); });
    }

    int shown = 0;
    bool cancel = false;
    // Runs just before OK is pressed.
    std::function<void()> beforeOk;
    QString shownUser;
    QString shownPassword;
    bool shownChecked = false;

private:
    void fill(TProxyPasswordForm *dialog)
    {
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
};
