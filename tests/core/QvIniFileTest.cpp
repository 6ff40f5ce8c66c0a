/*
 * Checks that a default TQvIniFile stands for Quorvel.ini in the data folder, which a write
 * creates and a read does not.
 */
#include "core/QvIniFile.h"

#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(QvIniFile, IsQuorvelIniInTheDataFolder)
{
    ASSERT_TRUE(QDir().mkpath(SpecialFolders::dataDir()));
    const QString fileName = SpecialFolders::dataDir() + QStringLiteral("/Quorvel.ini");
    QFile::remove(fileName);

    TQvIniFile ini;
    EXPECT_EQ(ini.fileName(), fileName);
    EXPECT_EQ(ini.readString("Connection", "WebRoot", "default"), QStringLiteral("default"));
    EXPECT_FALSE(QFile::exists(fileName));
    ASSERT_TRUE(ini.writeFloat("MainChart", "Ratio", 0.5));
    // A second object finds the value although section and key differ in case.
    EXPECT_EQ(TQvIniFile().readFloat("mainchart", "ratio", 0), 0.5);
    QFile::remove(fileName);
}

} // namespace
