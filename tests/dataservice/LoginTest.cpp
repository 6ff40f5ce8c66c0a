// The whole login against the stand-in service: credentials, refusals, the ticker list and the version check.
#include "StandinService.h"
#include "core/AppVersion.h"
#include "core/DateParse.h"
#include "core/DialogForm.h"
#include "core/GlassButton.h"
#include "core/QvIniFile.h"
#include "dataservice/HttpConn.h"
#include "dataservice/PasswordForm.h"
#include "dataservice/PrivateSecretStore.h"
#include "documents/QuorvelDoc.h"
#include "platform/DayNumber.h"
#include "platform/SecretStore.h"
#include "shell/Form1.h"
#include "support/CommandLineLogin.h"
#include "support/DialogDriver.h"
#include "support/SecretStorePatience.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Holds characters that would break an unescaped form body: "&" separates fields, "+" stands for a
// blank, "%" begins an escape, and "é" takes two bytes in UTF-8.
const QString OddPassword = QStringLiteral("a&b+c%dé x");

// Closes a dialog as its close box does, once the service has been asked for page, or at once without a page.
// The service delays that page's reply, so the close comes while the program waits for it.
class CloseWhenAsked
{
public:
    // Must be built before the call that blocks, since only the events run during that wait let
    // the timer fire. The page must not be in the service's log yet, or the dialog closes at the
    // first tick.
    CloseWhenAsked(StandinService &service, QDialog *dialog, const QString &page)
    {
        // The dialog is the context of the connection, so Qt drops the connection when the dialog
        // is destroyed and the lambda cannot use a dangling pointer.
        QObject::connect(&timer, &QTimer::timeout, dialog, [this, &service, dialog, page] {
            if (!page.isEmpty() && service.bodiesOf(page).isEmpty())
                return;
            // Stopped before close(), so that events run during the closing cannot start a second
            // close.
            timer.stop();
            closed = true;
            dialog->close();
        });
        // An interval of 0 fires as soon as events are processed; otherwise the log is looked at
        // every 10 ms.
        timer.start(page.isEmpty() ? 0 : 10);
    }

    // Lets a test tell a close that happened during the wait from a login that ended before the
    // timer got its turn.
    bool closed = false;

private:
    QTimer timer;
};

class LoginTest : public ::testing::Test
{
protected:
    // Three accounts: demo, one whose password needs escaping, and one with the extra field
    // nobest5, for which the login must not start Best5.
    LoginTest()
        : standin({QStringLiteral("--user"), QStringLiteral("demo:demo"), QStringLiteral("--user"),
                   QStringLiteral("odd:") + OddPassword, QStringLiteral("--user"),
                   QStringLiteral("plain:plain:nobest5")})
    {}

    // Builds from the bottom up: service, settings, connection, main window. The globals GlobalIni
    // and HttpConn are set before TForm1 is built, and the command-line values are set back
    // because an earlier test may have changed them.
    void SetUp() override
    {
        ASSERT_TRUE(standin.isRunning());
        QDir().mkpath(StandinService::dataDir());
        QFile::remove(TQvIniFile::defaultFileName());
        ASSERT_TRUE(standin.writeWebRoot());
        ini = std::make_unique<TQvIniFile>();
        GlobalIni = ini.get();
        GlobalIni->writeString(QStringLiteral("Connection"), QStringLiteral("VersionPage"),
                               standin.rootUrl() + QStringLiteral("program/verzio4.php"));
        // The secret store outlives a test, so a password remembered by an earlier one would
        // otherwise be filled into the next dialog.
        SecretStore::remove(TPasswordForm::SecretKey);
        conn = std::make_unique<THttpConn>();
        HttpConn = conn.get();
        mainWindow = std::make_unique<TForm1>();
        AutoLogin = false;
        LoginUser.clear();
        LoginPassword.clear();
        LoginPartner = QStringLiteral("0");
    }

    // Pending deletions of dialogs run first, while the main window, the connection and the
    // settings still exist; then the objects go in the reverse order of SetUp.
    void TearDown() override
    {
        flushDeletes();
        mainWindow.reset();
        HttpConn = nullptr;
        conn.reset();
        GlobalIni = nullptr;
        ini.reset();
    }

    // A dialog that ended with deleteLater stays alive until its deferred delete event is
    // delivered. The tests run no main loop that would do it, so they call this before checking
    // that a dialog is gone.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The main window of a later run of the program, after one that was asked to end.
    void newRun()
    {
        // The old window is destroyed before the new one is built, so there are never two at once,
        // and the request to end that the old one held does not reach the next case.
        mainWindow.reset();
        mainWindow = std::make_unique<TForm1>();
    }

