#pragma once

#include "dataservice/HeartbeatState.h"
#include "dataservice/IntradayTrades.h"
#include "dataservice/OrderBookLines.h"
#include "dataservice/QuoteBoardLines.h"
#include "platform/HttpRequest.h"
#include "platform/PollingWorker.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The base address of the service, read once from [Connection] "WebRoot" when the data module is created.
// Page names are appended to it unchanged.
extern QString WebRoot;

// The text shown for a failed request: "HTTP Hiba: <status>..." or the unreachable-host text.
QString RequestErrorText(const HttpResult &result);

// One synchronous request on component. The wait runs the main thread's events, which may destroy caller:
// then nothing is returned and nothing of caller is touched. A failed request returns nothing either; its
// RequestErrorText goes into errorText, a member of caller.
std::optional<HttpResult> RunGuardedRequest(HttpRequest &component, const QUrl &url, const QByteArray &body,
                                            const QObject *caller, QString &errorText);

// Supplies proxy credentials for one request. offerStored is false when the asking component was the last
// one given credentials (they were refused), so only the dialog may answer. False: the user cancelled.
using ProxyCredentialsSource = std::function<bool(bool offerStored, QString &user, QString &password)>;

// The data module: the request components of the chart-data service, the single requests made on the main
// thread (login, lists, counts, version page, logout) and the feed workers that poll the service.
class THttpConn : public QObject
{
    Q_OBJECT
public:
    static constexpr int HttpTimeoutMs = 10000;
    static constexpr int FeedTimeoutMs = 30000;

    explicit THttpConn(QObject *parent = nullptr);
    ~THttpConn() override;

    static QString DefaultWebRoot();
    // The maker's version page: [Connection] "VersionPage".
    static QString VersionPageAddress();

    // Synchronous POST of WebRoot + page on HTTP; the wait keeps the main thread's events running.
    // lines receives the reply's lines (empty on failure). False on a failure; ErrorText() then says why.
    // cookieSet, when given, tells whether a reply that arrived set a cookie (a session at the service).
    bool PostForList(const QString &page, const QByteArray &body, QStringList &lines,
                     bool *cookieSet = nullptr);
    // As PostForList; the reply's ":" become line breaks and line 1, trimmed, is read as a whole number.
    // False on a failure of the transfer or when there is no such number; code is then left as it was.
    bool PostForCode(const QString &page, const QByteArray &body, int &code);
    // GET of the version page on HTTP into lines.
    bool CheckVersion(QStringList &lines);
    // Sends "logout.php" on HTTPMisc and waits for it; the reply and any failure are ignored.
    void Logout();
    // The text of the last failure of PostForList, PostForCode or CheckVersion.
    const QString &ErrorText() const { return errorText; }

    // With the trace log enabled: the reply goes into the log's next data file of the folder.
    void DumpReply(const QString &folderName, const QString &address, const QByteArray &body,
                   const QByteArray &reply);

    // Proxy authentication of every request component of the program, the chart loaders' included.
    void SetProxyCredentialsSource(ProxyCredentialsSource source);
    void AttachProxyHandler(HttpRequest *component);
    // Returns whether the request is tried again with user and password.
    bool HTTPProxyAuthenticationRequest(HttpRequest *sender, QString &user, QString &password);

    // Feed workers: the login starts the heartbeat, intraday and quote-board workers and, when the login
    // granted it, the order-book worker; closing the main window stops them.
    void StartWorkers(bool withBest5);
    void StopWorkers();
    // The service said the session is gone ("ERR02") outside the feeds: as from the intraday feed, logged
    // out and every worker stopped.
    void SessionEnded();
    bool WorkersRunning() const;
    bool Best5Running() const;

    // Each worker polls its page until stopped; Start stops a running one first and begins a cycle at once.
    // Stop returns at once: the running transfer is dropped and no further request or hand-over follows.
    void StartEletjel();
    void StartIntra();
    void StartArfolyam();
    void StartBest5();
    void StopEletjel();
    void StopIntra();
    void StopArfolyam();
    void StopBest5();

    // Locked readers of the feeds' data; each copies under its feed's lock and returns at once.
    void KoteslistGet(QStringList &list) const;
    // From an index remembered by the caller; generation tells whether the list was emptied meanwhile.
    void KoteslistGet2(QStringList &list, int fromIndex, quint32 *generation = nullptr) const;
    // Changes whenever the trade list is emptied (a new trading day): remembered indexes start again at 0.
    quint32 TradeGeneration() const;
    QString GetUtolsoKotes(int instrumentId) const;
    qint64 GetOsszesForg() const;
    bool NoIntraData() const;
    bool IsLoggedIn() const;
    void ArfolyamGet(QStringList &list) const;
    double Arfolyam_GetEvzaroValue(int instrumentId) const;
    QString Arfolyam_GetValtozas(int instrumentId) const;
    void Best5Get(QStringList &list) const;
    bool Best5Allowed() const;

    // Shows a server notice once: nothing when it equals the last one; an empty one clears the memory.
    void ShowServerMessage(const QString &message, int type);

    // Request components. HTTP: the main thread's requests, 10 s time-out. HTTPMisc: logout. The feed
    // components serve one worker each. The feeds and HTTPMisc time out after 30 s, so neither a feed nor
    // the exit can hang.
    HttpRequest *const HTTP;
    HttpRequest *const HTTPMisc;
    HttpRequest *const EletjelHTTP;
    HttpRequest *const Best5HTTP;
    HttpRequest *const IntraHTTP;
    HttpRequest *const ArfolyamHTTP;

    PollingWorker *const EletjelThread;
    PollingWorker *const Best5Thread;
    PollingWorker *const IntraThread;
    PollingWorker *const ArfolyamThread;

private:
    HttpRequest *makeComponent(int timeoutMs);
    bool runForLines(const QUrl &url, const QByteArray &body, QStringList &lines, bool *cookieSet = nullptr);
    PollingWorker *makeWorker(HttpRequest *component, const QString &page,
                              void (THttpConn::*completion)(const HttpResult &), double TFreshInt::*interval,
                              const QString &failureText);
    static void setHandOver(PollingWorker *worker, int changeKind);
    void EletjelDone(const HttpResult &result);
    void Best5Done(const HttpResult &result);
    void IntraDone(const HttpResult &result);
    void ArfolyamDone(const HttpResult &result);

    QPointer<HttpRequest> lastProxyAuthenticated;
    ProxyCredentialsSource proxyCredentials;
    QString errorText;
    IntradayTrades intraday;
    QuoteBoardLines quoteBoard;
    OrderBookLines orderBook;
    HeartbeatState heartbeat;
    QString lastServerMessage;
};

// The program's data module, created by the program block.
extern THttpConn *HttpConn;
