/*
 * Supplies proxy credentials from the settings and secret store, from what was typed earlier in
 * the run, or from a modal dialog. The dialog fills its fields during construction; its OK handler
 * copies them to members and stores them before closing, so GetProxyCredentials reads the result
 * after exec() returns. A "y" flag in the settings decides whether the stored pair is used, and it
 * is written only when the secret store accepted the password.
 */
#include "dataservice/ProxyPasswordForm.h"

#include "core/DialogForm.h"
#include "core/QVButton.h"
#include "core/QvIniFile.h"
#include "dataservice/ProxyValue.h"
#include "dataservice/SecretNotKeptText.h"
#include "platform/AboveKeptOnTop.h"
#include "platform/SecretStore.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <memory>

namespace {

// OKBtnClick writes this flag, and FormCreate and GetProxyCredentials compare with it; anything
// else, a missing key included, means not remembered.
const QString Yes = QStringLiteral("y");

// The type is checked first because the cast to QKeyEvent is valid only for key events. Key_Enter
// is the keypad's key, Key_Return the main one.
bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TProxyPasswordForm::TProxyPasswordForm(QWidget *parent)
    : QDialog(parent), Label3(new QLabel(QStringLiteral("HTTP PROXY"), this)), UserEdit(new QLineEdit(this)),
      PasswordEdit(new QLineEdit(this)), SaveCheck(new QCheckBox(QStringLiteral("Adatok megjegyzése"), this)),
      SecretNotice(new QLabel(QStringLiteral("A jelszótár nem érhető el."), this)),
      OKBtn(new TQVButton(this)), CancelBtn(new TQVButton(this))
{
    setWindowTitle(QStringLiteral("Proxy authentikáció"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    UserEdit->setObjectName(QStringLiteral("UserEdit"));
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    SaveCheck->setObjectName(QStringLiteral("SaveCheck"));
    SecretNotice->setObjectName(QStringLiteral("SecretNotice"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    QFont headingFont = Label3->font();
    headingFont.setBold(true);
    headingFont.setUnderline(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.5);
    Label3->setFont(headingFont);
    Label3->setAlignment(Qt::AlignCenter);
    PasswordEdit->setEchoMode(QLineEdit::Password);
    UserEdit->setMinimumWidth(160);
    SecretNotice->hide();
    OKBtn->setText(QStringLiteral("OK"));
    OKBtn->SetDefault(true);
    CancelBtn->setText(QStringLiteral("Mégse"));
    CancelBtn->SetCancel(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label3, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Felhasználónév:"), this), 1, 0);
    grid->addWidget(UserEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Jelszó:"), this), 2, 0);
    grid->addWidget(PasswordEdit, 2, 1);
    grid->addWidget(SaveCheck, 3, 1);
    grid->addWidget(SecretNotice, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, 5, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // Lays the dialog out now instead of at first show, so rect() has a real size for the centring
    // below.
    grid->activate();

    UserEdit->installEventFilter(this);
    PasswordEdit->installEventFilter(this);
    connect(OKBtn, &QAbstractButton::clicked, this, &TProxyPasswordForm::OKBtnClick);
    connect(CancelBtn, &QAbstractButton::clicked, this, &TProxyPasswordForm::CancelBtnClick);
    FormCreate();

    // Centre minus half the dialog gives the top-left corner: a 1920x1040 area at 0,0 and a
    // 300x200 dialog give (959-149, 519-99) = (810, 420).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TProxyPasswordForm::FormCreate()
{
    okPressed = false;
    if (!GlobalIni)
        return;
    // The password lives only in the secret store; an older settings file may still carry one.
    GlobalIni->deleteKey(ProxyValue::Section, ProxyValue::PasswordKey);
    UserEdit->setText(ReadProxyValue(*GlobalIni, ProxyValue::UserKey));
    // Read even when nothing is remembered, because the status also tells whether the box can be
    // offered at all.
    const SecretStore::ReadResult stored = SecretStore::read(ProxyValue::SecretKey);
    if (stored.status == SecretStore::Status::Unavailable || stored.status == SecretStore::Status::TimedOut) {
        SaveCheck->setEnabled(false);
        if (stored.status == SecretStore::Status::TimedOut)
            SecretNotice->setText(QStringLiteral("A jelszótár nem válaszolt időben."));
        SecretNotice->show();
        // The box stays unticked and the password empty, so a later OK writes "n" and blanks the
        // stored user name; the typed values still reach the caller.
        return;
    }
    SaveCheck->setChecked(GlobalIni->readString(ProxyValue::Section, ProxyValue::CheckedKey, QString()) ==
                          Yes);
    if (SaveCheck->isChecked())
        PasswordEdit->setText(stored.secret);
}

void TProxyPasswordForm::showEvent(QShowEvent *event)
{
    AboveKeptOnTop::Apply(this);
    QDialog::showEvent(event);
}

// Returning true consumes Enter, so neither the line edit nor the dialog handles the same key
// again. Other keys and other widgets go to the base class.
bool TProxyPasswordForm::eventFilter(QObject *watched, QEvent *event)
{
    if (!isEnter(event))
        return QDialog::eventFilter(watched, event);
    if (watched == UserEdit)
        PasswordEdit->setFocus();
    else if (watched == PasswordEdit)
        OKBtn->click();
    else
        return QDialog::eventFilter(watched, event);
    return true;
}

void TProxyPasswordForm::OKBtnClick()
{
    // Copied before anything is stored, so a failing store cannot lose what the caller needs.
    user = UserEdit->text();
    password = PasswordEdit->text();
    if (GlobalIni) {
        const bool remember = SaveCheck->isChecked();
        // An unticked box overwrites the earlier values with empty strings. If the box is ticked
        // but the store times out, the user name is written, the flag becomes "n" and the warning
        // appears.
        WriteProxyValue(*GlobalIni, ProxyValue::UserKey, remember ? user : QString());
        const SecretStore::Status kept =
            WriteProxyValue(*GlobalIni, ProxyValue::PasswordKey, remember ? password : QString());
        // Remembered only once the store holds the password: otherwise what was typed serves the run.
        GlobalIni->writeString(ProxyValue::Section, ProxyValue::CheckedKey,
                               remember && kept == SecretStore::Status::Ok ? Yes : QStringLiteral("n"));
        // A disabled box: no secret store answered when the dialog opened, so it holds nothing of ours.
        if (kept != SecretStore::Status::Ok && SaveCheck->isEnabled())
            ShowDialog(SecretNotKeptText(QStringLiteral("proxy jelszót"), remember,
                                         kept == SecretStore::Status::TimedOut),
                       dtWarning, mbOK);
    }
    // Set before accept(), which ends the exec() that GetProxyCredentials waits in.
    okPressed = true;
    accept();
}

void TProxyPasswordForm::CancelBtnClick()
{
    okPressed = false;
    reject();
}

// Tries the sources in a fixed order: remembered, typed in this run, dialog. When it returns
// false, user and password are left as the caller passed them.
bool ProxyCredentials::GetProxyCredentials(bool offerStored, QString &user, QString &password)
{
    if (offerStored) {
        if (GlobalIni &&
            GlobalIni->readString(ProxyValue::Section, ProxyValue::CheckedKey, QString()) == Yes) {
            user = ReadProxyValue(*GlobalIni, ProxyValue::UserKey);
            password = ReadProxyValue(*GlobalIni, ProxyValue::PasswordKey);
            return true;
        }
        // A separate flag rather than a test for empty text, since an empty user name or password
        // is also a valid answer.
        if (typed) {
            user = typedUser;
            password = typedPassword;
            return true;
        }
    }
    const auto dialog = std::make_unique<TProxyPasswordForm>();
    dialog->exec();
    // A cancelled dialog leaves the pair typed earlier in place, so a later call with offerStored
    // can still return it.
    if (!dialog->OKPressed())
        return false;
    // Kept whether or not the box was ticked, so later requests in this run need no dialog even if
    // the secret store refused the password.
    typed = true;
    typedUser = user = dialog->User();
    typedPassword = password = dialog->Password();
    return true;
}