    // A command-line login; returns whether the dialog is gone afterwards.
    bool autoLogin(const QString &user, const QString &password)
    {
        AutoLogin = true;
        LoginUser = user;
        LoginPassword = password;
        QPointer<TPasswordForm> form = new TPasswordForm;
        // Runs the whole login before it returns, including the waits for the service, so the
        // result can be read in the next lines.
        form->OKBtnClick();
        // The granted right must be read before flushDeletes, which destroys a dialog that has
        // finished. If the dialog is already gone, best5 keeps its earlier value.
        if (form)
            best5 = form->Best5Granted();
        flushDeletes();
        return form.isNull();
    }

    // Types the credentials into a shown dialog and presses OK.
    static void typeAndPress(TPasswordForm *form, const QString &user, const QString &password,
                             Qt::CheckState remember)
    {
        // The fields are found by their object names; findChild returns null for a name that does
        // not exist, so renaming a field in the dialog breaks these helpers.
        auto *userEdit = form->findChild<QLineEdit *>(QStringLiteral("UserEdit"));
        auto *passwordEdit = form->findChild<QLineEdit *>(QStringLiteral("PasswordEdit"));
        auto *saveCheck = form->findChild<QCheckBox *>(QStringLiteral("SaveCheck"));
        userEdit->setText(user);
        passwordEdit->setText(password);
        saveCheck->setCheckState(remember);
        // The click is handled synchronously: when it returns, the login attempt is over,
        // including the messages it showed.
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
    }

    static QPushButton *button(TPasswordForm *form, const char *name)
    {
        return form->findChild<QPushButton *>(QString::fromLatin1(name));
    }

    // The pages the service was asked for, oldest first, separated by blanks.
    std::string pagesAsked()
    {
        // Keeps what follows the last slash of each target, so "/v4.0/login.php" becomes
        // "login.php". The result is a std::string because GoogleTest prints that readably when a
        // comparison fails.
        QStringList pages;
        for (const LoggedRequest &entry : standin.requestLog())
            pages.append(QString::fromUtf8(entry.target.mid(entry.target.lastIndexOf('/') + 1)));
        return pages.join(u' ').toStdString();
    }

    QString program(const QString &key) const
    {
        return GlobalIni->readString(QStringLiteral("Program"), key, QStringLiteral("<none>"));
    }

    // Declared first, so the service is there before the connection and the windows that talk to
    // it, and is destroyed after them.
    StandinService standin;
    CommandLineLogin commandLine;
    std::unique_ptr<TQvIniFile> ini;
    std::unique_ptr<THttpConn> conn;
    std::unique_ptr<TForm1> mainWindow;
    bool best5 = false;
};

TEST_F(LoginTest, CommandLineLoginSendsTheExactBodyAndShowsTheMainWindow)
{
    DialogDriver answerer;
    LoginPartner = QStringLiteral("7 8");
    ASSERT_TRUE(standin.clearLog());
    ASSERT_TRUE(autoLogin(QStringLiteral("odd"), OddPassword));

    const QList<QByteArray> bodies = standin.bodiesOf(QStringLiteral("login.php"));
    ASSERT_EQ(bodies.size(), 1);
    // The password "a&b+c%dé x" becomes a%26b%2Bc%25d%C3%A9%20x, and the blank in the partner
    // becomes %20, not "+". The whole body is compared, so the order of the fields matters too.
    EXPECT_EQ(bodies.first(), "user=odd&password=a%26b%2Bc%25d%C3%A9%20x&verzio=" + GetAppVersion().toUtf8() +
                                  "&prog=quorvel&partner=7%208");
    EXPECT_EQ(standin.bodiesOf(QStringLiteral("tickerlist.php")), QList<QByteArray>{"prog=quorvel"});
    EXPECT_TRUE(answerer.messages.isEmpty()) << answerer.messages.join(u'|').toStdString();
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(best5);
    EXPECT_TRUE(HttpConn->WorkersRunning());
    EXPECT_TRUE(HttpConn->Best5Running());
    // The command line's credentials are not written to the settings.
    EXPECT_EQ(program(QStringLiteral("user")), QStringLiteral("<none>"));
}

TEST_F(LoginTest, ServerDateBecomesTheReferenceDate)
{
    // A client with a login of its own fetches the same reply, so the expected date comes from the
    // service and not from a constant in the test.
    StandinClient client(standin);
    const QList<QByteArray> reply = client.login().lines();
    ASSERT_GE(reply.size(), 3);
    const QString dateLine = QString::fromUtf8(reply.at(2));
    // Takes what follows the first colon of the third line, so "DATE:2026.01.05" would be parsed
    // as 2026.01.05.
    const double serverDate = MyStrToDate(QStringView(dateLine).mid(dateLine.indexOf(u':') + 1));

    DialogDriver answerer;
    ASSERT_TRUE(autoLogin(QStringLiteral("demo"), QStringLiteral("demo")));
    EXPECT_EQ(MainDoc->RefDate(), serverDate);
}

