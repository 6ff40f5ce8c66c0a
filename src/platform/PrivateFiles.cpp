/*
 * Restricts files and folders to their owner, both when a folder is created and for a whole
 * existing tree, with one function deciding the mode for every path.
 */
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace PrivateFiles {

bool EnsureFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        return false;
    Tighten(path);
    return true;
}

void Tighten(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists())
        return;
    QFile::setPermissions(path, info.isDir() ? FolderMode : FileMode);
}

void TightenTree(const QString &folder)
{
    Tighten(folder);
    // The iterator would list the contents of the link's target.
    if (QFileInfo(folder).isSymLink())
        return;
    // Hidden and System bring in dot files and special entries too.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        Tighten(it.next());
}

} // namespace PrivateFiles
