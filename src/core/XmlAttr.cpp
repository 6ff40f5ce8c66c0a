/*
 * Stores typed values as attribute text and reads them back, replacing unusable text with the
 * caller's default. Numbers pass through HunFormat in both directions, apart from whole numbers,
 * which are written in plain decimal. The day and truth value getters build on the numeric
 * readings.
 */
#include "core/XmlAttr.h"

#include "platform/DayNumber.h"
#include "platform/HunFormat.h"

void SetAttrStr(XmlNode node, const QString &name, const QString &value)
{
    node.setAttribute(name, value);
}

QString GetAttrStr(const XmlNode &node, const QString &name, const QString &defaultValue)
{
    // Presence is tested separately because an empty text is a valid value here.
    return node.hasAttribute(name) ? node.attribute(name) : defaultValue;
}

void SetAttrInt(XmlNode node, const QString &name, int value)
{
    node.setAttribute(name, QString::number(value));
}

int GetAttrInt(const XmlNode &node, const QString &name, int defaultValue)
{
    int value = 0;
    return HunFormat::tryStrToInt(node.attribute(name), value) ? value : defaultValue;
}

int GetAttrDay(const XmlNode &node, const QString &name, int defaultValue)
{
    const int day = GetAttrInt(node, name, defaultValue);
    // The default itself is not range-checked, so a caller can pass a number outside the valid
    // days to recognise a missing one.
    return DayNumber::isInRange(day) ? day : defaultValue;
}

void SetAttrFloat(XmlNode node, const QString &name, double value)
{
    node.setAttribute(name, HunFormat::floatToStr(value));
}

double GetAttrFloat(const XmlNode &node, const QString &name, double defaultValue)
{
    double value = 0;
    return HunFormat::tryStrToFloat(node.attribute(name), value) ? value : defaultValue;
}

void SetAttrBool(XmlNode node, const QString &name, bool value)
{
    node.setAttribute(name, value ? QStringLiteral("-1") : QStringLiteral("0"));
}

bool GetAttrBool(const XmlNode &node, const QString &name, bool defaultValue)
{
    const QString text = node.attribute(name);
    double number = 0;
    // Numbers are tried first, which covers the "-1" and "0" written by SetAttrBool; a fraction
    // such as "0,5" also counts as true.
    if (HunFormat::tryStrToFloat(text, number))
        return number != 0;
    if (text.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return defaultValue;
}
