/*
 * Checks the program's folders against the home folder and the environment, and that asking for
 * them creates nothing.
 */
#include "platform/SpecialFolders.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(SpecialFolders, FollowTheUsersHomeAndTheEnvironment)
{
    const QString home = QDir::homePath();
    EXPECT_EQ(SpecialFolders::dataDir(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Quorvel"));
    EXPECT_TRUE(SpecialFolders::documentsDir().startsWith(home))
        << SpecialFolders::documentsDir().toStdString();
    EXPECT_TRUE(SpecialFolders::documentsDir().endsWith(QStringLiteral("/Quorvel Elemzések")));
    EXPECT_FALSE(QDir(SpecialFolders::dataDir()).exists()) << "asking for a path creates nothing";

    // Empty while the variable is unset; once set, its trailing slash is dropped. It is unset
    // afterwards so that later tests start without it.
    EXPECT_TRUE(SpecialFolders::oldDataDir().isEmpty());
    qputenv("QUORVEL_OLD_DATA_DIR", QByteArray("/tmp/old/Quorvel/"));
    EXPECT_EQ(SpecialFolders::oldDataDir(), QStringLiteral("/tmp/old/Quorvel"));
    qunsetenv("QUORVEL_OLD_DATA_DIR");
}

} // namespace
