/*
 * Runs the main thread's single requests to the service, creates the request components and feed
 * workers, and answers proxy authentication. PostForList and CheckVersion go through runForLines
 * and, like PostForCode, end in RunGuardedRequest on HTTP, so they share one errorText. Waiting
 * for a reply runs events, so code after a wait must allow for this object being gone. The
 * constructor must have run before a page address is built, because it fills WebRoot.
 */
#include "dataservice/HttpConn.h"

#include "core/QvIniFile.h"
#include "core/XrChangeMgr.h"
#include "core/XrLogger.h"
#include "platform/DayNumber.h"
#include "platform/HunFormat.h"
#include "platform/PrivateFiles.h"

#include <QFile>
#include <QPointer>
#include <QUrl>

QString WebRoot;
THttpConn *HttpConn = nullptr;

namespace {

const QString ConnectionSection = QStringLiteral("Connection");

QString connectionSetting(const QString &key, const QString &defaultValue)
{
    return GlobalIni ? GlobalIni->readString(ConnectionSection, key, defaultValue) : defaultValue;
}

} // namespace

QString RequestErrorText(const HttpResult &result)
{
    // Only a status failure has a number worth showing; the other failures share the
    // unreachable-host text.
    if (result.failure == HttpResult::HttpStatusFailure)
        return QStringLiteral("HTTP Hiba: ") + QString::number(result.statusCode) +
               QStringLiteral("\r\n\nKérem ellenőrizze az internet kapcsolatot!");
    return QStringLiteral("A kiszolgáló nem elérhető.\r\n\nKérem ellenőrizze az internet kapcsolatot és"
                          "\rpróbálkozzon később.");
}

std::optional<HttpResult> RunGuardedRequest(HttpRequest &component, const QUrl &url, const QByteArray &body,
                                            const QObject *caller, QString &errorText)
{
    // Taken before the wait, since events run during it may delete caller. errorText is a member
    // of caller, so it may be written only once alive has been found still set.
    const QPointer<const QObject> alive(caller);
    HttpResult result = component.run(url, body);
    if (!alive)
        return std::nullopt;
    if (!result.ok()) {
        errorText = RequestErrorText(result);
        return std::nullopt;
    }
    return result;
}

// The initializers rely on the declaration order in the class: the components come before the
// workers that are given them. The feed members are constructed later still, so makeWorker may
// only capture this and must not read them yet.
THttpConn::THttpConn(QObject *parent)
    : QObject(parent), HTTP(makeComponent(HttpTimeoutMs)), HTTPMisc(makeComponent(FeedTimeoutMs)),
      EletjelHTTP(makeComponent(FeedTimeoutMs)), Best5HTTP(makeComponent(FeedTimeoutMs)),
      IntraHTTP(makeComponent(FeedTimeoutMs)), ArfolyamHTTP(makeComponent(FeedTimeoutMs)),
      EletjelThread(makeWorker(EletjelHTTP, QStringLiteral("heartbeat.php"), &THttpConn::EletjelDone, nullptr,
                               QStringLiteral("Eletjel exception"))),
      Best5Thread(makeWorker(Best5HTTP, QStringLiteral("best5.php"), &THttpConn::Best5Done,
                             &TFreshInt::Best5Interval, QStringLiteral("best5 except"))),
      IntraThread(makeWorker(IntraHTTP, QStringLiteral("intraday.php"), &THttpConn::IntraDone,
                             &TFreshInt::IntraInterval, QString())),
      ArfolyamThread(makeWorker(ArfolyamHTTP, QStringLiteral("bettable.php"), &THttpConn::ArfolyamDone,
                                &TFreshInt::ArfolyamInterval, QStringLiteral("arfolyam exception")))
{
    // The heartbeat gets no hand-over: its result reaches the user as a server notice, not as new
    // data for the windows.
    setHandOver(Best5Thread, ckBest5);
    setHandOver(IntraThread, ckIntra);
    setHandOver(ArfolyamThread, ckArfolyam);
    // Setting this after the workers are made is early enough, because they read WebRoot when a
    // request is built, not when they are created.
    WebRoot = connectionSetting(QStringLiteral("WebRoot"), DefaultWebRoot());
}