TEST_F(LoginTest, WithoutTheOrderBookRightBest5DoesNotStart)
{
    DialogDriver answerer;
    ASSERT_TRUE(autoLogin(QStringLiteral("plain"), QStringLiteral("plain")));
    EXPECT_FALSE(best5);
    EXPECT_TRUE(HttpConn->WorkersRunning());
    EXPECT_FALSE(HttpConn->Best5Running());
}

TEST_F(LoginTest, TickerListFillsTheIdIndexedListAndTheTrees)
{
    StandinClient client(standin);
    client.login();
    // The raw lines of the service are the reference: parsed here one by one, they must agree with
    // what the login stored.
    const QList<QByteArray> tickerLines =
        client.post(QStringLiteral("tickerlist.php"), "prog=quorvel").lines();
    ASSERT_FALSE(tickerLines.isEmpty());

    DialogDriver answerer;
    ASSERT_TRUE(autoLogin(QStringLiteral("demo"), QStringLiteral("demo")));
    const InstrumentsById &instruments = Form1->Instruments;
    EXPECT_EQ(size_t(instruments.Instruments().size()), size_t(tickerLines.size()));
    int largest = 0;
    for (const QByteArray &line : tickerLines) {
        const std::optional<TInstData> record = ParseInstData(QString::fromUtf8(line), u';');
        ASSERT_TRUE(record);
        largest = std::max(largest, record->Id);
        EXPECT_EQ(instruments.GetItem(record->Id).Name, record->Name);
    }
    // The list is indexed by id, so Count includes the gaps: ids 1, 2 and 5 would give a Count of
    // 6 with three instruments.
    EXPECT_EQ(instruments.Count(), largest + 1);
    EXPECT_LT(int(instruments.Instruments().size()), instruments.Count()) << "the stand-in's ids have gaps";
    ASSERT_GT(Form1->InstrumentTrees.Count(), 0);
    EXPECT_GT(Form1->InstrumentTrees.GetPage(0).Tree->rowCount(), 0);
}

TEST_F(LoginTest, BadTickerLinesAreSkippedAndTheRestLoads)
{
    DialogDriver answerer;
    ASSERT_TRUE(autoLogin(QStringLiteral("demo"), QStringLiteral("demo")));
    // The count of an undisturbed login. Each case below must reach it again, so a bad line may
    // not cost a good one.
    const size_t expected = Form1->Instruments.Instruments().size();

    // In turn: no fields, too few fields, a negative id, an id of 2 to the power 32, which would
    // become 0 if cut to 32 bits, and an id with a letter behind its digits.
    const QByteArray badLines[] = {
        "nonsense",
        "12;0;1;A;Short",
        "-3;0;1;NEG;Negative;;rv;1;0",
        "4294967296;0;1;BIG;Too large;;rv;1;0",
        "77x;0;1;X;Not a number;;rv;1;0",
    };
    for (const QByteArray &bad : badLines) {
        // Emptied before each login, so that the number checked below cannot be left over from the
        // previous one.
        Form1->Instruments.Clear();
        ASSERT_TRUE(
            standin.control(QStringLiteral("fault"), "page=tickerlist.php&count=1&at=2&malformed=" +
                                                         QUrl::toPercentEncoding(QString::fromUtf8(bad))));
        ASSERT_TRUE(autoLogin(QStringLiteral("demo"), QStringLiteral("demo"))) << bad.constData();
        EXPECT_EQ(Form1->Instruments.Instruments().size(), expected) << bad.constData();
        EXPECT_TRUE(Form1->isVisible()) << bad.constData();
    }
}

TEST_F(LoginTest, RefusedCommandLineLoginEndsWithoutAWindow)
{
    DialogDriver answerer;
    // True means that the dialog is gone, not that the login succeeded; the checks below tell the
    // two apart.
    ASSERT_TRUE(autoLogin(QStringLiteral("demo"), QStringLiteral("wrong")));
    ASSERT_EQ(answerer.messages.size(), 1);
    EXPECT_TRUE(answerer.saw(QStringLiteral("ERR01")));
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_FALSE(HttpConn->WorkersRunning());
}

