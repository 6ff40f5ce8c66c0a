#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The credentials of this run: typed in the login dialog, or the three command-line parameters
// (AutoLogin); the partner code is "0" unless the command line gives one.
extern bool AutoLogin;
extern QString LoginUser;
extern QString LoginPassword;
extern QString LoginPartner;

// The login dialog and the whole login: version check, "login.php", the ticker list, the main window's
// instrument list and trees, the feed workers, and finally the main window shown. With AutoLogin the
// program block calls OKBtnClick() without showing the dialog. A login that cannot go on hides the main
// window and asks the application to quit, so the main window is never shown. The dialog deletes itself
// when it closes.
class TPasswordForm : public QDialog
{
    Q_OBJECT
public:
    explicit TPasswordForm(QWidget *parent = nullptr);
    ~TPasswordForm() override;

    void OKBtnClick();
    bool Login();
    void LoadTickerList();
    void BuildInstrumentTrees();
    void CheckVersion();

    bool Best5Granted() const { return best5Granted; }
    int FailedLogins() const { return failedLogins; }

    static const QString ErrInUse;       // "ERR04: ..." the account is in use elsewhere
    static const QString ErrNotLoggedIn; // "ERR02: ..."
    static const QString InvalidReplyText;
    static const QString SecretKey; // the remembered password's key in the secret store

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void CancelBtnClick();
    void Timer1Timer();
    void stopCountdown();
    void UserEditKeyPress();
    void SaveCredentials();
    bool ReadLoginReply(const QStringList &lines);
    // After the warning of a refused login: the buttons back, or the program ends.
    void Refused(const QString &reply);
    void Terminate();
    void CloseAndRelease();

    QLineEdit *UserEdit;
    QLineEdit *PasswordEdit;
    QCheckBox *SaveCheck;
    QLabel *SecretNotice;
    QLabel *Label3;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    QTimer *Timer1;

    QStringList tickerLines;
    bool best5Granted = false;
    bool loginStarted = false;
    bool loginRunning = false;
    bool closingByProgram = false;
    int countdown = 29;
    int failedLogins = 0;
};
