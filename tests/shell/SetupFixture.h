#pragma once

#include "charts/IndicatorSettingsFile.h"
#include "core/QvIniFile.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

// An empty settings file in the test's data folder as GlobalIni, and no "SetupIndikator.xml".
class SetupFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(SpecialFolders::dataDir());
        QFile::remove(TQvIniFile::defaultFileName());
        QFile::remove(IndicatorSettingsFile::defaultFileName());
        m_ini = std::make_unique<TQvIniFile>();
        GlobalIni = m_ini.get();
    }
    void TearDown() override
    {
        GlobalIni = nullptr;
        // The settings stay private to these tests.
        QFile::remove(TQvIniFile::defaultFileName());
        QFile::remove(IndicatorSettingsFile::defaultFileName());
    }

    TQvIniFile &ini() { return *m_ini; }

private:
    std::unique_ptr<TQvIniFile> m_ini;
};
