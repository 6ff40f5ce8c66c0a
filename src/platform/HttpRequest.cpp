#include "platform/HttpRequest.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTimer>

namespace {

const char *const AbortedMark = "qvAborted";
const char *const TimeoutTimerName = "qvTimeout";

QByteArray charsetOf(const QByteArray &contentType)
{
    for (const QByteArray &part : contentType.split(';')) {
        const QByteArray item = part.trimmed();
        if (item.toLower().startsWith("charset="))
            return item.mid(8).replace('"', QByteArray()).trimmed();
    }
    return {};
}

HttpResult resultOf(QNetworkReply *reply)
{
    HttpResult result;
    result.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->rawHeader("Content-Type");
    result.setsCookie = reply->hasRawHeader("Set-Cookie");
    if (reply->isOpen())
        result.body = reply->readAll();
    if (reply->property(AbortedMark).toBool())
        result.failure = HttpResult::Aborted;
    else if (reply->error() == QNetworkReply::NoError)
        result.failure = HttpResult::NoFailure;
    else if (result.statusCode >= 400)
        result.failure = HttpResult::HttpStatusFailure;
    else
        result.failure = HttpResult::Unreachable;
    return result;
}

// The lookup of the system's proxy settings (http_proxy, https_proxy, no_proxy) for every host. The
// application-wide lookup never proxies a loopback host, so a proxy on this machine would be bypassed.
class SystemProxyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        return systemProxyForQuery(query);
    }
};

void abortReply(QNetworkReply *reply)
{
    if (!reply || reply->isFinished())
        return;
    reply->setProperty(AbortedMark, true);
    reply->abort();
}

} // namespace

QNetworkCookieJar *sharedCookieJar()
{
    static QPointer<QNetworkCookieJar> jar;
    if (!jar)
        jar = new QNetworkCookieJar(QCoreApplication::instance());
    return jar;
}

QString HttpResult::text() const
{
    const QByteArray charset = charsetOf(contentType);
    if (!charset.isEmpty()) {
        QStringDecoder declared(charset.constData());
        if (declared.isValid())
            return declared(body);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(body);
    if (!utf8.hasError())
        return decoded;
    QStringDecoder cp1250("windows-1250");
    if (cp1250.isValid())
        return cp1250(body);
    return QString::fromLatin1(body);
}

QByteArray HttpResult::utf8() const
{
    // Every charset the service may declare reads plain ASCII as itself. One pass without an early exit, so
    // the compiler reads the bytes many at a time.
    uchar bits = 0;
    for (const char c : body)
        bits |= uchar(c);
    return bits < 0x80 ? body : text().toUtf8();
}

QStringList HttpResult::splitLines(const QString &whole)
{
    QStringList result;
    qsizetype begin = 0;
    const qsizetype size = whole.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = whole.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        result.append(whole.mid(begin, i - begin));
        if (c == u'\r' && i + 1 < size && whole.at(i + 1) == u'\n')
            ++i;
        begin = i + 1;
    }
    if (begin < size)
        result.append(whole.mid(begin));
    return result;
}

HttpRequest::HttpRequest(QObject *parent) : QObject(parent), manager(new QNetworkAccessManager(this))
{
    manager->setProxyFactory(new SystemProxyFactory);
    QNetworkCookieJar *jar = sharedCookieJar();
    QObject *jarOwner = jar->parent();
    manager->setCookieJar(jar);
    jar->setParent(jarOwner); // shared: the manager must not delete it
    connect(manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            [this](const QNetworkProxy &, QAuthenticator *authenticator) { answerProxy(authenticator); });
}

HttpRequest::~HttpRequest()
{
    abort();
}

void HttpRequest::setTimeout(int msecs)
{
    timeoutMs = msecs;
}

void HttpRequest::setProxyCredentialsHandler(ProxyCredentialsHandler handler)
{
    proxyHandler = std::move(handler);
}