THttpConn::~THttpConn()
{
    // The feed members die before QObject deletes the child workers, so polling has to end here,
    // while a completion still has valid data to write to.
    StopWorkers();
}

QString THttpConn::DefaultWebRoot()
{
    // The closing slash is needed, as page names are appended unchanged.
    return QStringLiteral("https://chartdata.quorvel.hu/v4.0/");
}

QString THttpConn::VersionPageAddress()
{
    return connectionSetting(QStringLiteral("VersionPage"),
                             QStringLiteral("https://www.quorvel.hu/program/verzio4.php"));
}

HttpRequest *THttpConn::makeComponent(int timeoutMs)
{
    auto *component = new HttpRequest(this);
    component->setTimeout(timeoutMs);
    AttachProxyHandler(component);
    return component;
}

bool THttpConn::runForLines(const QUrl &url, const QByteArray &body, QStringList &lines, bool *cookieSet)
{
    // Both outputs are reset before the wait, so a failure leaves no earlier reply's lines or
    // cookie flag behind.
    lines.clear();
    if (cookieSet)
        *cookieSet = false;
    const std::optional<HttpResult> result = RunGuardedRequest(*HTTP, url, body, this, errorText);
    if (!result)
        return false;
    lines = result->lines();
    if (cookieSet)
        *cookieSet = result->setsCookie;
    return true;
}

bool THttpConn::PostForList(const QString &page, const QByteArray &body, QStringList &lines, bool *cookieSet)
{
    return runForLines(QUrl(WebRoot + page), body, lines, cookieSet);
}

bool THttpConn::PostForCode(const QString &page, const QByteArray &body, int &code)
{
    const std::optional<HttpResult> result =
        RunGuardedRequest(*HTTP, QUrl(WebRoot + page), body, this, errorText);
    if (!result)
        return false;
    // A reply "OK:12" becomes the lines "OK" and "12", and code receives 12. A reply with neither
    // a colon nor a line break gives one part and is refused.
    QString text = result->text();
    text.replace(u':', u'\n');
    const QStringList parts = HttpResult::splitLines(text);
    if (parts.size() < 2)
        return false;
    bool ok = false;
    const int value = HunFormat::strToInt(parts.at(1).trimmed(), &ok);
    if (!ok)
        return false;
    code = value;
    return true;
}

bool THttpConn::CheckVersion(QStringList &lines)
{
    return runForLines(QUrl(VersionPageAddress()), {}, lines);
}

void THttpConn::Logout()
{
    // Needs no guard, because nothing of this object is used after the wait.
    HTTPMisc->run(QUrl(WebRoot + QStringLiteral("logout.php")), QByteArrayLiteral("prog=quorvel"));
}

void THttpConn::DumpReply(const QString &folderName, const QString &address, const QByteArray &body,
                          const QByteArray &reply)
{
    if (!Logger->Enabled())
        return;
    const QString note =
        HunFormat::dateTimeToStr(DayNumber::now()) + QStringLiteral("  ") + address + QString::fromUtf8(body);
    QString path;
    Logger->NewDataFileName(note, folderName, path);
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::WriteOnly, PrivateFiles::FileMode))
        file.write(reply);
}

void THttpConn::SetProxyCredentialsSource(ProxyCredentialsSource source)
{
    proxyCredentials = std::move(source);
}

void THttpConn::AttachProxyHandler(HttpRequest *component)
{
    // A component attached here may belong to another owner and outlive this object; its request
    // for credentials is then declined.
    QPointer<THttpConn> self(this);
    component->setProxyCredentialsHandler([self](HttpRequest *sender, QString &user, QString &password) {
        return self && self->HTTPProxyAuthenticationRequest(sender, user, password);
    });
}

bool THttpConn::HTTPProxyAuthenticationRequest(HttpRequest *sender, QString &user, QString &password)
{
    if (!proxyCredentials)
        return false;
    // The same component asking again means its credentials were refused: only the dialog may answer.
    const bool offerStored = sender != lastProxyAuthenticated;
    // When HTTP asks first, offerStored is true; when it asks again straight after being answered,
    // it is false; if IntraHTTP asks next, it is true again. A cancelled request leaves the
    // remembered component as it was.
    if (!proxyCredentials(offerStored, user, password))
        return false;
    lastProxyAuthenticated = sender;
    return true;
}
