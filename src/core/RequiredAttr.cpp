/*
 * Reads values that must be present and raises ConvertError instead of falling back to a default.
 * The attribute readers share StrToIntOrThrow, and the day reader adds a range check.
 */
#include "core/RequiredAttr.h"

#include "core/ConvertError.h"
#include "core/XmlAttr.h"
#include "platform/DayNumber.h"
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
    // A missing attribute is read as an empty text, so it fails in the conversion just as an
    // unreadable one does.
    return StrToIntOrThrow(GetAttrStr(node, name, QString()));
}

int RequiredAttrDay(const XmlNode &node, const QString &name)
{
    const QString text = GetAttrStr(node, name, QString());
    const int day = StrToIntOrThrow(text);
    if (!DayNumber::isInRange(day))
        throw ConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return day;
}

int DayShiftSinceSaving(const XmlNode &root, int today)
{
    // Both days lie within the program's dates, so the difference fits.
    return today - RequiredAttrDay(root, QStringLiteral("Date"));
}
