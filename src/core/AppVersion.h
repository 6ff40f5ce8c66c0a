#pragma once

#include <QString>

// The program's four-part version as "major.minor.release.build"; never empty.
QString GetAppVersion();

// True when the dotted version text (as the maker's version page sends it) names a newer version than the
// program's. Each part counts one byte of a packed number, so a part above 255 spills into the part before
// it (4.0.8.300 packs like 4.0.9.44). A text with fewer than three dots or a part that is not a whole
// number is not newer.
bool IsNewerVersion(const QString &text);
// The same comparison against a given current version.
bool IsNewerVersion(const QString &text, const QString &current);
