#include "dataservice/PasswordForm.h"

#include "core/AppVersion.h"
#include "core/DateParse.h"
#include "core/DialogForm.h"
#include "core/InstrumentPages.h"
#include "core/QvIniFile.h"
#include "dataservice/HttpConn.h"
#include "dataservice/SecretNotKeptText.h"
#include "documents/QuorvelDoc.h"
#include "platform/DayNumber.h"
#include "platform/FormBody.h"
#include "platform/SecretStore.h"
#include "shell/Form1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

bool AutoLogin = false;
QString LoginUser;
QString LoginPassword;
QString LoginPartner = QStringLiteral("0");

const QString TPasswordForm::ErrInUse = QStringLiteral("ERR04: Már használatban van a hozzáférés!");
const QString TPasswordForm::ErrNotLoggedIn = QStringLiteral("ERR02: Nincs bejelentkezve a felhasználó!");
const QString TPasswordForm::InvalidReplyText =
    QStringLiteral("A szerver érvénytelen választ adott. Próbálkozzon újra!");
const QString TPasswordForm::SecretKey = QStringLiteral("login");

namespace {

const QString ProgramSection = QStringLiteral("Program");
const QString UpdateSection = QStringLiteral("UpDate");
const QString LoggedStatus = QStringLiteral("STATUS:logged"); // line 0 of an accepted login
constexpr double VersionCheckDays = 7;
constexpr int RefusalsAllowed = 3;

// The program was asked to end while the login waited: the login goes no further.
bool terminated()
{
    return Form1 && Form1->Terminated();
}

} // namespace

