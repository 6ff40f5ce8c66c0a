/*
 * Wraps a lock file named after the program, in the temporary folder where no runtime folder is
 * available.
 */
#include "platform/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    m_fileName = folder + QLatin1Char('/') + name + QStringLiteral(".lock");
    m_lock = std::make_unique<QLockFile>(m_fileName);
    // Age alone must not make the lock of a long-running copy count as stale.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Acquire()
{
    // Asking again while holding the lock succeeds; otherwise one attempt, without waiting.
    return m_lock->isLocked() || m_lock->tryLock(0);
}
