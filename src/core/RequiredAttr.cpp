#include "core/RequiredAttr.h"

#include "core/ConvertError.h"
#include "core/XmlAttr.h"
#include "platform/HunFormat.h"

int StrToIntOrThrow(const QString &value)
{
    int result = 0;
    if (!HunFormat::tryStrToInt(value, result))
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    return result;
}

int RequiredAttrInt(const XmlNode &node, const QString &name)
{
    return StrToIntOrThrow(GetAttrStr(node, name, QString()));
}
