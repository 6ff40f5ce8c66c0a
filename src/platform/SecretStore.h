#pragma once

#include <QString>

// The desktop secret store (through QtKeychain) under the service name "Quorvel". Its answers come
// asynchronously; these calls wait for them in a local event loop, at most a few seconds. A call the store
// has not answered by then keeps running on its own: its answer, however late, is dropped, but what it did
// stays done (a late write is in the store).
namespace SecretStore {

enum class Status
{
    Ok,          // read: the secret is there; write/remove: done
    NotFound,    // the store answered and holds no such secret
    Unavailable, // no store answered, or it refused
    TimedOut,    // the store did not answer in time; it may still do what was asked
};

struct ReadResult
{
    Status status = Status::Unavailable;
    QString secret;
};

ReadResult read(const QString &key);
Status write(const QString &key, const QString &secret);
// Removing a secret that is not there counts as done.
Status remove(const QString &key);

// How long a call waits for the store's answer; the program keeps the default.
constexpr int DefaultAnswerTimeoutMs = 10000;
void setAnswerTimeout(int msecs);

} // namespace SecretStore
