// The data module's single requests against the stand-in service.
#include "dataservice/HttpConn.h"

#include "StandinService.h"
#include "core/QvIniFile.h"
#include "core/XrLogger.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// GoogleTest builds a new fixture for each test, so each test has its own service object, settings
// and connection. The globals WebRoot and GlobalIni outlive a test.
class HttpConnTest : public ::testing::Test
{
protected:
    // The settings file of an earlier test is removed before the new TQvIniFile is made, so a
    // value such as VersionPage cannot carry over. A failed ASSERT here skips the test body, but
    // TearDown still runs, possibly with a null conn.
    void SetUp() override
    {
        ASSERT_TRUE(standin.isRunning());
        QDir().mkpath(StandinService::dataDir());
        QFile::remove(TQvIniFile::defaultFileName());
        ASSERT_TRUE(standin.writeWebRoot());
        ini = std::make_unique<TQvIniFile>();
        GlobalIni = ini.get();
        conn = std::make_unique<THttpConn>();
    }

    // The connection is destroyed while GlobalIni still points to living settings. The ini object
    // goes later, with the fixture's members, when the global no longer refers to it.
    void TearDown() override
    {
        conn.reset();
        GlobalIni = nullptr;
    }

    // A reply that arrives is not yet a login: its first line must also be exactly STATUS:logged.
    // value(0) gives an empty string for an empty list, so an empty reply counts as a failed
    // login.
    bool login()
    {
        QStringList lines;
        return conn->PostForList(QStringLiteral("login.php"),
                                 "user=demo&password=demo&verzio=4&prog=quorvel&partner=0", lines) &&
               lines.value(0) == QStringLiteral("STATUS:logged");
    }

    StandinService standin;
    std::unique_ptr<TQvIniFile> ini;
    std::unique_ptr<THttpConn> conn;
};

TEST_F(HttpConnTest, ReadsWebRootAndKeepsTheSessionForLaterRequests)
{
    EXPECT_EQ(WebRoot, standin.baseUrl());
    ASSERT_TRUE(login());
    QStringList lines{QStringLiteral("stale")};
    ASSERT_TRUE(conn->PostForList(QStringLiteral("tickerlist.php"), "prog=quorvel", lines));
    ASSERT_FALSE(lines.isEmpty());
    // Without a session the request would still return true and carry ERR02 as its first line, so
    // the text has to be checked as well.
    EXPECT_NE(lines.first(), QStringLiteral("ERR02: Nincs bejelentkezve a felhasználó!"));
    EXPECT_FALSE(lines.contains(QStringLiteral("stale")));
}

TEST_F(HttpConnTest, HttpStatusAndUnreachableHostGiveTheirTexts)
{
    ASSERT_TRUE(standin.control(QStringLiteral("fault"), "page=tickerlist.php&status=500&count=1"));
    QStringList lines{QStringLiteral("stale")};
    EXPECT_FALSE(conn->PostForList(QStringLiteral("tickerlist.php"), "prog=quorvel", lines));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(conn->ErrorText(),
              QStringLiteral("HTTP Hiba: 500\r\n\nKérem ellenőrizze az internet kapcsolatot!"));

    // The system picks a free port, and closing the server leaves an address where nothing
    // listens. WebRoot is changed after conn was built, which works because the address is taken
    // when the request is made.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    WebRoot = QStringLiteral("http://127.0.0.1:%1/v4.0/").arg(closed.serverPort());
    closed.close();
    EXPECT_FALSE(conn->PostForList(QStringLiteral("login.php"), "prog=quorvel", lines));
    EXPECT_EQ(conn->ErrorText(),
              QStringLiteral("A kiszolgáló nem elérhető.\r\n\nKérem ellenőrizze az internet "
                             "kapcsolatot és\rpróbálkozzon később."));
}

// The wait of a request runs events; one of them may destroy the object that made the request.
TEST_F(HttpConnTest, GuardedRequestTouchesNothingOfACallerDestroyedDuringTheWait)
{
    ASSERT_TRUE(standin.control(QStringLiteral("fault"), "page=tickerlist.php&status=500&delay=200&count=1"));
    HttpRequest component;
    auto *caller = new QObject;
    QPointer<QObject> watch(caller);
    // The timer can fire only when the wait inside RunGuardedRequest runs events; the delayed
    // reply leaves time for that before the request ends.
    QTimer::singleShot(0, [caller] { delete caller; });
    QString errorText = QStringLiteral("kept");
    EXPECT_FALSE(RunGuardedRequest(component, QUrl(WebRoot + QStringLiteral("tickerlist.php")),
                                   "prog=quorvel", caller, errorText));
    EXPECT_TRUE(watch.isNull());
    // Status 500 would otherwise produce an error text, so the unchanged string shows that nothing
    // was written for the destroyed caller.
    EXPECT_EQ(errorText, QStringLiteral("kept"));
}

