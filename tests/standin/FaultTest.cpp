#include "StandinTestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

TEST_F(StandinTest, StatusFaultAnswersTheStatusForItsPageAndCountsDown)
{
    // With count=2 two getdata.php replies are 500 and the third is 200. The tickerlist.php
    // request in between must not use up one of the two.
    ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=getdata.php&status=500&count=2"));
    const QByteArray body = historyBody(10, "daily", exchangeDay().addDays(-10), exchangeDay());
    EXPECT_EQ(loggedInPost(QStringLiteral("getdata.php"), body).status, 500);
    EXPECT_EQ(client.post(QStringLiteral("tickerlist.php"), "prog=quorvel").status, 200)
        << "other pages are untouched";
    EXPECT_EQ(client.post(QStringLiteral("getdata.php"), body).status, 500);
    EXPECT_EQ(client.post(QStringLiteral("getdata.php"), body).status, 200);

    // This fault has no count, so the test ends it with clear-faults before it expects 200 again.
    ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=*&status=503"));
    EXPECT_EQ(client.get(QStringLiteral("rss/cikkek/all.xml")).status, 503);
    ASSERT_TRUE(service.control(QStringLiteral("clear-faults")));
    EXPECT_EQ(client.get(QStringLiteral("rss/cikkek/all.xml")).status, 200);
    // The status here is a word where a number is needed, and control reports the refusal by
    // returning false.
    EXPECT_FALSE(service.control(QStringLiteral("fault"), "page=x&status=sok"))
        << "an unreadable field is refused";
}

TEST_F(StandinTest, DelayAndDroppedConnectionFaults)
{
    ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=heartbeat.php&delay=400&count=1"));
    QElapsedTimer timer;
    // The timer runs over the whole loggedInPost call, so more than the delayed request may be
    // measured. That can only lengthen the time, which is why the check is a lower bound of 400
    // ms.
    timer.start();
    EXPECT_EQ(loggedInPost(QStringLiteral("heartbeat.php")).lines().value(0), QByteArrayLiteral("STATUS:ok"));
    EXPECT_GE(timer.elapsed(), 400);

    ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=bettable.php&drop=1&count=1"));
    const StandinReply dropped = client.post(QStringLiteral("bettable.php"), "prog=quorvel");
    // A dropped connection brings no HTTP status, so the reply has status 0 and the failure shows
    // in the network error.
    EXPECT_EQ(dropped.status, 0);
    EXPECT_NE(dropped.error, QNetworkReply::NoError);
    EXPECT_GT(client.post(QStringLiteral("bettable.php"), "prog=quorvel").lines().size(), 5);
}

TEST_F(StandinTest, ErrorLineFaultsReplaceTheWholeReply)
{
    // Each row holds the page to fail, the error code to ask for and the complete body expected,
    // compared byte for byte with its final newline.
    const struct
    {
        const char *page;
        const char *code;
        QByteArray reply;
    } cases[] = {
        {"intraday.php", "ERR02", "ERR02: Nincs bejelentkezve a felhasználó!\n"},
        {"intraday.php", "ERR09", "ERR09: Nincs még napon belüli adat!\n"},
        {"best5.php", "ERR08", "ERR08: Nincs jogosultsága az ajánlati könyv lekéréséhez!\n"},
        {"login.php", "ERR04", "ERR04: Már használatban van a hozzáférés!\n"},
    };
    // A session exists before the loop, so the ERR02 reply comes from the fault and not from a
    // missing login.
    loggedInPost(QStringLiteral("tickerlist.php"));
    for (const auto &testCase : cases) {
        // One operand must be a QByteArray, as two plain char pointers cannot be added. The count
        // of 1 keeps a fault from reaching the next row, which matters because intraday.php
        // appears twice.
        ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=" + QByteArray(testCase.page) +
                                                                 "&error=" + testCase.code + "&count=1"));
        const StandinReply reply =
            QByteArray(testCase.page) == "login.php"
                ? client.login()
                : client.post(QString::fromLatin1(testCase.page), "prog=quorvel&position=0");
        EXPECT_EQ(reply.body, testCase.reply) << testCase.page;
        // An error reply must not set a cookie; for login.php this means that a refused login
        // hands out no session.
        EXPECT_TRUE(reply.header("Set-Cookie").isEmpty());
    }
}

