#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

// One reply as a test sees it. Status 0 means the transfer failed (see error).
struct StandinReply
{
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QList<QByteArray> rawHeaders;
    QByteArray header(const QByteArray &name) const;
    // The body split at LF; the LF that ends the last line gives no empty line.
    QList<QByteArray> lines() const;
};

// One request as the stand-in logged it.
struct LoggedRequest
{
    QByteArray method;
    QByteArray target; // path and query, e.g. "/v4.0/login.php"
    QByteArray body;   // exactly as sent
};

// The stand-in data service for integration tests and benchmarks: started on a free loopback port, stopped
// with the fixture. Extra arguments go to the service (e.g. {"--seed", "7", "--speed", "0"}).
class StandinService
{
public:
    explicit StandinService(const QStringList &arguments = {});
    ~StandinService();
    StandinService(const StandinService &) = delete;
    StandinService &operator=(const StandinService &) = delete;

    // What the stand-in says on its error channel as it refuses to start with these arguments; empty when it
    // starts.
    static QString refusal(const QStringList &arguments);

    bool isRunning() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QString rootUrl() const; // "http://127.0.0.1:<port>/"
    QString baseUrl() const; // "http://127.0.0.1:<port>/v4.0/", the program's WebRoot
    void stop();

    // Points the program at the stand-in: [Connection] "WebRoot" = baseUrl(), "VersionPage" = its version
    // page, and "NewsRoot" and "QuoteRoot" (news feed, quote CSV) = its root, in "Quorvel.ini" of the test's
    // DataDir. Other lines of the file stay.
    bool writeWebRoot() const;
    // Sets one key of an INI file (sections and keys case-insensitive), creating file and section as needed.
    static bool writeIniValue(const QString &iniFile, const QString &section, const QString &key,
                              const QString &value);
    static QString dataDir();

    // POST /control/<action> with a form body ("rollover", "clock" "time=10:00", "fault"
    // "page=getdata.php&status=500").
    bool control(const QString &action, const QByteArray &body = {});
    QList<LoggedRequest> requestLog();
    // The bodies of the logged requests to one page ("getdata.php"), oldest first.
    QList<QByteArray> bodiesOf(const QString &page);
    bool clearLog() { return control(QStringLiteral("clear-log")); }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

class THttpConn;
class TInstrumentList;

// Makes conn the program's data module, points it at the service and logs it in as demo: true when the
// service answers "STATUS:logged".
bool LogInAsDemo(THttpConn &conn, const StandinService &service);
// The records of the logged-in service's "tickerlist.php", read as the login reads them; a line that cannot
// be read is left out.
TInstrumentList StandinTickerList(THttpConn &conn);

// A test's own HTTP client of the stand-in with its own cookie jar: one client is one session.
class StandinClient
{
public:
    explicit StandinClient(const StandinService &service);

    StandinReply post(const QString &page, const QByteArray &body);   // under the service root "/v4.0/"
    StandinReply get(const QString &path);                            // under "/", e.g. "rss/cikkek/all.xml"
    StandinReply postTo(const QString &path, const QByteArray &body); // under "/"
    StandinReply login(const QString &user = QStringLiteral("demo"),
                       const QString &password = QStringLiteral("demo"));

private:
    StandinReply wait(QNetworkReply *reply);

    QString m_root;
    std::unique_ptr<QNetworkAccessManager> m_network;
};