TEST_F(HttpConnTest, PostForCodeReadsLineOneOnly)
{
    ASSERT_TRUE(login());
    int code = -7;
    ASSERT_TRUE(conn->PostForCode(QStringLiteral("weeks.php"), "id=1&prog=quorvel", code));
    EXPECT_GT(code, 0);

    struct Case
    {
        QByteArray fault;
        const char *what;
    };
    // The number is set back to -7 before each case, so any write by a failed call shows. In the
    // second reply %C5%91 is the letter ő: the number is spelled in letters.
    const Case failing[] = {
        {"page=weeks.php&error=12&count=1", "a number without a name"},
        {"page=weeks.php&error=WEEKS:tizenkett%C5%91&count=1", "no whole number"},
        {"page=weeks.php&status=500&count=1", "an error page"},
        {"page=weeks.php&drop=1&count=1", "a dropped connection"},
    };
    for (const Case &c : failing) {
        ASSERT_TRUE(standin.control(QStringLiteral("fault"), c.fault)) << c.what;
        code = -7;
        EXPECT_FALSE(conn->PostForCode(QStringLiteral("weeks.php"), "id=1&prog=quorvel", code)) << c.what;
        EXPECT_EQ(code, -7) << c.what;
    }

    // Decoded, the line is "MONTHS: 12 "; the blanks around the number do not keep it from being
    // read as 12.
    ASSERT_TRUE(standin.control(QStringLiteral("fault"), "page=months.php&error=MONTHS:%2012%20&count=1"));
    ASSERT_TRUE(conn->PostForCode(QStringLiteral("months.php"), "id=1&prog=quorvel", code));
    EXPECT_EQ(code, 12);
}

TEST_F(HttpConnTest, VersionPageAndLogout)
{
    GlobalIni->writeString(QStringLiteral("Connection"), QStringLiteral("VersionPage"),
                           standin.rootUrl() + QStringLiteral("program/verzio4.php"));
    QStringList lines;
    ASSERT_TRUE(conn->CheckVersion(lines));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first().count(u'.'), 3);

    ASSERT_TRUE(login());
    standin.clearLog();
    conn->Logout();
    const QList<QByteArray> bodies = standin.bodiesOf(QStringLiteral("logout.php"));
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies.first(), "prog=quorvel");
    QStringList after;
    // The request itself still succeeds after the logout; only the ERR02 line tells that the
    // session is closed.
    ASSERT_TRUE(conn->PostForList(QStringLiteral("tickerlist.php"), "prog=quorvel", after));
    EXPECT_EQ(after.value(0), QStringLiteral("ERR02: Nincs bejelentkezve a felhasználó!"));
}

TEST_F(HttpConnTest, ProxyCredentialsOfferStoredOnlyToANewComponent)
{
    QList<bool> offers;
    bool answer = true;
    // The source holds references to locals of this test, so it may be called only while the test
    // body runs.
    conn->SetProxyCredentialsSource([&](bool offerStored, QString &user, QString &password) {
        offers.append(offerStored);
        user = QStringLiteral("proxyuser");
        password = QStringLiteral("proxypass");
        return answer;
    });
    QString user;
    QString password;
    EXPECT_TRUE(conn->HTTPProxyAuthenticationRequest(conn->HTTP, user, password));
    EXPECT_EQ(user, QStringLiteral("proxyuser"));
    EXPECT_TRUE(conn->HTTPProxyAuthenticationRequest(conn->IntraHTTP, user, password));
    EXPECT_TRUE(
        conn->HTTPProxyAuthenticationRequest(conn->IntraHTTP, user, password)); // refused: dialog only
    answer = false;
    EXPECT_FALSE(conn->HTTPProxyAuthenticationRequest(conn->HTTP, user, password));
    // The repeated request of IntraHTTP gets false, because the stored credentials were just
    // refused there. Going back to HTTP gives true again, although HTTP had been asked before.
    EXPECT_EQ(offers, (QList<bool>{true, true, false, true}));
}

TEST(TXrLogger, DisabledTouchesNothingEnabledNumbersDumps)
{
    QTemporaryDir folder;
    TXrLogger logger(folder.path() + QStringLiteral("/log"));
    QString path = QStringLiteral("untouched");
    logger.NewDataFileName(QStringLiteral("note"), QStringLiteral("Intra"), path);
    logger.Log(QStringLiteral("TGrafRajz.LoadHttpAdatok enter"));
    EXPECT_EQ(path, QStringLiteral("untouched"));
    EXPECT_FALSE(QDir(folder.path() + QStringLiteral("/log")).exists());

    logger.SetEnabled(true);
    QString first;
    QString second;
    logger.NewDataFileName(QStringLiteral("a"), QStringLiteral("Intra"), first);
    logger.NewDataFileName(QStringLiteral("b"), QStringLiteral("Intra"), second);
    const QString prefix = folder.path() + QStringLiteral("/log/Datas/Intra/Intra") + logger.RunId();
    // Numbering starts at 0 although a name was asked for while the logger was off: a disabled
    // call uses up no number.
    EXPECT_EQ(first, prefix + QStringLiteral("_0.txt"));
    EXPECT_EQ(second, prefix + QStringLiteral("_1.txt"));
    QFile log(folder.path() + QStringLiteral("/log/Log.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // One line for each enabled NewDataFileName call; the calls made while disabled left none. The
    // logger is still alive here, so its lines must reach the disk without waiting for its end.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("b ;;; filename = Intra")));
    EXPECT_FALSE(logger.RunId().contains(u' ') || logger.RunId().contains(u':') ||
                 logger.RunId().contains(u'.'));
}

} // namespace
