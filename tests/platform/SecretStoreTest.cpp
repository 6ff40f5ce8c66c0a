// Needs a running secret store (scripts/test.sh starts gnome-keyring in a private D-Bus session).
#include "platform/SecretStore.h"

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

} // namespace
