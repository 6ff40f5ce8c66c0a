#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class TQVButton;

// The proxy dialog "Proxy authentikáció": user name, password and whether to remember them. Its OK keeps
// the choice: the user name scrambled in the settings file and the password in the secret store, or
// neither. Enter in the user name moves to the password; Enter there presses OK. Any request may ask for it,
// also while a window of the program is kept on top: it then stays above that window.
class TProxyPasswordForm : public QDialog
{
    Q_OBJECT
public:
    explicit TProxyPasswordForm(QWidget *parent = nullptr);

    bool OKPressed() const { return okPressed; }
    const QString &User() const { return user; }
    const QString &Password() const { return password; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void OKBtnClick();
    void CancelBtnClick();

    QLabel *Label3;
    QLineEdit *UserEdit;
    QLineEdit *PasswordEdit;
    QCheckBox *SaveCheck;
    QLabel *SecretNotice;
    TQVButton *OKBtn;
    TQVButton *CancelBtn;
    bool okPressed = false;
    QString user;
    QString password;
};

// The proxy credentials of one run of the program: the remembered ones, those typed earlier in the run,
// or the proxy dialog's.
class ProxyCredentials
{
public:
    // offerStored is false when the asking component was refused with the last ones it was given: then
    // only the dialog answers. False when the user cancelled the dialog.
    bool GetProxyCredentials(bool offerStored, QString &user, QString &password);

private:
    bool typed = false;
    QString typedUser;
    QString typedPassword;
};
