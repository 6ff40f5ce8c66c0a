// The scrambled proxy values and the order in which proxy credentials are offered.
#include "dataservice/ProxyValue.h"

#include "StandinService.h"
#include "core/QvIniFile.h"
#include "dataservice/PrivateSecretStore.h"
#include "dataservice/ProxyDialogAnswerer.h"
#include "dataservice/ProxyPasswordForm.h"
#include "platform/SecretStore.h"
#include "support/DialogDriver.h"
#include "support/SecretStorePatience.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The first two tests check the text form of proxy values in the settings: EncodeProxyValue turns
// a value into hexadecimal digits under a mask taken from the key's name, and DecodeProxyValue
// turns it back or gives an empty string. The others run ProxyCredentials and TProxyPasswordForm
// against a real settings file and secret store, with a dialog driver acting as the user. They
// follow a password from the dialog to the store and back to a later ProxyCredentials object,
// which stands for a new run. The fixture clears the settings file and the store entry they share,
// and one test runs itself again in a private session to meet a locked store.
TEST(ProxyValue, RoundTripsEveryKindOfCharacter)
{
    const quint8 mask = ProxyKeyMask(QStringLiteral("user"));
    EXPECT_EQ(mask, ProxyKeyMask(QStringLiteral("USER"))) << "keys match without regard to case";
    const QString maskChar{QChar(mask)};
    // The special cases are chosen by their XOR with the mask: the mask character gives 0, and
    // mask ^ '\n' gives 10 again, because applying the same mask twice cancels out. Such control
    // values must survive the trip through a line of text.
    const struct
    {
        QString value;
        const char *what;
    } cases[] = {
        {QString(), "empty"},
        {maskChar, "the mask character"},
        {QString(QChar(mask ^ '\n')), "masks to a line feed"},
        {QString(QChar(mask ^ '\r')), "masks to a carriage return"},
        {QString(QChar(mask ^ ' ')), "masks to a blank"},
        {maskChar + QChar(mask ^ '\n') + QChar(mask ^ '\r') + QChar(mask ^ ' ') + maskChar, "all of them"},
        {QStringLiteral("Árvíztűrő tükörfúrógép"), "accented letters"},
        {QStringLiteral("proxy user\t=;\"[x]"), "separators of the settings file"},
    };
    for (const auto &c : cases) {
        const QString text = EncodeProxyValue(c.value, mask);
        // Four digits stand for each UTF-8 byte, not for each character: "Á" is two bytes and
        // takes eight digits, and the empty string takes none.
        EXPECT_EQ(text.size(), c.value.toUtf8().size() * 4) << c.what;
        EXPECT_EQ(DecodeProxyValue(text, mask), c.value) << c.what;
        // With only 0-9 and A-F in the text, no separator, blank or line break of the value can
        // reach the settings file.
        for (const QChar ch : text)
            EXPECT_TRUE(ch.isDigit() || (ch >= u'A' && ch <= u'F')) << c.what;
    }
}

TEST(ProxyValue, TwoEncodingsDifferAndMalformedTextsDecodeToEmpty)
{
    const quint8 mask = ProxyKeyMask(QStringLiteral("user"));
    const QString value = QStringLiteral("a longer proxy user name");
    const QString first = EncodeProxyValue(value, mask);
    const QString second = EncodeProxyValue(value, mask);
    // The same value and mask give different texts, so stored texts cannot be compared with each
    // other; they have to be decoded first.
    EXPECT_NE(first, second);
    EXPECT_EQ(DecodeProxyValue(second, mask), value);

    // The value has 24 one-byte characters, so its text has 96 digits. Cutting one leaves 95, and
    // cutting two leaves 94, which is 47 whole bytes but not a multiple of four digits. The
    // four-digit texts have a valid length, so only their content can get them rejected. In the
    // last one the first byte unmasks to 0xFF, which never occurs in UTF-8.
    const QString malformed[] = {
        first.left(first.size() - 1),             // odd number of digits
        first.left(first.size() - 2),             // odd number of bytes
        QStringLiteral("4G41"),                   // not a hexadecimal digit
        QStringLiteral(" 441"),                   // a blank in place of a digit
        QStringLiteral("+441"),                   // a sign
        QString::asprintf("%02X13", 0xFF ^ mask), // a byte that is no UTF-8
    };
    for (const QString &text : malformed)
        EXPECT_TRUE(DecodeProxyValue(text, mask).isEmpty()) << text.toStdString();
}