TEST_F(LoginTest, TypedRefusalsThreeAreForgivenTheFourthEnds)
{
    DialogDriver answerer;
    QPointer<TPasswordForm> form = new TPasswordForm;
    form->show();
    // Two refusals stay within the three that are forgiven, so the dialog remains open, counts
    // them and enables both buttons again for the next try.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        typeAndPress(form, QStringLiteral("demo"), QStringLiteral("wrong"), Qt::Unchecked);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->FailedLogins(), attempt);
        EXPECT_TRUE(button(form, "OKBtn")->isEnabled());
        EXPECT_TRUE(button(form, "CancelBtn")->isEnabled());
    }
    typeAndPress(form, QStringLiteral("demo"), QStringLiteral("demo"), Qt::Unchecked);
    flushDeletes();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(answerer.messages.size(), 2);

    // Hidden so that the last check of this test tells about the second dialog: a visible window
    // would mean that it had logged in.
    Form1->hide();
    QPointer<TPasswordForm> second = new TPasswordForm;
    second->show();
    // A new dialog starts its own count, so the two refusals of the first one are not added. Here
    // the fourth refusal closes the dialog without showing the main window.
    for (int attempt = 1; attempt <= 4; ++attempt)
        typeAndPress(second, QStringLiteral("demo"), QStringLiteral("wrong"), Qt::Unchecked);
    flushDeletes();
    EXPECT_TRUE(second.isNull());
    EXPECT_FALSE(Form1->isVisible());
}

TEST_F(LoginTest, EnterLogsInFromEveryFieldAndButtonButCancel)
{
    DialogDriver answerer;
    QPointer<TPasswordForm> form = new TPasswordForm;
    form->show();
    // Qt gives keyboard focus only within the active window, so the setFocus calls below depend on
    // this.
    QApplication::setActiveWindow(form);
    form->findChild<QLineEdit *>(QStringLiteral("UserEdit"))->setText(QStringLiteral("demo"));
    form->findChild<QLineEdit *>(QStringLiteral("PasswordEdit"))->setText(QStringLiteral("wrong"));
    const char *const refusing[] = {"UserEdit", "PasswordEdit", "SaveCheck"};
    // Three refusals are as many as the dialog forgives, one for each field. The fourth Enter, on
    // the OK button, therefore has to carry the right password.
    for (int i = 0; i < 3; ++i) {
        auto *field = form->findChild<QWidget *>(QString::fromLatin1(refusing[i]));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->FailedLogins(), i + 1) << refusing[i];
        EXPECT_FALSE(form->findChild<QLabel *>(QStringLiteral("Label3"))->isVisible())
            << "no countdown once OK can be pressed again";
    }
    form->findChild<QLineEdit *>(QStringLiteral("PasswordEdit"))->setText(QStringLiteral("demo"));
    button(form, "OKBtn")->setFocus();
    QTest::keyClick(button(form, "OKBtn"), Qt::Key_Return);
    flushDeletes();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(Form1->isVisible());
}

TEST_F(LoginTest, AccountInUseLeavesOnlyCancel)
{
    DialogDriver answerer;
    // The error is set for two requests: the typed login below and the command-line login after
    // newRun.
    ASSERT_TRUE(standin.control(QStringLiteral("fault"), "page=login.php&error=ERR04&count=2"));
    QPointer<TPasswordForm> form = new TPasswordForm;
    form->show();
    typeAndPress(form, QStringLiteral("demo"), QStringLiteral("demo"), Qt::Unchecked);
    ASSERT_TRUE(form);
    EXPECT_TRUE(answerer.saw(TPasswordForm::ErrInUse));
    EXPECT_FALSE(button(form, "OKBtn")->isEnabled());
    EXPECT_TRUE(button(form, "CancelBtn")->isEnabled());
    // An account in use is no wrong password, so it does not count as a failed try; with OK
    // disabled there is no other try in this dialog.
    EXPECT_EQ(form->FailedLogins(), 0);
    form->close();
    flushDeletes();
    EXPECT_TRUE(Form1->Terminated());

    // Closing the dialog asked the main window to end, so the command-line login needs a new one.
    // It meets the same error and ends without showing the window.
    newRun();
    ASSERT_TRUE(autoLogin(QStringLiteral("demo"), QStringLiteral("demo")));
    EXPECT_FALSE(Form1->isVisible());
}

