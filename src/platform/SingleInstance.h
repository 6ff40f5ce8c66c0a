#pragma once

#include <QString>
#include <memory>

class QLockFile;

// One running copy of the program per user: a lock file in the user's runtime folder, held while this
// object lives. A lock left by a crashed copy is taken over.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &name);
    ~SingleInstance();

    // False when another running copy holds the lock.
    bool Acquire();

    QString LockFileName() const { return m_fileName; }

private:
    QString m_fileName;
    std::unique_ptr<QLockFile> m_lock;
};
