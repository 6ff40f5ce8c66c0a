#pragma once

#include "StandinService.h"
#include "charts/IndicatorCatalog.h"
#include "core/StartupEnvironment.h"
#include "platform/SpecialFolders.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The stand-in at 10:00 with its clock standing, no settings file, and a copy of the demo workbook in a
// folder of the test's own.
class DemoWorkbookFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.isRunning());
        QFile::remove(SpecialFolders::dataDir() + QStringLiteral("/Quorvel.ini"));
        ASSERT_TRUE(service.writeWebRoot());
        RegisterIndicatorKinds();
        ASSERT_TRUE(QFile::copy(QStringLiteral(QV_DEMO_WORKBOOK), book));
        QFile::setPermissions(book, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    StandinService service{
        {QStringLiteral("--start"), QStringLiteral("10:00"), QStringLiteral("--speed"), QStringLiteral("0")}};
    StartupEnvironment environment;
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("demo.mwf"));
};
