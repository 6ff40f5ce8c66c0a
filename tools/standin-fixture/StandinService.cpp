/*
 * Runs the service as a child process, learns its port from the first line it prints and talks to
 * it over HTTP. The URLs are built from that port, which is 0 after a failed start or stop(), so
 * check isRunning() before making a StandinClient: the client copies the root URL once. Control
 * and log calls use short-lived clients, so they share no cookies with a test's session.
 * writeWebRoot() passes the URLs on through the INI file, LogInAsDemo() through globals.
 */
#include "StandinService.h"

#include "core/InstData.h"
#include "core/InstrumentList.h"
#include "dataservice/HttpConn.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int StartTimeoutMs = 15000;
constexpr int ReplyTimeoutMs = 15000;

// Undoes backslash escapes in one pass from the left, so an escaped backslash followed by n gives
// a backslash and n, not a line feed. An unknown escape gives its second character; a lone
// backslash at the end stays.
QByteArray unescape(const QByteArray &text)
{
    QByteArray plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        const char next = text[++i];
        plain += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return plain;
}

bool isSection(const QString &line)
{
    return line.trimmed().startsWith(QLatin1Char('['));
}

// The name is compared whole, without outer spaces: ' webroot = x' matches WebRoot, ';WebRoot=x'
// does not, and a line starting with '=' has no key.
bool isKey(const QString &line, const QString &key)
{
    const qsizetype at = line.indexOf(QLatin1Char('='));
    return at > 0 && line.left(at).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

} // namespace

QByteArray StandinReply::header(const QByteArray &name) const
{
    for (qsizetype i = 0; i + 1 < rawHeaders.size(); i += 2) {
        if (rawHeaders[i].compare(name, Qt::CaseInsensitive) == 0)
            return rawHeaders[i + 1];
    }
    return {};
}

QList<QByteArray> StandinReply::lines() const
{
    QList<QByteArray> parts = body.split('\n');
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

StandinService::StandinService(const QStringList &arguments)
{
    m_process.setProgram(QStringLiteral(QV_STANDIN_PATH));
    m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that aborts runs no destructor: the service then ends with it instead of living on.
    m_process.setChildProcessModifier([] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // No death signal comes for a parent that was gone before prctl() ran; an orphan already
        // handed to process 1 ends itself here.
        if (getppid() == 1)
            _exit(1);
    });
    m_process.start();
    if (!m_process.waitForStarted(StartTimeoutMs))
        return;
    // The port line may arrive in pieces, so wait for a whole one. The loop also ends on a timeout
    // or when the service exits; with nothing to read, toUShort() fails and the port stays 0.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(StartTimeoutMs)) {
    }
    bool ok = false;
    const quint16 port = m_process.readLine().trimmed().toUShort(&ok);
    m_port = ok ? port : 0;
}

// Only standard output counts as a start, because QProcess waits on that channel by default; the
// refusal text on the error channel does not end the wait.
QString StandinService::refusal(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(QV_STANDIN_PATH),
                  QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
    // A service that starts prints its port; a refused one ends.
    const bool started = process.waitForReadyRead(StartTimeoutMs);
    if (started)
        process.kill();
    process.waitForFinished(StartTimeoutMs);
    return started ? QString() : QString::fromUtf8(process.readAllStandardError());
}

StandinService::~StandinService()
{
    stop();
}

void StandinService::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(StartTimeoutMs);
    }
    m_port = 0;
}

QString StandinService::rootUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

QString StandinService::baseUrl() const
{
    return rootUrl() + QStringLiteral("v4.0/");
}

QString StandinService::dataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Quorvel");
}

bool StandinService::writeWebRoot() const
{
    const QString ini = dataDir() + QStringLiteral("/Quorvel.ini");
    const QString section = QStringLiteral("Connection");
    const QString root = rootUrl().chopped(1);
    return writeIniValue(ini, section, QStringLiteral("WebRoot"), baseUrl()) &&
           writeIniValue(ini, section, QStringLiteral("VersionPage"),
                         rootUrl() + QStringLiteral("program/verzio4.php")) &&
           writeIniValue(ini, section, QStringLiteral("NewsRoot"), root) &&
           writeIniValue(ini, section, QStringLiteral("QuoteRoot"), root);
}

