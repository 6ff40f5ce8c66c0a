#pragma once

#include <QString>

// The desktop secret store (through QtKeychain) under the service name "Quorvel". Its answers come
// asynchronously; these calls wait for them in a local event loop, at most a few seconds.
namespace SecretStore {

enum class Status
{
    Ok,          // read: the secret is there; write/remove: done
    NotFound,    // the store answered and holds no such secret
    Unavailable, // no store answered, or it refused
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

} // namespace SecretStore
