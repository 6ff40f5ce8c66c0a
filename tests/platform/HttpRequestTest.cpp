// The request component against a small HTTP server on loopback.
#include "platform/HttpRequest.h"

#include "platform/FormBody.h"

#include <QElapsedTimer>
#include <QNetworkCookieJar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One parsed request, kept so a test can check what the client really sent. head holds the request
// line and headers without the blank line after them.
struct SeenRequest
{
    QByteArray method;
    QByteArray path;
    QByteArray head;
    QByteArray body;
};

// Answers each complete request with what the test's responder returns; an empty answer leaves the
// connection silent.
class LoopbackServer : public QObject
{
public:
    using Responder = std::function<QByteArray(const SeenRequest &)>;

    explicit LoopbackServer(Responder answer) : responder(std::move(answer))
    {
        // No port is given, so the system picks a free one and url() reads it back.
        server.listen(QHostAddress::LocalHost);
        // One signal may stand for several waiting connections, so the loop takes them until none
        // is left.
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path));
    }

    QList<SeenRequest> seen;

private:
    // Collects the bytes of one socket until head and body are complete, then records the request
    // in seen and asks the responder. It returns early while something is missing and runs again
    // when more bytes arrive.
    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = buffers[socket];
        buffer += socket->readAll();
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        SeenRequest request;
        request.head = buffer.left(headEnd);
        const QList<QByteArray> first = request.head.split('\n').value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        // Stays 0 for a request without the header, such as a GET, which is then complete at the
        // blank line.
        qsizetype length = 0;
        for (const QByteArray &line : request.head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        // The 4 is the length of \r\n\r\n. A head of 120 bytes with a body of 7 needs 131 bytes
        // before the request counts as complete.
        if (buffer.size() < headEnd + 4 + length)
            return;
        request.body = buffer.mid(headEnd + 4, length);
        // Emptied so that the next request on a connection kept open is parsed from its own first
        // byte.
        buffer.clear();
        seen.append(request);
        const QByteArray answer = responder(request);
        if (!answer.isEmpty())
            socket->write(answer);
    }

    QTcpServer server;
    Responder responder;
    QHash<QTcpSocket *, QByteArray> buffers;
};

// Builds a full HTTP/1.1 answer. Content-Length tells the client where the body ends, as the
// server does not close the connection. Each line in extraHeaders must bring its own \r\n.
QByteArray reply(int status, const QByteArray &body, const QByteArray &extraHeaders = {})
{
    return "HTTP/1.1 " + QByteArray::number(status) +
           " X\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

TEST(HttpRequest, PostsTheExactFormBodyWithItsHeaders)
{
    LoopbackServer server([](const SeenRequest &) { return reply(200, "OK\r\nsecond\n"); });
    HttpRequest http;
    // addEncoded() percent-encodes the value as UTF-8, so é becomes %C3%A9 and the space %20,
    // while add() puts the text in as it stands, with its space and colons.
    const QByteArray body = FormBody()
                                .addEncoded("password", QStringLiteral("a&b+c%d é~x-y.z_"))
                                .add("to", QStringLiteral("2011-01-03 23:59:59"))
                                .add("prog", QStringLiteral("quorvel"))
                                .toByteArray();
    const HttpResult result = http.run(server.url("/v4.0/login.php"), body);

    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.lines(), QStringList({"OK", "second"}));
    ASSERT_EQ(server.seen.size(), 1);
    const SeenRequest &seen = server.seen.first();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/v4.0/login.php");
    EXPECT_EQ(seen.body, "password=a%26b%2Bc%25d%20%C3%A9~x-y.z_&to=2011-01-03 23:59:59&prog=quorvel");
    const QByteArray head = seen.head.toLower();
    EXPECT_TRUE(head.contains("content-type: application/x-www-form-urlencoded"));
    EXPECT_TRUE(head.contains("user-agent: quorvel"));
    EXPECT_TRUE(head.contains("cache-control: no-cache"));
}

TEST(HttpRequest, EmptyBodySendsAGet)
{
    LoopbackServer server([](const SeenRequest &) { return reply(200, "4.0.8.7\n"); });
    HttpRequest http;
    EXPECT_TRUE(http.run(server.url("/program/verzio4.php"), {}).ok());
    ASSERT_EQ(server.seen.size(), 1);
    EXPECT_EQ(server.seen.first().method, "GET");
}

