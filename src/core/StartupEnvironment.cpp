#include "core/StartupEnvironment.h"

#include "core/QvIniFile.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <clocale>

namespace {

const QString SettingsFileName = QStringLiteral("Quorvel.ini");

void MakePrivateFolder(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool SameFolder(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

StartupEnvironment::StartupEnvironment()
{
    FixFormats();
    PrepareFolders();
    m_globalIni = std::make_unique<TQvIniFile>();
    GlobalIni = m_globalIni.get();
}

StartupEnvironment::~StartupEnvironment()
{
    GlobalIni = nullptr;
}

const QStringList &StartupEnvironment::SettingsFiles()
{
    static const QStringList files = {SettingsFileName, QStringLiteral("ZevOdiz.xml"),
                                      QStringLiteral("SetupIndikator.xml"), QStringLiteral("YahooInst.xml")};
    return files;
}

void StartupEnvironment::FixFormats()
{
    // Our own text goes through HunFormat; this keeps C library conversions (strtod and the
    // like, used by libraries) from following the user's locale, and gives widgets the comma.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
}

void StartupEnvironment::PrepareFolders()
{
    const QString dataDir = SpecialFolders::dataDir();
    MakePrivateFolder(dataDir);

    const QString oldDir = SpecialFolders::oldDataDir();
    if (!oldDir.isEmpty() && QFileInfo(oldDir).isDir() && !SameFolder(oldDir, dataDir)) {
        MigrateOldSettings(oldDir, dataDir);
        // Fails while other files remain, which is fine: they stay where they are.
        QDir().rmdir(oldDir);
    }

    QDir().mkpath(SpecialFolders::documentsDir());
}

void StartupEnvironment::MigrateOldSettings(const QString &oldDir, const QString &dataDir)
{
    if (SameFolder(oldDir, dataDir))
        return;
    for (const QString &name : SettingsFiles()) {
        const QString oldFile = oldDir + QLatin1Char('/') + name;
        const QString newFile = dataDir + QLatin1Char('/') + name;
        if (!QFileInfo::exists(oldFile))
            continue;
        // QFile::copy never overwrites: a file already in the data folder wins.
        if (!QFileInfo::exists(newFile) && QFile::copy(oldFile, newFile) && name == SettingsFileName)
            QFile::setPermissions(newFile, QFile::ReadOwner | QFile::WriteOwner);
        if (QFileInfo::exists(newFile))
            QFile::remove(oldFile);
    }
}
