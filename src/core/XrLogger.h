#pragma once

#include <QMutex>
#include <QString>
#include <atomic>

// The diagnostic trace: "enter"/"leave" lines and notes in "Log.txt", raw replies of the data service in
// "Datas/<folder>/", all readable by the user alone. Created disabled; while disabled every call but
// LogFailure returns at once and touches no file.
// Any thread may call.
class TXrLogger
{
public:
    // folder: where "Log.txt" and "Datas" live; empty: "QuorvelDatalog" in the per-user data folder.
    explicit TXrLogger(QString folder = {});
    TXrLogger(const TXrLogger &) = delete;
    TXrLogger &operator=(const TXrLogger &) = delete;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on) { enabled = on; }

    // The date, time and tick count of the logger's creation: tells the dump files of one run apart.
    const QString &RunId() const { return runId; }
    QString Folder() const;

    void Log(const QString &message);
    // Written also while disabled: a failure that reached the event loop must leave a trace.
    void LogFailure(const QString &message);
    // When enabled: path := the next dump file of the folder, and a note line naming it is logged.
    // When disabled the path is left as it is.
    void NewDataFileName(const QString &note, const QString &folderName, QString &path);

private:
    void appendLine(const QString &line);

    std::atomic<bool> enabled{false};
    QString root;
    QString runId;
    int dataFileCounter = 0;
    QMutex lock;
};

// The program's trace log; nothing in the program enables it.
extern TXrLogger *Logger;

// "<name> enter" on construction and "<name> leave" on destruction, in the trace log.
class XrLogScope
{
public:
    explicit XrLogScope(const char *name) : m_name(QLatin1String(name))
    {
        Logger->Log(m_name + QStringLiteral(" enter"));
    }
    ~XrLogScope() { Logger->Log(m_name + QStringLiteral(" leave")); }
    XrLogScope(const XrLogScope &) = delete;
    XrLogScope &operator=(const XrLogScope &) = delete;

private:
    QString m_name;
};