TEST(HttpRequest, ReportsStatusUnreachableAndTimeOut)
{
    LoopbackServer server([](const SeenRequest &request) {
        return request.path == "/silent" ? QByteArray() : reply(500, "broken");
    });
    HttpRequest http;

    // An answer with status 500 is told apart from no answer at all, which is Unreachable in both
    // cases below.
    const HttpResult status = http.run(server.url("/page"), "prog=quorvel");
    EXPECT_EQ(status.failure, HttpResult::HttpStatusFailure);
    EXPECT_EQ(status.statusCode, 500);

    // Listening and closing again yields a port that was free a moment ago, so a connection to it
    // is refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    const HttpResult refused = http.run(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)), "a=1");
    EXPECT_EQ(refused.failure, HttpResult::Unreachable);

    // 300 ms lets the silent path fail quickly; the bound of 5 s below leaves a slow machine ample
    // room.
    http.setTimeout(300);
    QElapsedTimer clock;
    clock.start();
    const HttpResult silent = http.run(server.url("/silent"), "a=1");
    EXPECT_EQ(silent.failure, HttpResult::Unreachable);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(HttpRequest, WaitKeepsTimersAndNestedRequestsApart)
{
    // /slow gets no bytes at any time, so the outer call can end only by timing out. The timer
    // below just sends the inner request to /fast.
    LoopbackServer server([](const SeenRequest &request) {
        if (request.path == "/slow")
            return QByteArray(); // answered by the timer below
        return reply(200, "inner");
    });
    HttpRequest http;
    http.setTimeout(2000);

    // While the outer call waits, a timer runs an inner call on the same component.
    HttpResult inner;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(20);
    // The tick runs inside the outer run() while that one waits. The == test starts a single inner
    // call, however often the timer fires afterwards.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 2)
            inner = http.run(server.url("/fast"), "b=2");
    });
    timer.start();
    const HttpResult outer = http.run(server.url("/slow"), "a=1");

    EXPECT_GE(ticks, 2);
    EXPECT_TRUE(inner.ok());
    EXPECT_EQ(inner.body, "inner");
    EXPECT_EQ(outer.failure, HttpResult::Unreachable); // its own time-out, not the inner reply
}

TEST(HttpRequest, DestroyedDuringTheWaitReturnsAborted)
{
    LoopbackServer server([](const SeenRequest &) { return QByteArray(); });
    // On the heap because the object is deleted while run() is still on the stack. run() must then
    // return its result without touching a member.
    auto *http = new HttpRequest;
    QTimer::singleShot(50, http, [http] { delete http; });
    const HttpResult result = http->run(server.url("/silent"), "a=1");
    EXPECT_EQ(result.failure, HttpResult::Aborted);
}

TEST(HttpRequest, StartReportsOnceAndAbortReportsNothing)
{
    LoopbackServer server([](const SeenRequest &request) {
        return request.path == "/silent" ? QByteArray() : reply(200, "done");
    });
    HttpRequest http;
    QSignalSpy spy(&http, &HttpRequest::finished);

    http.start(server.url("/silent"), "a=1");
    http.start(server.url("/page"), "a=2"); // replaces the silent one
    // wait() returns at the first finished signal, and the body "done" shows that it belongs to
    // the second start().
    ASSERT_TRUE(spy.wait(3000));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<HttpResult>().body, "done");

    http.start(server.url("/silent"), "a=3");
    EXPECT_TRUE(http.isRunning());
    http.abort();
    EXPECT_FALSE(http.isRunning());
    // False means that 200 ms passed without a signal.
    EXPECT_FALSE(spy.wait(200));
}

// A cookie set through one component must be sent by another, so that a login also counts for
// requests made elsewhere. Path=/ makes it apply to /page.
TEST(HttpRequest, ComponentsShareOneCookieJar)
{
    LoopbackServer server([](const SeenRequest &request) {
        if (request.path == "/login")
            return reply(200, "in", "Set-Cookie: session=abc; Path=/\r\n");
        return reply(200, "page");
    });
    HttpRequest login;
    HttpRequest feed;
    ASSERT_TRUE(login.run(server.url("/login"), "u=1").ok());
    ASSERT_TRUE(feed.run(server.url("/page"), "p=1").ok());
    ASSERT_EQ(server.seen.size(), 2);
    EXPECT_TRUE(server.seen.at(1).head.contains("Cookie: session=abc"));
}

TEST(HttpResult, DecodesByCharsetElseUtf8ElseCp1250)
{
    struct Case
    {
        QByteArray contentType;
        QByteArray body;
        QString text;
    };
    // A named charset decides, with or without quotes. Without one the body is tried as UTF-8
    // first: C5 91 is a valid pair and gives ő, while F5 cannot occur in UTF-8 and is read by code
    // page 1250, where it is ő as well.
    const Case cases[] = {
        {"text/plain; charset=ISO-8859-2", "\xf5", QStringLiteral("ő")},
        {"text/plain", "\xc5\x91r", QStringLiteral("őr")},
        {"text/plain; charset=\"UTF-8\"", "\xc5\x91r", QStringLiteral("őr")},
        {"text/plain", "\xf5r", QStringLiteral("őr")}, // not UTF-8: code page 1250
        {"", "a\r\nb\rc\n\nd", QStringLiteral("a\r\nb\rc\n\nd")},
    };
    for (const Case &c : cases) {
        HttpResult result;
        result.contentType = c.contentType;
        result.body = c.body;
        EXPECT_EQ(result.text(), c.text) << c.body.toHex().constData();
        EXPECT_EQ(result.utf8(), c.text.toUtf8()) << c.body.toHex().constData();
    }
    // Each of \r\n, \r and \n is one break. The empty line between c and d is kept, and the final
    // break starts no further line.
    HttpResult lines;
    lines.body = "a\r\nb\rc\n\nd\n";
    EXPECT_EQ(lines.lines(), QStringList({"a", "b", "c", "", "d"}));
}

} // namespace
