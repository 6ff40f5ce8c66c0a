// Logging in, the feeds and a chart load through a real authenticating proxy (tinyproxy) on loopback.
#include "StandinService.h"
#include "core/QvIniFile.h"
#include "core/Reszveny.h"
#include "dataservice/GrafRajz.h"
#include "dataservice/GrafRajzView.h"
#include "dataservice/HttpConn.h"
#include "dataservice/ProxyDialogAnswerer.h"
#include "dataservice/ProxyValue.h"
#include "platform/SecretStore.h"
#include "platform/TopmostWindow.h"
#include "support/TinyProxy.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString ProxyUser = TinyProxy::User;
const QString ProxyPassword = TinyProxy::Password;

// The least a loader needs of a chart window: an instrument to fill, with the drawing callbacks
// left empty. loadChart() reads the result from the instrument.
class ChartView : public GrafRajzView
{
public:
    TReszveny instrument;
    int loaderPeriod() const override { return 7; }
    TReszveny &loaderInstrument() override { return instrument; }
    bool isMainChartZoomed() const override { return false; }
    void undoMainChartZoom() override {}
    void repaintMainChart() override {}
    void OnGrafRajz() override {}
};

// Members are destroyed in reverse order of declaration, so the connection goes before the
// credentials it calls, and both go before the settings, the proxy and the service.
class ProxyLogin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standin.isRunning());
        ASSERT_NE(proxy.port(), 0) << "tinyproxy did not start";
        proxy.useForHttp();
        QDir().mkpath(StandinService::dataDir());
        // The file has to go before TQvIniFile is built, or proxy keys kept by an earlier test
        // could be read back.
        QFile::remove(TQvIniFile::defaultFileName());
        ASSERT_TRUE(standin.writeWebRoot());
        ini = std::make_unique<TQvIniFile>();
        GlobalIni = ini.get();
        // A password left by an earlier test could be offered without a dialog and upset the
        // counts. The assertion also stops the test at once when the store cannot be used.
        ASSERT_EQ(SecretStore::remove(ProxyValue::SecretKey), SecretStore::Status::Ok)
            << "the tests need the secret store of scripts/test.sh";
        newRun();
    }

    void TearDown() override
    {
        // The global is cleared first, so it does not point at a destroyed connection.
        HttpConn = nullptr;
        conn.reset();
        qunsetenv("http_proxy");
        qunsetenv("no_proxy");
        SecretStore::remove(ProxyValue::SecretKey);
        GlobalIni = nullptr;
    }

    // The data module and the typed credentials of a new run of the program.
    void newRun()
    {
        // The old connection must go before its credentials are replaced, because its source is
        // bound to their raw pointer. Settings and secret store are left alone, so only remembered
        // values reach the new run.
        HttpConn = nullptr;
        conn.reset();
        credentials = std::make_unique<ProxyCredentials>();
        conn = std::make_unique<THttpConn>();
        HttpConn = conn.get();
        conn->SetProxyCredentialsSource(
            std::bind_front(&ProxyCredentials::GetProxyCredentials, credentials.get()));
    }

    // The user and password in the body are meant for login.php and have nothing to do with the
    // proxy's. An empty reply counts as a failed login, since value(0) then gives an empty string.
    bool login()
    {
        QStringList lines;
        return conn->PostForList(QStringLiteral("login.php"),
                                 "user=demo&password=demo&verzio=4&prog=quorvel&partner=0", lines) &&
               lines.value(0) == QStringLiteral("STATUS:logged");
    }

    // A daily chart load on a loader of its own, as a chart window makes it.
    bool loadChart()
    {
        // Declared before the loader, which is given its address, so the view outlives it.
        ChartView view;
        view.instrument.InstData.Id = 10;
        TGrafRajz loader;
        const QDate to = QDate::currentDate().addDays(-1);
        // The end day is passed as a count of days from 30 December 1899: that day is 0, the next
        // one 1.
        loader.setChart(&view, int(to.toJulianDay() - QDate(1899, 12, 30).toJulianDay()));
        const QByteArray body = "id=10&type=daily&from=" + to.addDays(-60).toString(u"yyyy-MM-dd").toUtf8() +
                                "&to=" + to.toString(u"yyyy-MM-dd").toUtf8() + " 23:59:59&prog=quorvel";
        // AddFresh() runs only after a successful load, and LoadedCount tells a load that brought
        // data from an empty one.
        return loader.LoadHttpAdatok(QStringLiteral("getdata.php"), body) && loader.AddFresh() &&
               view.instrument.LoadedCount > 0;
    }

    QString proxyKey(const QString &key) const
    {
        return GlobalIni->readString(ProxyValue::Section, key, QStringLiteral("<none>"));
    }

    StandinService standin;
    TinyProxy proxy;
    std::unique_ptr<TQvIniFile> ini;
    std::unique_ptr<ProxyCredentials> credentials;
    std::unique_ptr<THttpConn> conn;
};

