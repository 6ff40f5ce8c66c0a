/*
 * Requires a version of four numbers separated by dots, the first of them exactly 4.
 */
#include "platform/VersionResource.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(VersionResource, IsFourPartVersion)
{
    const QString v = VersionResource::fileVersion();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^4\\.\\d+\\.\\d+\\.\\d+$")).match(v).hasMatch())
        << v.toStdString();
}
