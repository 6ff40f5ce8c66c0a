#include "platform/SecretStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace SecretStore {

namespace {

const QString ServiceName = QStringLiteral("Quorvel");
int answerTimeoutMs = DefaultAnswerTimeoutMs;

// What the store answered: copied out of the job, which may be gone by the time the caller looks.
struct Answer
{
    bool came = false;
    QKeychain::Error error = QKeychain::NoError;
    QString secret;
};

// Starts the job and waits for its answer. The store holds on to the job until it answers, so the job
// owns itself and is freed after its own finished(); an answer after the wait reaches nobody here.
Answer runJob(QKeychain::Job *job, const QString &key)
{
    job->setAutoDelete(true);
    job->setKey(key);
    Answer answer;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&answer, &loop](QKeychain::Job *done) {
        answer.came = true;
        answer.error = done->error();
        if (const auto *reading = qobject_cast<const QKeychain::ReadPasswordJob *>(done))
            answer.secret = reading->textData();
        loop.quit();
    });
    QTimer::singleShot(answerTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // A job that answers at once has quit a loop that was not running yet.
    if (!answer.came)
        loop.exec();
    return answer;
}

Status statusOf(const Answer &answer)
{
    if (!answer.came)
        return Status::TimedOut;
    switch (answer.error) {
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
    const Answer answer = runJob(new QKeychain::ReadPasswordJob(ServiceName), key);
    ReadResult result;
    result.status = statusOf(answer);
    if (result.status == Status::Ok)
        result.secret = answer.secret;
    return result;
}

Status write(const QString &key, const QString &secret)
{
    auto *job = new QKeychain::WritePasswordJob(ServiceName);
    job->setTextData(secret);
    return statusOf(runJob(job, key));
}

Status remove(const QString &key)
{
    const Status status = statusOf(runJob(new QKeychain::DeletePasswordJob(ServiceName), key));
    return status == Status::NotFound ? Status::Ok : status;
}

void setAnswerTimeout(int msecs)
{
    answerTimeoutMs = msecs;
}

} // namespace SecretStore