TEST_F(LoginTest, TransportFailuresShowTheirTextAndEnd)
{
    struct Case
    {
        QByteArray fault;
        QString text;
    };
    // %3A is a colon and %0A a line break. The second reply stops after its first line, and the
    // third has all three lines, but its date has month 13 and day 45.
    const Case cases[] = {
        {"page=login.php&status=500&count=1",
         QStringLiteral("HTTP Hiba: 500\r\n\nKérem ellenőrizze az internet kapcsolatot!")},
        {"page=login.php&error=STATUS%3Alogged&count=1", TPasswordForm::InvalidReplyText},
        {"page=login.php&error=STATUS%3Alogged%0ABEST5%3Ayes%0ADATE%3A2026.13.45&count=1",
         TPasswordForm::InvalidReplyText},
    };
    for (const Case &c : cases) {
        // Each failure asks the program to end, so each case needs a new main window. The
        // DialogDriver is new as well, so a message of an earlier case cannot satisfy the check.
        newRun();
        DialogDriver answerer;
        ASSERT_TRUE(standin.control(QStringLiteral("fault"), c.fault));
        ASSERT_TRUE(autoLogin(QStringLiteral("demo"), QStringLiteral("demo"))) << c.fault.constData();
        EXPECT_TRUE(answerer.saw(c.text))
            << c.fault.constData() << answerer.messages.join(u'|').toStdString();
        EXPECT_FALSE(Form1->isVisible());
    }

    DialogDriver answerer;
    // A port that was open a moment ago and is closed again: nothing answers there, and no outside
    // host is needed to get the connection error.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    WebRoot = QStringLiteral("http://127.0.0.1:%1/v4.0/").arg(closed.serverPort());
    closed.close();
    newRun();
    ASSERT_TRUE(autoLogin(QStringLiteral("demo"), QStringLiteral("demo")));
    EXPECT_TRUE(answerer.saw(QStringLiteral("A kiszolgáló nem elérhető.")));
    EXPECT_FALSE(Form1->isVisible());
}

TEST_F(LoginTest, RememberedPasswordLivesInTheSecretStoreOnly)
{
    DialogDriver answerer;
    // A password entry in the settings, as it may be left there; building the dialog is enough to
    // remove it.
    GlobalIni->writeString(QStringLiteral("Program"), QStringLiteral("password"),
                           QStringLiteral("old-cipher"));
    QPointer<TPasswordForm> first = new TPasswordForm;
    EXPECT_EQ(program(QStringLiteral("password")), QStringLiteral("<none>"))
        << "an old password key is removed";
    first->show();
    typeAndPress(first, QStringLiteral("odd"), OddPassword, Qt::Checked);
    flushDeletes();
    ASSERT_TRUE(first.isNull());
    EXPECT_EQ(program(QStringLiteral("user")), QStringLiteral("odd"));
    EXPECT_EQ(program(QStringLiteral("checked")), QStringLiteral("y"));
    EXPECT_EQ(program(QStringLiteral("password")), QStringLiteral("<none>"));
    // Reads the file itself and not through GlobalIni, so the password would be found under any
    // key, as long as it stood there in plain text.
    QFile iniFile(GlobalIni->fileName());
    ASSERT_TRUE(iniFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(iniFile.readAll()).contains(OddPassword));

    Form1->hide();
    QPointer<TPasswordForm> second = new TPasswordForm;
    EXPECT_EQ(second->findChild<QLineEdit *>(QStringLiteral("UserEdit"))->text(), QStringLiteral("odd"));
    EXPECT_EQ(second->findChild<QLineEdit *>(QStringLiteral("PasswordEdit"))->text(), OddPassword);
    EXPECT_TRUE(second->findChild<QCheckBox *>(QStringLiteral("SaveCheck"))->isChecked());
    second->show();
    // Logging in with the box unchecked forgets the password: the store's entry is removed and
    // "checked" becomes "n", while the user name stays in the settings.
    typeAndPress(second, QStringLiteral("odd"), OddPassword, Qt::Unchecked);
    flushDeletes();
    EXPECT_EQ(program(QStringLiteral("checked")), QStringLiteral("n"));
    EXPECT_EQ(program(QStringLiteral("user")), QStringLiteral("odd"));
    EXPECT_EQ(SecretStore::read(TPasswordForm::SecretKey).status, SecretStore::Status::NotFound);

    QPointer<TPasswordForm> third = new TPasswordForm;
    EXPECT_TRUE(third->findChild<QLineEdit *>(QStringLiteral("PasswordEdit"))->text().isEmpty());
    EXPECT_FALSE(third->findChild<QCheckBox *>(QStringLiteral("SaveCheck"))->isChecked());
    // This dialog was not shown and did not log in, so it does not close itself and the test has
    // to delete it.
    delete third;
}

// The secret store refuses the password to remember (its collection is locked): the user is told, and the
// login goes on.
TEST_F(LoginTest, PasswordTheStoreRefusesToRememberIsToldAndTheLoginGoesOn)
{
    // Lock must act on a private store, not on the one of the user's session. Outside a private
    // store the test therefore only runs itself again inside one and takes over the result; the
    // lines below belong to that inner run.
    if (!PrivateSecretStore::Inside()) {
        QString output;
        EXPECT_TRUE(PrivateSecretStore::RunCurrentTest(output)) << output.toStdString();
        return;
    }
    ASSERT_TRUE(PrivateSecretStore::Lock());
    DialogDriver answerer;
    QPointer<TPasswordForm> form = new TPasswordForm;
    ASSERT_TRUE(form->findChild<QCheckBox *>(QStringLiteral("SaveCheck"))->isEnabled())
        << "the locked store still answers that it holds no password";
    form->show();
    typeAndPress(form, QStringLiteral("demo"), QStringLiteral("demo"), Qt::Checked);
    flushDeletes();
    EXPECT_TRUE(answerer.saw(
        QStringLiteral("Sajnos a jelszót nem sikerült megjegyezni, a jelszótár nem fogadta el!")));
    EXPECT_TRUE(form.isNull()) << "logged in";
    EXPECT_TRUE(Form1->isVisible());
}

