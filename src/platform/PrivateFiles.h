#pragma once

#include <QFileDevice>
#include <QString>

// Files only their user may read: settings with proxy credentials, trace logs with replies of the service.
namespace PrivateFiles {

inline constexpr QFileDevice::Permissions FolderMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
inline constexpr QFileDevice::Permissions FileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates the folder and its missing parents; the folder itself is made 0700, also when it existed.
bool EnsureFolder(const QString &path);
// An existing folder 0700 or file 0600; a symbolic link is left alone (its target may be anyone's).
void Tighten(const QString &path);
// The folder and everything below it: folders 0700, files 0600; links are neither changed nor followed.
void TightenTree(const QString &folder);

} // namespace PrivateFiles
