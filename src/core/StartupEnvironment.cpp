#include "core/StartupEnvironment.h"

#include "core/QvIniFile.h"
#include "core/XrLogger.h"
#include "platform/PrivateFiles.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <clocale>

namespace {

const QString SettingsFileName = QStringLiteral("Quorvel.ini");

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
    // Also an existing folder: an older version or the user may have left it open to others.
    PrivateFiles::EnsureFolder(dataDir);

    const QString oldDir = SpecialFolders::oldDataDir();
    if (!oldDir.isEmpty() && QFileInfo(oldDir).isDir() && !SameFolder(oldDir, dataDir)) {
        MigrateOldSettings(oldDir, dataDir);
        // Fails while other files remain, which is fine: they stay where they are.
        QDir().rmdir(oldDir);
    }
    PrivateFiles::Tighten(dataDir + u'/' + SettingsFileName);
    if (QFileInfo::exists(Logger->Folder()))
        PrivateFiles::TightenTree(Logger->Folder());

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
            PrivateFiles::Tighten(newFile);
        if (QFileInfo::exists(newFile))
            QFile::remove(oldFile);
    }
}
