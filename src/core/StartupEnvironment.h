#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class TQvIniFile;

// The environment every other part relies on, set up once before the program block:
// locale-independent number text, the per-user data folder (mode 0700) with the files of the
// older all-users folder moved into it, "Quorvel.ini" (0600) and the trace log (folders 0700, files
// 0600) tightened when found looser, the documents folder, and last the settings file GlobalIni,
// which lives as long as this object.
class StartupEnvironment
{
public:
    StartupEnvironment();
    ~StartupEnvironment();
    StartupEnvironment(const StartupEnvironment &) = delete;
    StartupEnvironment &operator=(const StartupEnvironment &) = delete;

    // The settings files the older all-users folder may hold, in the order they are moved.
    static const QStringList &SettingsFiles();

    // Moves each settings file from oldDir into dataDir unless dataDir already has one of that
    // name; the old copy is deleted once dataDir holds the file. Nothing happens when both name
    // the same folder.
    static void MigrateOldSettings(const QString &oldDir, const QString &dataDir);

private:
    static void FixFormats();
    static void PrepareFolders();

    std::unique_ptr<TQvIniFile> m_globalIni;
};
