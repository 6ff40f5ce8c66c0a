#include "platform/HttpRequest.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

namespace {

const char *const AbortedMark = "qvAborted";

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
    QNetworkProxyFactory::setUseSystemConfiguration(true);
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
    QString user;
    QString password;
    // Leaving the authenticator untouched makes the request fail with the proxy's refusal.
    if (proxyHandler && proxyHandler(this, user, password)) {
        authenticator->setUser(user);
        authenticator->setPassword(password);
    }
}

QNetworkReply *HttpRequest::send(const QUrl &url, const QByteArray &formBody)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Quorvel"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setTransferTimeout(timeoutMs);
    if (formBody.isEmpty())
        return manager->get(request);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    return manager->post(request, formBody);
}

HttpResult HttpRequest::run(const QUrl &url, const QByteArray &formBody)
{
    HttpResult result;
    QPointer<QNetworkReply> reply = send(url, formBody);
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
    QNetworkReply *reply = send(url, formBody);
    asyncReply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        const HttpResult result = resultOf(reply);
        reply->deleteLater();
        if (asyncReply == reply)
            asyncReply = nullptr;
        if (result.failure != HttpResult::Aborted)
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
