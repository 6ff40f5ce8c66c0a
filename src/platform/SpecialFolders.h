#pragma once

#include <QString>

// Where the program keeps its files. Paths only: nothing here creates a folder.
namespace SpecialFolders {

// The per-user data folder: the generic data location + "/Quorvel".
QString dataDir();
// The user's documents folder + "/Quorvel Elemzések".
QString documentsDir();
// The older all-users data folder whose files are moved into dataDir() once: the value of
// QUORVEL_OLD_DATA_DIR, empty when it is not set.
QString oldDataDir();

} // namespace SpecialFolders
