#include "core/AppVersion.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(AppVersion, IsTheCompiledInFourPartVersion)
{
    const QStringList parts = GetAppVersion().split(u'.');
    ASSERT_EQ(parts.size(), 4) << GetAppVersion().toStdString();
    EXPECT_EQ(parts[0], QStringLiteral("4"));
    EXPECT_FALSE(IsNewerVersion(GetAppVersion()));
    EXPECT_TRUE(IsNewerVersion(
        QStringLiteral("%1.%2.%3.%4").arg(parts[0], parts[1], parts[2]).arg(parts[3].toInt() + 1)));
}

TEST(AppVersion, IsNewerVersionComparesPackedParts)
{
    const QString current = QStringLiteral("4.0.8.7");
    const std::pair<const char *, bool> cases[] = {
        {"4.0.8.10", true},
        {"4.0.8.7", false},
        {"3.9.9.9", false},
        {"4.0.9.0", true},
        {"4.0.7.300", true},    // 300 spills into the release: packs like 4.0.8.44
        {"4.0.8.7\r\n", false}, // the line end of the version page does not matter
        {"4.0.8", false},       // fewer than three dots
        {"4.0.x.9", false},
        {"4.0.8.7.1", false}, // the build is "7.1", not a whole number
        {"", false},
        {"2147483647.2147483647.2147483647.2147483647", true}, // no overflow, however large
        {"-2147483648.0.0.0", false},
        {"99999999999.0.0.0", false}, // not a 32-bit whole number
    };
    for (const auto &[text, newer] : cases)
        EXPECT_EQ(IsNewerVersion(QString::fromUtf8(text), current), newer) << text;
    EXPECT_FALSE(IsNewerVersion(QStringLiteral("5.0.0.0"), QStringLiteral("garbage")));
}

} // namespace