void HttpRequest::answerProxy(QAuthenticator *authenticator)
{
    // The transfers wait for the answer, which may take the user a while.
    QList<QPointer<QTimer>> paused;
    for (QTimer *timer : manager->findChildren<QTimer *>(QString::fromLatin1(TimeoutTimerName))) {
        if (timer->isActive()) {
            timer->stop();
            paused.append(timer);
        }
    }
    const auto resume = qScopeGuard([&paused] {
        for (const QPointer<QTimer> &timer : std::as_const(paused)) {
            if (timer)
                timer->start();
        }
    });
    QString user;
    QString password;
    // A copy: the handler may run a dialog, during which this component may be destroyed.
    const ProxyCredentialsHandler handler = proxyHandler;
    const QPointer<HttpRequest> self(this);
    // Leaving the authenticator untouched makes the request fail with the proxy's refusal.
    if (handler && handler(this, user, password) && self) {
        authenticator->setUser(user);
        authenticator->setPassword(password);
        ++proxyAnswers;
    }
}

bool HttpRequest::refusedAfterProxyAnswer(const HttpResult &result, quint64 answersBefore)
{
    if (result.failure != HttpResult::HttpStatusFailure || proxyAnswers == answersBefore ||
        (result.statusCode != 401 && result.statusCode != 407))
        return false;
    // The refused credentials would be sent again on this component for the rest of the run.
    manager->clearAccessCache();
    return true;
}

QNetworkReply *HttpRequest::send(const QUrl &url, const QByteArray &formBody)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Quorvel"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    QNetworkReply *reply = nullptr;
    if (formBody.isEmpty()) {
        reply = manager->get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = manager->post(request, formBody);
    }
    armTimeout(reply);
    return reply;
}

// Our own time-out in place of the reply's: it must not run while the user types proxy credentials.
void HttpRequest::armTimeout(QNetworkReply *reply)
{
    auto *timer = new QTimer(reply);
    timer->setObjectName(QString::fromLatin1(TimeoutTimerName));
    timer->setSingleShot(true);
    timer->setInterval(timeoutMs);
    connect(timer, &QTimer::timeout, reply, [reply] {
        if (!reply->isFinished())
            reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, timer, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::uploadProgress, timer, qOverload<>(&QTimer::start));
    timer->start();
}

HttpResult HttpRequest::run(const QUrl &url, const QByteArray &formBody)
{
    const QPointer<HttpRequest> self(this);
    for (;;) {
        const quint64 answersBefore = proxyAnswers;
        HttpResult result = wait(send(url, formBody));
        // A refusal after credentials were given never reached the service: it is asked once more, and
        // the new challenge goes to whoever answers for this component.
        if (!self || !refusedAfterProxyAnswer(result, answersBefore))
            return result;
    }
}

HttpResult HttpRequest::wait(QNetworkReply *sent)
{
    HttpResult result;
    QPointer<QNetworkReply> reply = sent;
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, [&result, &loop, &reply] {
        result = resultOf(reply);
        loop.quit();
    });
    connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (reply->isFinished())
        result = resultOf(reply);
    else
        loop.exec();
    if (reply)
        reply->deleteLater();
    return result;
}

void HttpRequest::start(const QUrl &url, const QByteArray &formBody)
{
    abortReply(asyncReply);
    const quint64 answersBefore = proxyAnswers;
    QNetworkReply *reply = send(url, formBody);
    asyncReply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, formBody, answersBefore] {
        const HttpResult result = resultOf(reply);
        reply->deleteLater();
        if (asyncReply != reply)
            return;
        asyncReply = nullptr;
        if (refusedAfterProxyAnswer(result, answersBefore))
            start(url, formBody);
        else if (result.failure != HttpResult::Aborted)
            Q_EMIT finished(result);
    });
}

bool HttpRequest::isRunning() const
{
    return asyncReply && !asyncReply->isFinished();
}

void HttpRequest::abort()
{
    const QList<QNetworkReply *> replies = manager->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly);
    for (QNetworkReply *reply : replies)
        abortReply(reply);
}
