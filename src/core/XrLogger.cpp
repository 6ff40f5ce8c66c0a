/*
 * Appends trace lines to one text file and hands out numbered names for dump files. One mutex
 * covers both the append and the dump counter, so lines from several threads do not mix.
 * appendLine does the writing and expects its caller to hold that mutex; Log tests the enabled
 * flag first, LogFailure does not.
 */
#include "core/XrLogger.h"

#include "platform/PrivateFiles.h"
#include "platform/SpecialFolders.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QMutexLocker>

namespace {

QString makeRunId()
{
    // The digits of "yyyy.MM.dd h:mm:ss", "-" and the tick count.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHmmss"));
    return stamp + u'-' + QString::number(QDeadlineTimer::current().deadline());
}

TXrLogger loggerInstance;

} // namespace

TXrLogger *Logger = &loggerInstance;

TXrLogger::TXrLogger(QString folder) : root(std::move(folder)), runId(makeRunId()) {}

QString TXrLogger::Folder() const
{
    return root.isEmpty() ? SpecialFolders::dataDir() + QStringLiteral("/QuorvelDatalog") : root;
}

void TXrLogger::Log(const QString &message)
{
    if (!enabled)
        return;
    QMutexLocker locker(&lock);
    appendLine(message);
}

void TXrLogger::LogFailure(const QString &message)
{
    QMutexLocker locker(&lock);
    appendLine(message);
}

void TXrLogger::appendLine(const QString &line)
{
    const QString folder = Folder();
    PrivateFiles::EnsureFolder(folder);
    QFile file(folder + QStringLiteral("/Log.txt"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, PrivateFiles::FileMode))
        file.write((line + u'\n').toUtf8());
}

void TXrLogger::NewDataFileName(const QString &note, const QString &folderName, QString &path)
{
    if (!enabled)
        return;
    QString name;
    {
        QMutexLocker locker(&lock);
        // All folders share the counter: if the first call is for "A" it gives "A<runId>_0.txt",
        // and a following one for "B" gives "B<runId>_1.txt".
        name = folderName + runId + u'_' + QString::number(dataFileCounter++) + QStringLiteral(".txt");
        const QString datas = Folder() + QStringLiteral("/Datas");
        const QString dumpFolder = datas + u'/' + folderName;
        PrivateFiles::EnsureFolder(Folder());
        PrivateFiles::EnsureFolder(datas);
        PrivateFiles::EnsureFolder(dumpFolder);
        path = dumpFolder + u'/' + name;
    }
    // Logged after the block has released the mutex: Log takes it again, and this QMutex is not
    // recursive, so a call inside the block would deadlock.
    Log(note + QStringLiteral(" ;;; filename = ") + name);
}
