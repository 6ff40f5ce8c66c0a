#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkCookieJar;
class QNetworkReply;
class QAuthenticator;

// The one in-memory cookie jar of the program: every request component sends and stores its cookies here,
// so the session cookie of the login travels with every later request.
QNetworkCookieJar *sharedCookieJar();

// The outcome of one transfer. Each transfer has its own, so a request started while another one waits
// cannot overwrite the first one's reply or error.
struct HttpResult
{
    enum Failure
    {
        NoFailure,
        HttpStatusFailure, // the server answered with an error status (statusCode)
        Unreachable,       // no answer: host not found, refused, dropped, timed out
        Aborted,           // cancelled by abort() or by the component's destruction
    };

    Failure failure = Aborted;
    int statusCode = 0;
    QByteArray body;
    QByteArray contentType;
    bool setsCookie = false; // the reply carried a Set-Cookie header

    bool ok() const { return failure == NoFailure; }
    // The body decoded by its declared charset, else UTF-8, else code page 1250.
    QString text() const;
    // The same text as UTF-8: a plain ASCII body as it came, so a large reply is read without a decoded copy.
    QByteArray utf8() const;
    // The text split at CR LF, LF or CR; a final line break does not add an empty line.
    QStringList lines() const { return splitLines(text()); }
    static QStringList splitLines(const QString &text);
};

// Credentials asked for when a proxy answers 407. Return false to give up (the request then fails).
using ProxyCredentialsHandler =
    std::function<bool(class HttpRequest *sender, QString &user, QString &password)>;

// An HTTP client component: form POST (GET when the body is empty), user agent "Quorvel", no caching,
// the system's proxy settings for every host (loopback too), a finite time-out. A request that a proxy
// refuses (401 or 407) after credentials were given for it is sent once more with the component's
// cached credentials cleared, so the next challenge asks the handler again. Events are delivered on the
// thread that owns the component (the main thread).
class HttpRequest : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 30000;

    explicit HttpRequest(QObject *parent = nullptr);
    ~HttpRequest() override;

    // Connect and receive time-out in milliseconds: a transfer that receives nothing for this long fails.
    void setTimeout(int msecs);
    int timeout() const { return timeoutMs; }

    void setProxyCredentialsHandler(ProxyCredentialsHandler handler);

    // Synchronous transfer: waits in a local event loop, so timers, other replies and posted events keep
    // running meanwhile. Several calls may be nested; each returns its own result. The component may be
    // destroyed during the wait: the call then returns an aborted result and touches nothing.
    HttpResult run(const QUrl &url, const QByteArray &formBody);

    // Asynchronous transfer; a transfer started earlier with start() is aborted first and reports nothing.
    // finished() reports the result.
    void start(const QUrl &url, const QByteArray &formBody);
    bool isRunning() const;

    // Cancels every running transfer of this component. An aborted start() reports nothing.
    void abort();

Q_SIGNALS:
    void finished(const HttpResult &result);

private:
    QNetworkReply *send(const QUrl &url, const QByteArray &formBody);
    HttpResult wait(QNetworkReply *sent);
    void armTimeout(QNetworkReply *reply);
    void answerProxy(QAuthenticator *authenticator);
    bool refusedAfterProxyAnswer(const HttpResult &result, quint64 answersBefore);

    QNetworkAccessManager *manager;
    QPointer<QNetworkReply> asyncReply;
    ProxyCredentialsHandler proxyHandler;
    int timeoutMs = DefaultTimeoutMs;
    // Counts the credentials given to proxy challenges.
    quint64 proxyAnswers = 0;
};
