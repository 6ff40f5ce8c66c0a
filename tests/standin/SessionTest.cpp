/*
 * Checks which requests the service accepts before, during and after a login. Each StandinTest
 * case gets a fresh service and client from the fixture and so starts logged out; the cases then
 * log in directly or through loggedInPost() and compare whole reply bodies or single lines. The
 * accounts case builds its own service, because it needs accounts given as options instead of the
 * fixture's frozen arguments.
 */
#include "StandinTestSupport.h"

namespace {

const QByteArray NotLoggedIn = QByteArrayLiteral("ERR02: Nincs bejelentkezve a felhasználó!\n");
// logout.php has to stay last: the logged-in loop below leaves out the last entry, since posting
// it would end the session.
const QStringList SessionPages = {"tickerlist.php", "heartbeat.php", "intraday.php",
                                  "bettable.php",   "best5.php",     "getdata.php",
                                  "weeks.php",      "months.php",    "logout.php"};

} // namespace

TEST_F(StandinTest, LoginAnswersStatusOrderBookRightAndDateWithACookie)
{
    const StandinReply reply = client.login();
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, QByteArrayLiteral("STATUS:logged\nBEST5:yes\nDATE:2026.12.16\n"));
    EXPECT_TRUE(reply.header("Content-Type").contains("charset=utf-8"));
    EXPECT_TRUE(matches(reply.header("Set-Cookie"), "^PHPSESSID=[0-9a-f]{32}; path=/$"))
        << reply.header("Set-Cookie").constData();
}

TEST_F(StandinTest, EveryPageButLoginAnswersNotLoggedInWithoutASession)
{
    for (const QString &page : SessionPages)
        EXPECT_EQ(client.post(page, "prog=quorvel").body, NotLoggedIn) << page.toStdString();

    client.login();
    // Of the nine pages, mid(0, 8) takes all but logout.php. Only the not-logged-in answer is
    // ruled out here; a page may still answer with some other error.
    for (const QString &page : SessionPages.mid(0, SessionPages.size() - 1))
        EXPECT_NE(client.post(page, "id=10&prog=quorvel&position=0").body, NotLoggedIn) << page.toStdString();

    // A second client of the same service is refused while the first is logged in, so the session
    // belongs to the client and not to the service as a whole.
    StandinClient stranger(service);
    EXPECT_EQ(stranger.post(QStringLiteral("tickerlist.php"), "prog=quorvel").body, NotLoggedIn);

    client.post(QStringLiteral("logout.php"), "prog=quorvel");
    EXPECT_EQ(client.post(QStringLiteral("tickerlist.php"), "prog=quorvel").body, NotLoggedIn);
}

TEST_F(StandinTest, WrongPasswordOrUnknownUserIsRefusedWithoutSession)
{
    for (const auto &[user, password] : {std::pair{"demo", "wrong"}, std::pair{"nobody", "demo"}}) {
        const StandinReply reply = client.login(QString::fromLatin1(user), QString::fromLatin1(password));
        EXPECT_EQ(reply.body, QByteArrayLiteral("ERR01: Hibás felhasználónév vagy jelszó!\n"));
        EXPECT_TRUE(reply.header("Set-Cookie").isEmpty());
    }
    // The refused logins must leave nothing behind that a later request could use.
    EXPECT_EQ(client.post(QStringLiteral("tickerlist.php"), "prog=quorvel").body, NotLoggedIn);
}

TEST_F(StandinTest, EndingAllSessionsLogsTheClientOut)
{
    // Asserted first, so that the refusal at the end can only come from the ended session and not
    // from a login that never worked.
    ASSERT_EQ(loggedInPost(QStringLiteral("heartbeat.php")).lines().value(0), QByteArrayLiteral("STATUS:ok"));
    ASSERT_TRUE(service.control(QStringLiteral("logout-all")));
    EXPECT_EQ(client.post(QStringLiteral("heartbeat.php"), "prog=quorvel").body, NotLoggedIn);
}

TEST(StandinAccounts, AccountsFromOptionsWithAndWithoutOrderBookRight)
{
    // The first password holds "&", "+", "%", a blank, a non-ASCII letter and a colon; the name
    // ends at the first colon.
    StandinService service({QStringLiteral("--user"), QStringLiteral("kati:a&b+c%d é:x"),
                            QStringLiteral("--user"), QStringLiteral("pista:titok:nobest5")});
    ASSERT_TRUE(service.isRunning());

    StandinClient kati(service);
    EXPECT_EQ(kati.login(QStringLiteral("demo"), QStringLiteral("demo")).lines().value(0),
              QByteArrayLiteral("ERR01: Hibás felhasználónév vagy jelszó!"));
    EXPECT_EQ(kati.login(QStringLiteral("kati"), QStringLiteral("a&b+c%d é:x")).lines().value(1),
              QByteArrayLiteral("BEST5:yes"));
    // The body as it was sent: "&" becomes %26, "+" %2B, "%" %25, the blank %20, "é" its two UTF-8
    // bytes %C3%A9 and ":" %3A. last() picks this login, as the refused one was posted before it.
    EXPECT_EQ(service.bodiesOf(QStringLiteral("login.php")).last(),
              QByteArrayLiteral(
                  "user=kati&password=a%26b%2Bc%25d%20%C3%A9%3Ax&verzio=4.1.0.1&prog=quorvel&partner=0"));

    StandinClient pista(service);
    EXPECT_EQ(pista.login(QStringLiteral("pista"), QStringLiteral("titok")).lines().value(1),
              QByteArrayLiteral("BEST5:no"));
    // ERR08 and not ERR02: the session is valid and only the right is lacking.
    EXPECT_EQ(pista.post(QStringLiteral("best5.php"), "prog=quorvel").body,
              QByteArrayLiteral("ERR08: Nincs jogosultsága az ajánlati könyv lekéréséhez!\n"));
}
