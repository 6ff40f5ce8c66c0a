#pragma once

#include "platform/SecretStore.h"

// While it lives, the program waits for the secret store's answers this long; the usual time again after.
class SecretStorePatience
{
public:
    explicit SecretStorePatience(int msecs) { SecretStore::setAnswerTimeout(msecs); }
    ~SecretStorePatience() { SecretStore::setAnswerTimeout(SecretStore::DefaultAnswerTimeoutMs); }
    SecretStorePatience(const SecretStorePatience &) = delete;
    SecretStorePatience &operator=(const SecretStorePatience &) = delete;
};
