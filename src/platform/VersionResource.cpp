/*
 * Returns the version text that the macro QV_VERSION_TEXT fixes at compile time.
 */
#include "platform/VersionResource.h"

namespace VersionResource {

QString fileVersion()
{
    return QStringLiteral(QV_VERSION_TEXT);
}

} // namespace VersionResource
