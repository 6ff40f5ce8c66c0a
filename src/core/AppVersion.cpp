/*
 * Compares dotted version texts by packing each into one 64-bit number, so a single integer
 * comparison ranks all the parts at once.
 */
#include "core/AppVersion.h"

#include "platform/HunFormat.h"
#include "platform/VersionResource.h"

#include <QStringList>
#include <optional>

namespace {

// (major * 256 + minor) * 65536 + release * 256 + build, in 64 bits so that no part the version page sends
// can overflow it.
std::optional<qint64> packVersion(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() < 4)
        return std::nullopt;
    // Everything after the third dot stays one field, so "4.0.8.1.2" has the build text "1.2",
    // which is no whole number, and the text is rejected.
    const QString build = parts.mid(3).join(u'.');
    const QString fields[] = {parts[0], parts[1], parts[2], build};
    qint64 values[4] = {};
    for (int i = 0; i < 4; ++i) {
        int value = 0;
        if (!HunFormat::tryStrToInt(fields[i], value))
            return std::nullopt;
        values[i] = value;
    }
    return (values[0] * 256 + values[1]) * 65536 + values[2] * 256 + values[3];
}

} // namespace

QString GetAppVersion()
{
    return VersionResource::fileVersion();
}

bool IsNewerVersion(const QString &text)
{
    return IsNewerVersion(text, GetAppVersion());
}

bool IsNewerVersion(const QString &text, const QString &current)
{
    const std::optional<qint64> offered = packVersion(text);
    const std::optional<qint64> own = packVersion(current);
    // Equal versions are not newer, and an unreadable text on either side gives false.
    return offered && own && *own < *offered;
}