// Works without a connection: the tests call the credentials or the form directly.
class ProxyCredentialsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(StandinService::dataDir());
        // Removed before the settings object is built, so each test starts without any proxy key.
        QFile::remove(TQvIniFile::defaultFileName());
        ini = std::make_unique<TQvIniFile>();
        GlobalIni = ini.get();
        ASSERT_EQ(SecretStore::remove(ProxyValue::SecretKey), SecretStore::Status::Ok)
            << "the tests need the secret store of scripts/test.sh";
    }

    void TearDown() override
    {
        SecretStore::remove(ProxyValue::SecretKey);
        GlobalIni = nullptr;
    }

    QString proxyKey(const QString &key) const
    {
        return GlobalIni->readString(ProxyValue::Section, key, QStringLiteral("<none>"));
    }

    std::unique_ptr<TQvIniFile> ini;
    // Both are filled in by GetProxyCredentials. Tests clear them between calls where a value left
    // from the previous call could pass for a new answer.
    QString user;
    QString password;
};

TEST_F(ProxyCredentialsTest, RememberedAreOfferedFirstThenTypedThenTheDialog)
{
    GlobalIni->writeString(ProxyValue::Section, ProxyValue::PasswordKey, QStringLiteral("old-scramble"));
    ProxyCredentials run;
    {
        ProxyDialogAnswerer answerer(QStringLiteral("Kovács Ödön"), QStringLiteral("jel szó&"), true);
        // Nothing is remembered or typed yet, so even a first request leads to the dialog.
        ASSERT_TRUE(run.GetProxyCredentials(true, user, password));
        EXPECT_EQ(answerer.shown, 1);
        EXPECT_EQ(user, QStringLiteral("Kovács Ödön"));
        EXPECT_EQ(password, QStringLiteral("jel szó&"));
    }
    EXPECT_EQ(proxyKey(ProxyValue::CheckedKey), QStringLiteral("y"));
    EXPECT_EQ(proxyKey(ProxyValue::PasswordKey), QStringLiteral("<none>")) << "never in a file";
    EXPECT_EQ(DecodeProxyValue(proxyKey(ProxyValue::UserKey), ProxyKeyMask(ProxyValue::UserKey)),
              QStringLiteral("Kovács Ödön"));
    // The file is searched as a whole, so a readable name or password would be found under
    // whatever key it was written.
    QFile file(GlobalIni->fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString stored = QString::fromUtf8(file.readAll());
    EXPECT_FALSE(stored.contains(QStringLiteral("Kovács")));
    EXPECT_FALSE(stored.contains(QStringLiteral("jel szó")));
    EXPECT_EQ(SecretStore::read(ProxyValue::SecretKey).secret, QStringLiteral("jel szó&"));

    // A new run is offered the remembered ones; a refused component gets the dialog, filled with them.
    ProxyCredentials next;
    // The new password differs from the remembered one, so the value returned tells which source
    // it came from.
    ProxyDialogAnswerer answerer(QStringLiteral("Kovács Ödön"), QStringLiteral("új"), false);
    user.clear();
    ASSERT_TRUE(next.GetProxyCredentials(true, user, password));
    EXPECT_EQ(answerer.shown, 0);
    EXPECT_EQ(user, QStringLiteral("Kovács Ödön"));
    // With false, the values just offered count as refused: the dialog comes up although
    // remembered ones exist, and shows them for correction.
    ASSERT_TRUE(next.GetProxyCredentials(false, user, password));
    EXPECT_EQ(answerer.shown, 1);
    EXPECT_EQ(answerer.shownUser, QStringLiteral("Kovács Ödön"));
    EXPECT_EQ(answerer.shownPassword, QStringLiteral("jel szó&"));
    EXPECT_TRUE(answerer.shownChecked);
    EXPECT_EQ(password, QStringLiteral("új"));

    // Not remembered: nothing kept, the typed ones serve the rest of the run.
    EXPECT_EQ(proxyKey(ProxyValue::CheckedKey), QStringLiteral("n"));
    EXPECT_TRUE(proxyKey(ProxyValue::UserKey).isEmpty());
    EXPECT_EQ(SecretStore::read(ProxyValue::SecretKey).status, SecretStore::Status::NotFound);
    password.clear();
    // The store is empty by now, so the password can only come from what this object kept from the
    // dialog.
    ASSERT_TRUE(next.GetProxyCredentials(true, user, password));
    EXPECT_EQ(answerer.shown, 1);
    EXPECT_EQ(password, QStringLiteral("új"));

    // A later run with "checked" "n" and nothing typed asks.
    ProxyCredentials third;
    // The answerer from above is still at work, so its count goes on from 1 to 2. Cancel makes the
    // call return false.
    answerer.cancel = true;
    EXPECT_FALSE(third.GetProxyCredentials(true, user, password));
    EXPECT_EQ(answerer.shown, 2);
    EXPECT_TRUE(answerer.shownPassword.isEmpty());
    EXPECT_FALSE(answerer.shownChecked);
}

// The secret store refuses the proxy password to remember (its collection is locked): the user is told,
// nothing counts as remembered, and the typed credentials serve the run.
TEST_F(ProxyCredentialsTest, PasswordTheStoreRefusesToRememberIsTold)
{
    // The outer run only starts the inner one and reports its output. It must return here, or it
    // would go on to lock the store that other tests use.
    if (!PrivateSecretStore::Inside()) {
        QString output;
        EXPECT_TRUE(PrivateSecretStore::RunCurrentTest(output)) << output.toStdString();
        return;
    }
    // Locking waits until SetUp is done, because a locked collection would also refuse SetUp's
    // removal of the entry.
    ASSERT_TRUE(PrivateSecretStore::Lock());
    ProxyCredentials run;
    ProxyDialogAnswerer answerer(QStringLiteral("Kovács Ödön"), QStringLiteral("jel szó&"), true);
    ASSERT_TRUE(run.GetProxyCredentials(true, user, password));
    EXPECT_EQ(password, QStringLiteral("jel szó&"));
    ASSERT_EQ(answerer.messages.size(), 1);
    EXPECT_EQ(answerer.messages[0],
              QStringLiteral("Sajnos a proxy jelszót nem sikerült megjegyezni, a jelszótár nem fogadta el!"));
    EXPECT_EQ(proxyKey(ProxyValue::CheckedKey), QStringLiteral("n"));
    password.clear();
    // The store kept nothing, so this answer comes from the object's memory, without a second
    // dialog.
    ASSERT_TRUE(run.GetProxyCredentials(true, user, password));
    EXPECT_EQ(answerer.shown, 1);
    EXPECT_EQ(password, QStringLiteral("jel szó&"));
}

// The secret store takes longer than the program waits: the user is told once that it did not answer in
// time, and the settings do not say the password is remembered, though the store may keep it afterwards.
TEST_F(ProxyCredentialsTest, SecretStoreThatAnswersLateIsTold)
{
    {
        // With no time to wait, the form cannot read the store while it is built. It then disables
        // remembering and says why. The block ends before the next form is made, so that one gets
        // its answer.
        const SecretStorePatience none(0);
        TProxyPasswordForm unread;
        EXPECT_FALSE(unread.findChild<QCheckBox *>(QStringLiteral("SaveCheck"))->isEnabled());
        EXPECT_EQ(unread.findChild<QLabel *>(QStringLiteral("SecretNotice"))->text(),
                  QStringLiteral("A jelszótár nem válaszolt időben."));
    }

    // Must exist before OK is pressed: it answers the warning, which would otherwise wait for a
    // user.
    DialogDriver warned;
    TProxyPasswordForm form;
    ASSERT_TRUE(form.findChild<QCheckBox *>(QStringLiteral("SaveCheck"))->isEnabled());
    form.findChild<QLineEdit *>(QStringLiteral("UserEdit"))->setText(QStringLiteral("Kovács Ödön"));
    form.findChild<QLineEdit *>(QStringLiteral("PasswordEdit"))->setText(QStringLiteral("jel szó&"));
    form.findChild<QCheckBox *>(QStringLiteral("SaveCheck"))->setChecked(true);
    {
        // Only the write made by OK runs out of time; the form was built with the usual timeout,
        // so its box could be ticked.
        const SecretStorePatience none(0);
        QTest::keyClick(form.findChild<QLineEdit *>(QStringLiteral("PasswordEdit")), Qt::Key_Return);
    }
    // Failing to remember does not undo OK: the typed values still count as entered.
    EXPECT_TRUE(form.OKPressed());
    EXPECT_EQ(warned.messages,
              QStringList{QStringLiteral(
                  "Sajnos a proxy jelszót nem sikerült megjegyezni, a jelszótár nem válaszolt időben!")});
    EXPECT_EQ(proxyKey(ProxyValue::CheckedKey), QStringLiteral("n"));
    // The write was completed after the program stopped waiting for it. The "n" above stays all
    // the same, so the settings do not follow what the store did later.
    EXPECT_EQ(SecretStore::read(ProxyValue::SecretKey).secret, QStringLiteral("jel szó&"));
}

TEST_F(ProxyCredentialsTest, EnterInTheUserNameMovesToThePasswordAndTheCloseBoxCancels)
{
    TProxyPasswordForm form;
    form.show();
    // A widget has the focus only in the active window, so the hasFocus() check below depends on
    // this.
    QApplication::setActiveWindow(&form);
    auto *userEdit = form.findChild<QLineEdit *>(QStringLiteral("UserEdit"));
    auto *passwordEdit = form.findChild<QLineEdit *>(QStringLiteral("PasswordEdit"));
    EXPECT_EQ(passwordEdit->echoMode(), QLineEdit::Password);
    userEdit->setFocus();
    QTest::keyClick(userEdit, Qt::Key_Return);
    // Enter in the user name only moves the focus; had it accepted the form, the form would be
    // hidden here.
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(passwordEdit->hasFocus());
    form.close();
    EXPECT_FALSE(form.OKPressed());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(proxyKey(ProxyValue::CheckedKey), QStringLiteral("<none>")) << "Cancel keeps nothing";
}

} // namespace
