// A settings file as found on disk: every section and key read back, then one value written and reread.
#include "FuzzInput.h"
#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const IniFile ini(FuzzInput::file(data, size, QStringLiteral("Quorvel.ini")));
    for (const QString &section : ini.readSections()) {
        for (const QString &key : ini.readSection(section)) {
            ini.readString(section, key, {});
            ini.readInteger(section, key, 0);
            ini.readFloat(section, key, 0);
            ini.readBool(section, key, false);
        }
        ini.readSectionValues(section);
    }
    IniFile writable(ini.fileName());
    if (writable.writeString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("érték")) &&
        writable.readString(QStringLiteral("Fuzz"), QStringLiteral("Key"), {}) != QStringLiteral("érték"))
        __builtin_trap();
    return 0;
}