TEST_F(ProxyLogin, RememberedCredentialsServeTheNextRunWithoutADialog)
{
    {
        // The block ends this answerer before the next is made, so the second one counts the new
        // run from 0.
        ProxyDialogAnswerer answerer(ProxyUser, ProxyPassword, true);
        ASSERT_TRUE(login()) << conn->ErrorText().toStdString();
        EXPECT_EQ(answerer.shown, 1);
    }
    EXPECT_EQ(proxyKey(ProxyValue::CheckedKey), QStringLiteral("y"));
    // The user name is readable only through ReadProxyValue; the raw key holds other text. The
    // password has no key at all and is found in the secret store.
    EXPECT_EQ(ReadProxyValue(*GlobalIni, ProxyValue::UserKey), ProxyUser);
    EXPECT_NE(proxyKey(ProxyValue::UserKey), ProxyUser);
    EXPECT_EQ(proxyKey(ProxyValue::PasswordKey), QStringLiteral("<none>"));
    EXPECT_EQ(SecretStore::read(ProxyValue::SecretKey).secret, ProxyPassword);

    newRun();
    ProxyDialogAnswerer answerer(ProxyUser, ProxyPassword, true);
    ASSERT_TRUE(login()) << conn->ErrorText().toStdString();
    ASSERT_TRUE(standin.clearLog());
    conn->StartWorkers(true);
    // Both lists are new in each poll, so a single pass must find both feeds filled.
    EXPECT_TRUE(QTest::qWaitFor([this] {
        QStringList board;
        conn->ArfolyamGet(board);
        QStringList trades;
        conn->KoteslistGet(trades);
        return !board.isEmpty() && !trades.isEmpty();
    }));
    conn->StopWorkers();
    EXPECT_TRUE(loadChart());
    // This zero covers the login, the feeds and the chart load of the second run.
    EXPECT_EQ(answerer.shown, 0);
}

TEST_F(ProxyLogin, TypedCredentialsServeTheRunOnlyWhenNotRemembered)
{
    ProxyDialogAnswerer answerer(ProxyUser, ProxyPassword, false);
    ASSERT_TRUE(login()) << conn->ErrorText().toStdString();
    EXPECT_EQ(answerer.shown, 1);
    EXPECT_TRUE(loadChart());
    EXPECT_EQ(answerer.shown, 1);
    EXPECT_EQ(proxyKey(ProxyValue::CheckedKey), QStringLiteral("n"));
    EXPECT_EQ(SecretStore::read(ProxyValue::SecretKey).status, SecretStore::Status::NotFound);

    // The answerer lives on across the restart, so its count goes from 1 to 2 when the new run has
    // to ask again.
    newRun();
    ASSERT_TRUE(login());
    EXPECT_EQ(answerer.shown, 2);
}

