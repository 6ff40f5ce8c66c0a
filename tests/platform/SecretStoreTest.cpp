// Needs a running secret store (scripts/test.sh starts gnome-keyring in a private D-Bus session).
#include "platform/SecretStore.h"

#include "support/SecretStorePatience.h"

#include <gtest/gtest.h>

namespace {

TEST(SecretStore, WriteReadRemoveRoundTrip)
{
    const QString key = QStringLiteral("test-round-trip");
    const QString secret = QStringLiteral("p&ss+w%rd é");
    ASSERT_EQ(SecretStore::write(key, secret), SecretStore::Status::Ok);
    const SecretStore::ReadResult found = SecretStore::read(key);
    EXPECT_EQ(found.status, SecretStore::Status::Ok);
    EXPECT_EQ(found.secret, secret);

    EXPECT_EQ(SecretStore::remove(key), SecretStore::Status::Ok);
    EXPECT_EQ(SecretStore::read(key).status, SecretStore::Status::NotFound);
    EXPECT_EQ(SecretStore::remove(key), SecretStore::Status::Ok);
}

// With no time to wait, every answer of the store comes after the call has given up on it. The late
// answers reach nobody and crash nothing, and what the store did late stays done.
TEST(SecretStore, AnswersAfterTheWaitAreDroppedButTheirWorkStays)
{
    const QString key = QStringLiteral("test-late-answer");
    const QString secret = QStringLiteral("késő");
    ASSERT_EQ(SecretStore::remove(key), SecretStore::Status::Ok);
    {
        const SecretStorePatience none(0);
        EXPECT_EQ(SecretStore::write(key, secret), SecretStore::Status::TimedOut);
        EXPECT_EQ(SecretStore::read(key).status, SecretStore::Status::TimedOut);
    }
    // Calls reach the store one after another: this one starts once the late ones are answered.
    const SecretStore::ReadResult found = SecretStore::read(key);
    EXPECT_EQ(found.status, SecretStore::Status::Ok);
    EXPECT_EQ(found.secret, secret);
    {
        const SecretStorePatience none(0);
        EXPECT_EQ(SecretStore::remove(key), SecretStore::Status::TimedOut);
    }
    EXPECT_EQ(SecretStore::read(key).status, SecretStore::Status::NotFound);
}

} // namespace