TEST_F(StandinTest, MalformedLineAndTruncatedHistoryFaults)
{
    // The undisturbed reply is the yardstick for the faulty ones below, so the feed must not grow
    // between these requests.
    const QByteArray trades = loggedInPost(QStringLiteral("intraday.php"), "prog=quorvel&position=0").body;
    // The text is percent-encoded UTF-8, %C3%A1 being "á". With at=1 the line is inserted at index
    // 1: the old second line moves to index 2 and is not replaced.
    ASSERT_TRUE(
        service.control(QStringLiteral("fault"), "page=intraday.php&malformed=hib%C3%A1s sor&at=1&count=1"));
    const QList<QByteArray> withBadLine =
        client.post(QStringLiteral("intraday.php"), "prog=quorvel&position=0").lines();
    const QList<QByteArray> good = trades.split('\n');
    ASSERT_GT(withBadLine.size(), 2);
    EXPECT_EQ(withBadLine[0], good[0]);
    EXPECT_EQ(withBadLine[1], QByteArrayLiteral("hibás sor"));
    EXPECT_EQ(withBadLine[2], good[1]);
    // A client that read up to the bad line asks from there, the bad line counted: it loses no trade.
    const QByteArray afterBadLine = QByteArray::number(withBadLine[0].size() + 1 + withBadLine[1].size() + 1);
    // "hibás sor" takes 10 bytes, since "á" is two in UTF-8. With a first line of L bytes the
    // position is L + 1 + 10 + 1 = L + 12. The one faulty reply is already spent, so the bad line
    // is not sent again here.
    EXPECT_EQ(
        client.post(QStringLiteral("intraday.php"), "prog=quorvel&position=" + afterBadLine).lines().value(0),
        good[1]);
    // This position lies three bytes into the bad line, and the reply starts with the trade that
    // followed it.
    const QByteArray insideBadLine = QByteArray::number(good[0].size() + 1 + 3);
    EXPECT_EQ(client.post(QStringLiteral("intraday.php"), "prog=quorvel&position=" + insideBadLine)
                  .lines()
                  .value(0),
              good[1])
        << "a position inside the bad line goes back to where it began";
    // The cut is counted in bytes from the end of the body, so the last newline goes too.
    ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=intraday.php&cut=5&count=1"));
    EXPECT_EQ(client.post(QStringLiteral("intraday.php"), "prog=quorvel&position=0").body, trades.chopped(5));

    const QByteArray body = historyBody(10, "daily", exchangeDay().addDays(-30), exchangeDay());
    const QList<QByteArray> whole = client.post(QStringLiteral("getdata.php"), body).lines();
    // Four header lines and three rows make the seven lines expected. LOADED, at index 2, stays
    // above 3, which is how a client can notice that rows are lacking.
    ASSERT_TRUE(service.control(QStringLiteral("fault"), "page=getdata.php&truncate=3&count=1"));
    const QList<QByteArray> truncated = client.post(QStringLiteral("getdata.php"), body).lines();
    EXPECT_EQ(truncated, whole.mid(0, 7)) << "the header still announces every row";
    EXPECT_GT(headerValue(truncated[2]), 3);
}

TEST(StandinFaultOptions, FaultsGivenOnTheCommandLineAndTheRequestLogFile)
{
    // Declared before the service, so it is destroyed after it and the log file's folder outlives
    // the process writing there.
    QTemporaryDir folder;
    const QString logFile = folder.filePath(QStringLiteral("requests.log"));
    StandinService service({QStringLiteral("--fault"),
                            QStringLiteral("page=tickerlist.php&status=503&count=1"), QStringLiteral("--log"),
                            logFile});
    ASSERT_TRUE(service.isRunning());
    StandinClient client(service);
    client.login();
    EXPECT_EQ(client.post(QStringLiteral("tickerlist.php"), "prog=quorvel").status, 503);
    EXPECT_EQ(client.post(QStringLiteral("tickerlist.php"), "prog=quorvel").status, 200);
    client.get(QStringLiteral("d/quotes.csv?s=MSFT&f=nx"));

    // The four entries are the login, two tickerlist.php posts and the quote request. The post
    // answered with 503 is logged like the others.
    const QList<LoggedRequest> log = service.requestLog();
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log[0].method, QByteArrayLiteral("POST"));
    EXPECT_EQ(log[0].target, QByteArrayLiteral("/v4.0/login.php"));
    EXPECT_EQ(log[0].body,
              QByteArrayLiteral("user=demo&password=demo&verzio=4.1.0.1&prog=quorvel&partner=0"));
    EXPECT_EQ(log[3].method, QByteArrayLiteral("GET"));
    EXPECT_EQ(log[3].target, QByteArrayLiteral("/d/quotes.csv?s=MSFT&f=nx"));
    EXPECT_EQ(service.bodiesOf(QStringLiteral("tickerlist.php")),
              (QList<QByteArray>{"prog=quorvel", "prog=quorvel"}));

    // The file is read while the service still runs, so entries have to reach it without waiting
    // for the exit. A line is method, target and body, separated by tabs.
    QFile file(logFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> fileLines = file.readAll().split('\n');
    ASSERT_GE(fileLines.size(), 4);
    EXPECT_EQ(fileLines[0],
              QByteArrayLiteral(
                  "POST\t/v4.0/login.php\tuser=demo&password=demo&verzio=4.1.0.1&prog=quorvel&partner=0"));

    ASSERT_TRUE(service.clearLog());
    EXPECT_TRUE(service.requestLog().isEmpty());
}

TEST_F(StandinTest, RequestLogKeepsBodiesExactly)
{
    // No login comes first, as it would add an entry and shift the indexes. The space in the body
    // is sent unencoded and must come back so.
    client.post(QStringLiteral("getdata.php"),
                "id=10&type=daily&from=2011-01-03&to=2011-01-10 23:59:59&prog=quorvel");
    // Tab and newline are the separators of the log file, so a body containing them, and a
    // backslash, shows that they are kept apart from the log's own.
    client.post(QStringLiteral("weeks.php"), QByteArrayLiteral("a\tb\\c\nd"));
    const QList<LoggedRequest> log = service.requestLog();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].body,
              QByteArrayLiteral("id=10&type=daily&from=2011-01-03&to=2011-01-10 23:59:59&prog=quorvel"));
    EXPECT_EQ(log[1].body, QByteArrayLiteral("a\tb\\c\nd"));
}