// The secret store takes longer than the program waits (its keyring asks the user for a password): the
// user is told once that it did not answer in time, the login goes on, and the password the store keeps
// afterwards is there for the next start.
TEST_F(LoginTest, SecretStoreThatAnswersLateIsToldAndTheLoginGoesOn)
{
    DialogDriver answerer;
    {
        // With a patience of 0 ms no answer can come in time. The setting ends with the block, so
        // the dialog built after it reads the store normally and has its box enabled.
        const SecretStorePatience none(0);
        // Owned by the test, as this dialog is only built and inspected and does not go through a
        // login that would end it.
        const std::unique_ptr<TPasswordForm> unread(new TPasswordForm);
        EXPECT_FALSE(unread->findChild<QCheckBox *>(QStringLiteral("SaveCheck"))->isEnabled());
        EXPECT_EQ(unread->findChild<QLabel *>(QStringLiteral("SecretNotice"))->text(),
                  QStringLiteral("A jelszótár nem válaszolt időben."));
    }

    QPointer<TPasswordForm> form = new TPasswordForm;
    ASSERT_TRUE(form->findChild<QCheckBox *>(QStringLiteral("SaveCheck"))->isEnabled());
    form->show();
    {
        // Applies to the saving only: the dialog was built before, with the normal patience, so
        // its box could be checked.
        const SecretStorePatience none(0);
        typeAndPress(form, QStringLiteral("demo"), QStringLiteral("demo"), Qt::Checked);
    }
    flushDeletes();
    ASSERT_EQ(answerer.messages.size(), 1) << answerer.messages.join(u'|').toStdString();
    EXPECT_TRUE(answerer.saw(
        QStringLiteral("Sajnos a jelszót nem sikerült megjegyezni, a jelszótár nem válaszolt időben!")));
    EXPECT_TRUE(form.isNull()) << "logged in";
    EXPECT_TRUE(Form1->isVisible());
    // The program stopped waiting, but the request was not withdrawn: the store finished it, and a
    // later read finds the password.
    EXPECT_EQ(SecretStore::read(TPasswordForm::SecretKey).secret, QStringLiteral("demo"));
}

// The user closes the dialog with its close box while the login waits, before the program's message loop has
// begun: for the secret store that keeps the password (which then does not answer in time), for the reply of
// the login, or for the ticker list after the service took the login. The program ends as with Cancel: no
// notice, no main window, and a session the service opened meanwhile is logged out, so the account is free
// for the next start.
TEST_F(LoginTest, ClosingTheDialogWhileTheLoginWaitsEndsTheProgram)
{
    struct Case
    {
        QString waitingFor; // the page whose reply is awaited; empty: the secret store
        int storeWaitMs;
        std::string pagesAsked;
    };
    // In the first case the close comes before the login is sent, so no page is asked for. In the
    // other two the service has already taken the login, so a logout must follow.
    const Case cases[] = {{{}, 0, ""},
                          {QStringLiteral("login.php"), 10000, "login.php logout.php"},
                          {QStringLiteral("tickerlist.php"), 10000, "login.php tickerlist.php logout.php"}};
    DialogDriver answerer;
    for (const Case &c : cases) {
        const std::string name = c.waitingFor.isEmpty() ? "the store" : c.waitingFor.toStdString();
        newRun();
        // CloseWhenAsked looks for the page in the service's log, so an entry of the previous case
        // would close the dialog too early; pagesAsked is compared with this case's pages only.
        ASSERT_TRUE(standin.clearLog());
        if (!c.waitingFor.isEmpty()) {
            // The delay of 1500 ms is long against the 10 ms between two looks at the log, so the
            // close falls within the wait for the reply.
            ASSERT_TRUE(standin.control(QStringLiteral("fault"),
                                        "page=" + c.waitingFor.toUtf8() + "&delay=1500&count=1"));
        }
        QPointer<TPasswordForm> form = new TPasswordForm;
        form->show();
        CloseWhenAsked closer(standin, form, c.waitingFor);
        {
            const SecretStorePatience patience(c.storeWaitMs);
            typeAndPress(form, QStringLiteral("demo"), QStringLiteral("demo"), Qt::Checked);
        }
        flushDeletes();
        EXPECT_TRUE(closer.closed) << name;
        EXPECT_TRUE(form.isNull()) << name;
        EXPECT_TRUE(answerer.messages.isEmpty()) << name << answerer.messages.join(u'|').toStdString();
        EXPECT_TRUE(Form1->Terminated()) << name;
        EXPECT_FALSE(Form1->isVisible()) << name;
        EXPECT_FALSE(HttpConn->WorkersRunning()) << name;
        // Checked before the heartbeat request below, which would itself appear in the log.
        EXPECT_EQ(pagesAsked(), c.pagesAsked) << name;
        QStringList afterwards;
        // Sent over the same connection: if the session were still open, the first line would not
        // be the "not logged in" error.
        HttpConn->PostForList(QStringLiteral("heartbeat.php"), "prog=quorvel", afterwards);
        EXPECT_EQ(afterwards.value(0).toStdString(), TPasswordForm::ErrNotLoggedIn.toStdString())
            << name << ": no session is left open";
    }
}

