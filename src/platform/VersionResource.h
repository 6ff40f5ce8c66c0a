#pragma once

#include <QString>

// Stands in for the version resource of the program file: the four-part version compiled in.
namespace VersionResource {

// "4.x.y.z"; never empty.
QString fileVersion();

} // namespace VersionResource