TPasswordForm::TPasswordForm(QWidget *parent)
    : QDialog(parent), UserEdit(new QLineEdit(this)), PasswordEdit(new QLineEdit(this)),
      SaveCheck(new QCheckBox(QStringLiteral("Jelszó megjegyzése"), this)),
      SecretNotice(new QLabel(QStringLiteral("A jelszótár nem érhető el."), this)),
      Label3(new QLabel(QStringLiteral("30"), this)), OKBtn(new QPushButton(QStringLiteral("OK"), this)),
      CancelBtn(new QPushButton(QStringLiteral("Mégse"), this)), Timer1(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Quorvel - Bejelentkezés"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    UserEdit->setObjectName(QStringLiteral("UserEdit"));
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    SaveCheck->setObjectName(QStringLiteral("SaveCheck"));
    SecretNotice->setObjectName(QStringLiteral("SecretNotice"));
    Label3->setObjectName(QStringLiteral("Label3"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    PasswordEdit->setEchoMode(QLineEdit::Password);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->setToolTip(QStringLiteral("Ennyi másodperc múlva lehet újra az OK gombot megnyomni."));
    Label3->hide();
    SecretNotice->setTextFormat(Qt::PlainText);
    SecretNotice->hide();
    for (QPushButton *button : {OKBtn, CancelBtn}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(75);
    }

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Felhasználónév:"), this), 0, 0);
    grid->addWidget(UserEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Jelszó:"), this), 1, 0);
    grid->addWidget(PasswordEdit, 1, 1);
    grid->addWidget(SaveCheck, 2, 1);
    grid->addWidget(SecretNotice, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Label3, 1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    UserEdit->setMinimumWidth(160);
    grid->activate();

    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TPasswordForm::Timer1Timer);
    connect(OKBtn, &QPushButton::clicked, this, &TPasswordForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TPasswordForm::CancelBtnClick);

    FormCreate();
}

TPasswordForm::~TPasswordForm() = default;

void TPasswordForm::FormCreate()
{
    if (AutoLogin || !GlobalIni)
        return;
    // Passwords live only in the secret store; an older settings file may still carry one.
    GlobalIni->deleteKey(ProgramSection, QStringLiteral("password"));
    UserEdit->setText(GlobalIni->readString(ProgramSection, QStringLiteral("user"), QString()));
    const SecretStore::ReadResult stored = SecretStore::read(SecretKey);
    if (stored.status == SecretStore::Status::Unavailable || stored.status == SecretStore::Status::TimedOut) {
        SaveCheck->setChecked(false);
        SaveCheck->setEnabled(false);
        if (stored.status == SecretStore::Status::TimedOut)
            SecretNotice->setText(QStringLiteral("A jelszótár nem válaszolt időben."));
        SecretNotice->show();
        return;
    }
    SaveCheck->setChecked(GlobalIni->readString(ProgramSection, QStringLiteral("checked"), QString()) ==
                          QStringLiteral("y"));
    if (SaveCheck->isChecked() && stored.status == SecretStore::Status::Ok)
        PasswordEdit->setText(stored.secret);
}

void TPasswordForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (loginStarted)
        return;
    // Once the dialog is on screen: the check waits for the version page.
    QTimer::singleShot(0, this, [this] {
        if (loginStarted)
            return;
        const QPointer<TPasswordForm> self(this);
        CheckVersion();
        if (self)
            OKBtn->setFocus();
    });
}

void TPasswordForm::UserEditKeyPress()
{
    // Enter stands for the OK button, and only while that can be pressed.
    if (OKBtn->isEnabled())
        OKBtnClick();
}

// Enter anywhere in the dialog logs in, except on "Mégse", which it presses; the key goes no further.
void TPasswordForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    if (focusWidget() == CancelBtn) {
        if (CancelBtn->isEnabled())
            CancelBtn->click();
        return;
    }
    UserEditKeyPress();
}

void TPasswordForm::OKBtnClick()
{
    if (loginRunning)
        return;
    loginStarted = true;
    OKBtn->setEnabled(false);
    CancelBtn->setEnabled(false);
    OKBtn->repaint();
    CancelBtn->repaint();

    QPointer<TPasswordForm> self(this);
    if (AutoLogin) {
        CheckVersion();
    } else {
        LoginUser = UserEdit->text();
        LoginPassword = PasswordEdit->text();
        SaveCredentials();
    }
    if (!self || terminated())
        return;
    Label3->show();
    Timer1->start();

    loginRunning = true;
    const bool loggedIn = Login();
    if (!self)
        return;
    loginRunning = false;
    if (!loggedIn)
        return;
    LoadTickerList();
    if (!self || terminated()) {
        HttpConn->Logout(); // the service took the login before the dialog was closed
        return;
    }
    BuildInstrumentTrees(); // closes and releases the dialog

    Form1->show();
    Form1->setEnabled(true);
    QCoreApplication::processEvents();
    if (Form1)
        Form1->OpenLastWorkBook();
}

void TPasswordForm::SaveCredentials()
{
    if (!GlobalIni)
        return;
    GlobalIni->writeString(ProgramSection, QStringLiteral("user"), LoginUser);
    const bool remember = SaveCheck->isChecked();
    GlobalIni->writeString(ProgramSection, QStringLiteral("checked"),
                           remember ? QStringLiteral("y") : QStringLiteral("n"));
    // A disabled box: no secret store answered when the dialog opened, so it holds nothing of ours.
    if (!SaveCheck->isEnabled())
        return;
    const SecretStore::Status status =
        remember ? SecretStore::write(SecretKey, LoginPassword) : SecretStore::remove(SecretKey);
    if (status != SecretStore::Status::Ok && !terminated())
        ShowDialog(
            SecretNotKeptText(QStringLiteral("jelszót"), remember, status == SecretStore::Status::TimedOut),
            dtWarning, mbOK);
}

void TPasswordForm::Timer1Timer()
{
    Label3->setText(QString::number(countdown));
    if (countdown-- > 1)
        return;
    OKBtn->setEnabled(true);
    stopCountdown();
}

// The countdown tells how long OK stays disabled; it goes away when OK comes back.
void TPasswordForm::stopCountdown()
{
    Label3->hide();
    Label3->setText(QStringLiteral("30"));
    Timer1->stop();
    countdown = 29;
}

bool TPasswordForm::Login()
{
    const QByteArray body = FormBody()
                                .addEncoded(QStringLiteral("user"), LoginUser)
                                .addEncoded(QStringLiteral("password"), LoginPassword)
                                .add(QStringLiteral("verzio"), GetAppVersion())
                                .add(QStringLiteral("prog"), QStringLiteral("quorvel"))
                                .addEncoded(QStringLiteral("partner"), LoginPartner)
                                .toByteArray();
    QStringList lines;
    bool cookieSet = false;
    QPointer<TPasswordForm> self(this);
    const bool transferred = HttpConn->PostForList(QStringLiteral("login.php"), body, lines, &cookieSet);
    // The service opens a session with its cookie whatever the rest of the reply says. A login that ends
    // here logs it out, or the account stays in use at the service.
    const bool sessionOpened = cookieSet || lines.value(0) == LoggedStatus;
    if (!self || terminated()) {
        // Closed while the reply was on its way.
        if (sessionOpened)
            HttpConn->Logout();
        return false;
    }
    if (!transferred) {
        ShowDialog(HttpConn->ErrorText(), dtError, mbOK);
        Terminate();
        return false;
    }
    if (lines.value(0) == LoggedStatus && ReadLoginReply(lines))
        return true;
    if (sessionOpened) {
        // Before the message, so a program killed while the message shows leaves the account free too.
        HttpConn->Logout();
        if (!self || terminated())
            return false;
    }
    if (lines.isEmpty() || lines.at(0) == LoggedStatus) {
        ShowDialog(InvalidReplyText, dtError, mbOK);
        if (self)
            Terminate();
        return false;
    }
    ShowDialog(lines.at(0), dtWarning, mbOK);
    if (self)
        Refused(lines.at(0));
    return false;
}

void TPasswordForm::Refused(const QString &reply)
{
    if (reply == ErrInUse) {
        CancelBtn->setEnabled(true); // OK comes back when the countdown ends
        if (AutoLogin)
            Terminate();
    } else if (++failedLogins > RefusalsAllowed || AutoLogin) {
        Terminate();
    } else {
        OKBtn->setEnabled(true);
        CancelBtn->setEnabled(true);
        stopCountdown();
    }
}

bool TPasswordForm::ReadLoginReply(const QStringList &lines)
{
    // Line 1: the order-book right; line 2: a label, ":" and the server's date.
    if (lines.size() < 3)
        return false;
    const QString &dateLine = lines.at(2);
    const qsizetype colon = dateLine.indexOf(u':');
    if (colon < 0)
        return false;
    double serverDate = 0;
    try {
        serverDate = MyStrToDate(QStringView(dateLine).mid(colon + 1));
    } catch (const ConvertError &) {
        return false;
    }
    best5Granted = lines.at(1) == QStringLiteral("BEST5:yes");
    MainDoc->SetRefDate(serverDate);
    return true;
}

void TPasswordForm::LoadTickerList()
{
    QStringList lines;
    const QPointer<TPasswordForm> self(this);
    HttpConn->PostForList(QStringLiteral("tickerlist.php"), QByteArrayLiteral("prog=quorvel"), lines);
    // The wait may have released a dialog closed meanwhile.
    if (self)
        tickerLines = lines;
}

void TPasswordForm::BuildInstrumentTrees()
{
    if (!tickerLines.isEmpty() && tickerLines.at(0) != ErrNotLoggedIn) {
        TInstrumentList records;
        for (const QString &line : std::as_const(tickerLines)) {
            // A line that cannot be read, or has no slot of its own, is left out; the rest loads.
            const std::optional<TInstData> record = ParseInstData(line, u';');
            if (record && record->Id >= 0)
                records.Add(*record);
        }
        Form1->InstrumentTrees = InstrumentPages::Build(records);
        Form1->AddInstrumentPages();
        records.SortById();
        Form1->Instruments.AssignById(records);
    }
    HttpConn->StartWorkers(best5Granted);
    CloseAndRelease();
}

void TPasswordForm::CheckVersion()
{
    QStringList lines;
    const QPointer<TPasswordForm> self(this);
    const bool answered = HttpConn->CheckVersion(lines);
    // Closed while the page was asked for: nothing more is shown, and the next start checks again.
    if (!self || terminated() || !answered || lines.isEmpty() || !GlobalIni)
        return;
    const double last = GlobalIni->readFloat(UpdateSection, QStringLiteral("Last"), 0);
    const double now = DayNumber::now();
    if (now <= last + VersionCheckDays)
        return;
    if (last != 0 && IsNewerVersion(lines.at(0)))
        ShowDialog(QStringLiteral("Újabb verzió érhető el! ") + lines.at(0), dtWarning, mbOK);
    GlobalIni->writeFloat(UpdateSection, QStringLiteral("Last"), now);
}

void TPasswordForm::CancelBtnClick()
{
    Terminate();
}

void TPasswordForm::reject()
{
    if (CancelBtn->isEnabled())
        CancelBtnClick();
}

void TPasswordForm::closeEvent(QCloseEvent *event)
{
    if (!closingByProgram) {
        // From the title bar: ends the program like Cancel, also while the secret store or the login waits.
        closingByProgram = true;
        Timer1->stop();
        if (Form1)
            Form1->Terminate();
    }
    setResult(QDialog::Rejected);
    event->accept();
}

void TPasswordForm::Terminate()
{
    if (Form1)
        Form1->Terminate();
    CloseAndRelease();
}

void TPasswordForm::CloseAndRelease()
{
    Timer1->stop();
    closingByProgram = true;
    done(QDialog::Rejected); // also closes a dialog that was never shown, which releases it
}
