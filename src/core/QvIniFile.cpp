/*
 * Ties the settings file to its path in the data folder.
 */
#include "core/QvIniFile.h"

#include "platform/SpecialFolders.h"

TQvIniFile *GlobalIni = nullptr;

TQvIniFile::TQvIniFile() : IniFile(defaultFileName()) {}

QString TQvIniFile::defaultFileName()
{
    return SpecialFolders::dataDir() + QStringLiteral("/Quorvel.ini");
}
