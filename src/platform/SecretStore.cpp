#include "platform/SecretStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace SecretStore {

namespace {

const QString ServiceName = QStringLiteral("Quorvel");
constexpr int AnswerTimeoutMs = 10000;

// Runs the job and waits for its answer; false when none came in time.
bool runJob(QKeychain::Job &job, const QString &key)
{
    job.setAutoDelete(false);
    job.setKey(key);
    QEventLoop loop;
    bool answered = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        answered = true;
        loop.quit();
    });
    QTimer::singleShot(AnswerTimeoutMs, &loop, &QEventLoop::quit);
    job.start();
    if (!answered)
        loop.exec();
    return answered;
}

Status statusOf(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return Status::Ok;
    case QKeychain::EntryNotFound:
        return Status::NotFound;
    default:
        return Status::Unavailable;
    }
}

} // namespace

ReadResult read(const QString &key)
{
    QKeychain::ReadPasswordJob job(ServiceName);
    ReadResult result;
    if (!runJob(job, key))
        return result;
    result.status = statusOf(job);
    if (result.status == Status::Ok)
        result.secret = job.textData();
    return result;
}

Status write(const QString &key, const QString &secret)
{
    QKeychain::WritePasswordJob job(ServiceName);
    job.setTextData(secret);
    return runJob(job, key) ? statusOf(job) : Status::Unavailable;
}

Status remove(const QString &key)
{
    QKeychain::DeletePasswordJob job(ServiceName);
    if (!runJob(job, key))
        return Status::Unavailable;
    const Status status = statusOf(job);
    return status == Status::NotFound ? Status::Ok : status;
}

} // namespace SecretStore