// The secret store does not answer in time as the password is to be remembered (its keyring asks the user
// for a password of its own): nothing counts as remembered, and the rest of the run uses what was typed.
TEST_F(ProxyLogin, APasswordTheStoreDidNotKeepIsNotAskedForAgainInTheRun)
{
    // The guard restores the timeout even when an ASSERT leaves the test early; otherwise later
    // tests would run with a timeout of 0.
    const auto patience =
        qScopeGuard([] { SecretStore::setAnswerTimeout(SecretStore::DefaultAnswerTimeoutMs); });
    ProxyDialogAnswerer answerer(ProxyUser, ProxyPassword, true);
    // Set only just before OK: a dialog built while the store does not answer has its SaveCheck
    // disabled, and then nothing could be remembered.
    answerer.beforeOk = [] { SecretStore::setAnswerTimeout(0); };
    ASSERT_TRUE(login()) << conn->ErrorText().toStdString();
    EXPECT_EQ(answerer.shown, 1);
    ASSERT_EQ(answerer.messages.size(), 1);
    EXPECT_TRUE(answerer.messages.at(0).contains(QStringLiteral(
        "Sajnos a proxy jelszót nem sikerült megjegyezni, a jelszótár nem válaszolt időben!")));
    EXPECT_EQ(proxyKey(ProxyValue::CheckedKey), QStringLiteral("n"));

    // A chart load asks the proxy on a connection of its own.
    EXPECT_TRUE(loadChart());
    // The timeout is still 0 here, yet neither a second dialog nor a second message appears.
    EXPECT_EQ(answerer.shown, 1);
    EXPECT_EQ(answerer.messages.size(), 1);
}

TEST_F(ProxyLogin, CancelFailsTheRequestWithTheProxysRefusal)
{
    ProxyDialogAnswerer answerer(ProxyUser, ProxyPassword, false);
    answerer.cancel = true;
    EXPECT_FALSE(login());
    EXPECT_EQ(answerer.shown, 1);
    // 407 is the HTTP status for missing proxy authentication. Only the start is compared, as more
    // text may follow it.
    EXPECT_TRUE(conn->ErrorText().startsWith(QStringLiteral("HTTP Hiba: 407\r\n\n")))
        << conn->ErrorText().toStdString();
    // No login body arrived, so the refusal came from the proxy and not from the service.
    EXPECT_TRUE(standin.bodiesOf(QStringLiteral("login.php")).isEmpty());
}

TEST_F(ProxyLogin, WrongRememberedPasswordBringsTheDialogOnce)
{
    // Leaves the state of an earlier run that remembered a password the proxy refuses, including
    // the "y" that a ticked SaveCheck writes.
    ASSERT_EQ(WriteProxyValue(*GlobalIni, ProxyValue::UserKey, ProxyUser), SecretStore::Status::Ok);
    ASSERT_EQ(WriteProxyValue(*GlobalIni, ProxyValue::PasswordKey, QStringLiteral("wrong")),
              SecretStore::Status::Ok);
    GlobalIni->writeString(ProxyValue::Section, ProxyValue::CheckedKey, QStringLiteral("y"));
    ProxyDialogAnswerer answerer(ProxyUser, ProxyPassword, true);
    ASSERT_TRUE(login()) << conn->ErrorText().toStdString();
    EXPECT_EQ(answerer.shown, 1);
    // The dialog is filled with the refused password, which shows that it was read from the store.
    // Pressing OK then replaces it there.
    EXPECT_EQ(answerer.shownPassword, QStringLiteral("wrong"));
    EXPECT_EQ(SecretStore::read(ProxyValue::SecretKey).secret, ProxyPassword);
    EXPECT_TRUE(loadChart());
    EXPECT_EQ(answerer.shown, 1);
}

// Any request may meet the proxy's question, also while a window of the program is kept on top (a settings
// dialog while the feeds run): the proxy dialog then stays above that window.
TEST_F(ProxyLogin, TheDialogStaysAboveAWindowKeptOnTop)
{
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    const TopmostWindow onTop(&other);
    ProxyDialogAnswerer answerer(ProxyUser, ProxyPassword, false);
    // Starts as false, so the test also fails if the dialog never comes up. The flag is read in
    // beforeOk because the dialog is the active modal widget only until it closes.
    bool topmost = false;
    answerer.beforeOk = [&topmost] {
        topmost =
            QApplication::activeModalWidget()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    ASSERT_TRUE(login()) << conn->ErrorText().toStdString();
    EXPECT_EQ(answerer.shown, 1);
    EXPECT_TRUE(topmost);
}

TEST_F(ProxyLogin, NoProxyNamingLoopbackAsksNothing)
{
    // SetUp has already built the connection, so the variable must take effect on a request made
    // later. TearDown unsets it again.
    qputenv("no_proxy", "127.0.0.1");
    ProxyDialogAnswerer answerer(ProxyUser, ProxyPassword, true);
    ASSERT_TRUE(login()) << conn->ErrorText().toStdString();
    EXPECT_EQ(answerer.shown, 0);
}

} // namespace