bool StandinService::writeIniValue(const QString &iniFile, const QString &section, const QString &key,
                                   const QString &value)
{
    const QString folder = QFileInfo(iniFile).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QStringList lines;
    QFile existing(iniFile);
    if (existing.open(QIODevice::ReadOnly))
        lines = QString::fromUtf8(existing.readAll()).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }

    const QString entry = key + QLatin1Char('=') + value;
    const QString header = QLatin1Char('[') + section + QLatin1Char(']');
    qsizetype start = -1;
    for (qsizetype i = 0; i < lines.size() && start < 0; ++i) {
        if (lines[i].trimmed().compare(header, Qt::CaseInsensitive) == 0)
            start = i;
    }
    if (start < 0) {
        lines << header << entry;
    } else {
        // Stops at the key, the next section or the end. In '[Connection]', 'A=1', '[Other]' a
        // search for B stops at '[Other]', so B goes in right below '[Connection]' and stays
        // inside that section. A key that is found is replaced in place, its first occurrence
        // only.
        qsizetype at = start + 1;
        while (at < lines.size() && !isSection(lines[at]) && !isKey(lines[at], key))
            ++at;
        if (at < lines.size() && !isSection(lines[at]))
            lines[at] = entry;
        else
            lines.insert(start + 1, entry);
    }

    // QSaveFile writes to a temporary file and renames it in commit(), so a failed write leaves
    // the old file whole.
    QSaveFile file(iniFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    if (!file.commit())
        return false;
    return QFile::setPermissions(iniFile, QFile::ReadOwner | QFile::WriteOwner);
}

bool StandinService::control(const QString &action, const QByteArray &body)
{
    StandinClient client(*this);
    return client.postTo(QStringLiteral("control/") + action, body).status == 200;
}

QList<LoggedRequest> StandinService::requestLog()
{
    StandinClient client(*this);
    QList<LoggedRequest> entries;
    for (const QByteArray &line : client.get(QStringLiteral("control/log")).lines()) {
        // Split before unescaping: a tab that unescape() puts back into a body must not count as a
        // separator. Lines without exactly three fields are skipped.
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 3)
            entries.append({fields[0], unescape(fields[1]), unescape(fields[2])});
    }
    return entries;
}

QList<QByteArray> StandinService::bodiesOf(const QString &page)
{
    QList<QByteArray> bodies;
    for (const LoggedRequest &entry : requestLog()) {
        // The slash keeps 'data.php' from matching 'getdata.php'. A target with a query after the
        // page name does not match.
        if (entry.target.endsWith('/' + page.toUtf8()))
            bodies.append(entry.body);
    }
    return bodies;
}

StandinClient::StandinClient(const StandinService &service)
    : m_root(service.rootUrl()), m_network(std::make_unique<QNetworkAccessManager>())
{}

StandinReply StandinClient::post(const QString &page, const QByteArray &body)
{
    return postTo(QStringLiteral("v4.0/") + page, body);
}

StandinReply StandinClient::postTo(const QString &path, const QByteArray &body)
{
    QNetworkRequest request(QUrl(m_root + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    return wait(m_network->post(request, body));
}

StandinReply StandinClient::get(const QString &path)
{
    return wait(m_network->get(QNetworkRequest(QUrl(m_root + path))));
}

StandinReply StandinClient::login(const QString &user, const QString &password)
{
    // Encoding keeps a '&' in a name or password from ending its field: 'a&b' is sent as 'a%26b'.
    const QByteArray body = "user=" + QUrl::toPercentEncoding(user) +
                            "&password=" + QUrl::toPercentEncoding(password) +
                            "&verzio=4.1.0.1&prog=quorvel&partner=0";
    return post(QStringLiteral("login.php"), body);
}

// Blocks on a local event loop until the reply ends, so other events of the thread run meanwhile.
// On a timeout abort() makes the reply emit finished, which ends the loop the same way as a normal
// end.
StandinReply StandinClient::wait(QNetworkReply *reply)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    timer.start(ReplyTimeoutMs);
    // A reply already finished has sent its signal, and exec() would wait for it without end.
    if (!reply->isFinished())
        loop.exec();
    StandinReply result;
    result.error = reply->error();
    // Errors below 100 are transport failures (refused, closed, timed out): no whole reply arrived.
    const bool transportFailed = result.error > QNetworkReply::NoError && result.error < 100;
    // A 404 has a Qt error above 200 and so keeps its status and body; a timeout gives
    // OperationCanceledError, which is 5, and status 0.
    result.status = transportFailed ? 0 : reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    for (const auto &[name, value] : reply->rawHeaderPairs())
        result.rawHeaders << name << value;
    reply->deleteLater();
    return result;
}

// The globals still point at conn and the service afterwards, so conn must outlive their use.
// value(0) of an empty reply is an empty string, which counts as not logged in.
bool LogInAsDemo(THttpConn &conn, const StandinService &service)
{
    HttpConn = &conn;
    WebRoot = service.baseUrl();
    QStringList reply;
    return conn.PostForList(QStringLiteral("login.php"),
                            "user=demo&password=demo&verzio=4.1.0.1&prog=quorvel&partner=0", reply) &&
           reply.value(0) == u"STATUS:logged";
}

TInstrumentList StandinTickerList(THttpConn &conn)
{
    QStringList lines;
    conn.PostForList(QStringLiteral("tickerlist.php"), "prog=quorvel", lines);
    TInstrumentList records;
    for (const QString &line : std::as_const(lines)) {
        if (const std::optional<TInstData> record = ParseInstData(line, u';'))
            records.Add(*record);
    }
    return records;
}