// The service opened a session and sent its cookie, but its reply cannot be read: a later line that makes no
// sense, or a reply that ends early, cut to "STATUS:log" (shown as a refusal: the typed login may try again,
// the command line ends) or to nothing (the error shows and the program ends). The session is logged out
// before the message shows, so the account is free even when the program is killed during the message. A
// refusal comes without a cookie and sends no logout.
TEST_F(LoginTest, LoginEndingInAnErrorLogsOutTheSessionTheServiceOpened)
{
    struct Case
    {
        const char *name;
        QByteArray fault; // empty: a wrong password
        bool typed;
        QString message;
        std::string pagesAsked;
    };
    // A line without ":" where the server's date belongs.
    const QByteArray unreadable = "page=login.php&malformed=nonsense&at=2&count=1";
    // "STATUS:logged" and its line break are 14 characters; cutting 4 from the end leaves the 10
    // of "STATUS:log".
    const QByteArray cutToStatusLog = "page=login.php&truncate=1&cut=4&count=1";
    // The cut is longer than the whole reply, so nothing of it is left.
    const QByteArray emptied = "page=login.php&cut=100000&count=1";
    const QString refusal = QStringLiteral("ERR01: Hibás felhasználónév vagy jelszó!");
    const Case cases[] = {
        {"unreadable typed", unreadable, true, TPasswordForm::InvalidReplyText, "login.php logout.php"},
        {"unreadable command line", unreadable, false, TPasswordForm::InvalidReplyText,
         "verzio4.php login.php logout.php"},
        {"STATUS:log typed", cutToStatusLog, true, QStringLiteral("STATUS:log"), "login.php logout.php"},
        {"STATUS:log command line", cutToStatusLog, false, QStringLiteral("STATUS:log"),
         "verzio4.php login.php logout.php"},
        {"empty typed", emptied, true, TPasswordForm::InvalidReplyText, "login.php logout.php"},
        {"empty command line", emptied, false, TPasswordForm::InvalidReplyText,
         "verzio4.php login.php logout.php"},
        {"refused typed", {}, true, refusal, "login.php"},
        {"refused command line", {}, false, refusal, "verzio4.php login.php"},
    };
    for (const Case &c : cases) {
        newRun();
        ASSERT_TRUE(standin.clearLog());
        if (!c.fault.isEmpty()) {
            ASSERT_TRUE(standin.control(QStringLiteral("fault"), c.fault));
        }
        const QString password = c.fault.isEmpty() ? QStringLiteral("wrong") : QStringLiteral("demo");
        DialogDriver answerer;
        std::string pagesWhenShown;
        // Notes the pages at the moment the message appears, which proves that the logout came
        // before it. It then has to record the text and press a button itself, or the message
        // would stay open and block the login.
        answerer.answer<TDialogForm>([&](TDialogForm *message) {
            pagesWhenShown = pagesAsked();
            answerer.messages << message->ClipboardText();
            message->Buttons().first()->click();
        });
        // Only a typed login whose message is a refusal leaves the dialog open. "STATUS:log"
        // counts as one, because the dialog shows that line like an error of the service.
        const bool mayTryAgain = c.typed && c.message != TPasswordForm::InvalidReplyText;
        if (c.typed) {
            // A command-line case before this one left it true, and the dialog would not act as a
            // typed login.
            AutoLogin = false;
            QPointer<TPasswordForm> form = new TPasswordForm;
            form->show();
            typeAndPress(form, QStringLiteral("demo"), password, Qt::Unchecked);
            flushDeletes();
            ASSERT_EQ(form.isNull(), !mayTryAgain) << c.name;
            if (form) {
                EXPECT_TRUE(button(form, "OKBtn")->isEnabled()) << c.name;
                // After a refusal the dialog waits for another try, so nothing else deletes it
                // before the next case.
                delete form;
            }
        } else {
            EXPECT_TRUE(autoLogin(QStringLiteral("demo"), password)) << c.name;
        }
        ASSERT_EQ(answerer.messages.size(), 1) << c.name;
        EXPECT_TRUE(answerer.saw(c.message)) << c.name << answerer.messages.first().toStdString();
        EXPECT_EQ(pagesWhenShown, c.pagesAsked) << c.name;
        // The same pages as when the message appeared: nothing more is asked for after the user
        // answers it.
        EXPECT_EQ(pagesAsked(), c.pagesAsked) << c.name;
        EXPECT_EQ(Form1->Terminated(), !mayTryAgain) << c.name;
        EXPECT_FALSE(Form1->isVisible()) << c.name;
        EXPECT_FALSE(HttpConn->WorkersRunning()) << c.name;
        QStringList afterwards;
        HttpConn->PostForList(QStringLiteral("heartbeat.php"), "prog=quorvel", afterwards);
        EXPECT_EQ(afterwards.value(0).toStdString(), TPasswordForm::ErrNotLoggedIn.toStdString())
            << c.name << ": no session is left open";
    }
}

