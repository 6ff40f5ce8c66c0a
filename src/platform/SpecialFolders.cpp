/*
 * Builds the program's folder paths from the standard locations and one environment variable.
 */
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace SpecialFolders {

QString dataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Quorvel");
}

QString documentsDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Quorvel Elemzések");
}

QString oldDataDir()
{
    const QString dir = qEnvironmentVariable("QUORVEL_OLD_DATA_DIR");
    // Cleaning removes doubled and trailing separators: "/srv/old//" becomes "/srv/old".
    return dir.isEmpty() ? QString() : QDir::cleanPath(dir);
}

} // namespace SpecialFolders