// The user closes the dialog while it asks the maker's page for a newer version: the program ends without the
// notice, and the check is not counted as made, so the next start makes it again.
TEST_F(LoginTest, ClosingTheDialogDuringTheVersionCheckShowsNothing)
{
    ASSERT_TRUE(standin.control(QStringLiteral("version"), "text=99999.99999.99999.99999"));
    ASSERT_TRUE(standin.control(QStringLiteral("fault"), "page=verzio4.php&delay=1500&count=1"));
    // Eight days back, so the weekly check is due and the dialog asks for the version page.
    GlobalIni->writeFloat(QStringLiteral("UpDate"), QStringLiteral("Last"), DayNumber::now() - 8);
    // Read back as text, so the comparison at the end is with what the settings really hold and
    // not with a number that was rounded when written.
    const QString last = GlobalIni->readString(QStringLiteral("UpDate"), QStringLiteral("Last"), {});
    DialogDriver answerer;
    QPointer<TPasswordForm> form = new TPasswordForm;
    // Built before exec(), which does not return until the dialog has ended.
    CloseWhenAsked closer(standin, form, QStringLiteral("verzio4.php"));
    form->exec(); // as in the program block: returns when the program goes on to end
    flushDeletes();
    EXPECT_TRUE(closer.closed);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(answerer.messages.isEmpty()) << answerer.messages.join(u'|').toStdString();
    EXPECT_TRUE(Form1->Terminated());
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_EQ(GlobalIni->readString(QStringLiteral("UpDate"), QStringLiteral("Last"), {}).toStdString(),
              last.toStdString());
    EXPECT_TRUE(standin.bodiesOf(QStringLiteral("login.php")).isEmpty());
}

TEST_F(LoginTest, VersionCheckAtMostOnceAWeek)
{
    const QString huge = QStringLiteral("99999.99999.99999.99999");
    ASSERT_TRUE(standin.control(QStringLiteral("version"), "text=" + huge.toUtf8()));
    struct Case
    {
        double ageDays;
        bool announced;
        bool renewed;
    };
    // -1 stands for no check so far, stored as 0: nothing is announced, but the date is set. After
    // 6 days nothing happens, and after 8 days the version is announced and the date renewed.
    const Case cases[] = {{-1, false, true}, {6, false, false}, {8, true, true}};
    for (const Case &c : cases) {
        const double last = c.ageDays < 0 ? 0 : DayNumber::now() - c.ageDays;
        GlobalIni->writeFloat(QStringLiteral("UpDate"), QStringLiteral("Last"), last);
        const QString written = GlobalIni->readString(QStringLiteral("UpDate"), QStringLiteral("Last"), {});
        DialogDriver answerer;
        TPasswordForm form;
        form.CheckVersion();
        EXPECT_EQ(answerer.saw(QStringLiteral("Újabb verzió érhető el! ") + huge), c.announced) << c.ageDays;
        const QString now = GlobalIni->readString(QStringLiteral("UpDate"), QStringLiteral("Last"), {});
        EXPECT_EQ(now != written, c.renewed) << c.ageDays;
        // Holds in all three cases: either the date was just renewed, or it is the one of 6 days
        // ago, which is less than a week old.
        EXPECT_GT(GlobalIni->readFloat(QStringLiteral("UpDate"), QStringLiteral("Last"), 0),
                  DayNumber::now() - 7)
            << c.ageDays;
    }
}

} // namespace
