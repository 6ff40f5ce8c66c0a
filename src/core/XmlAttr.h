#pragma once

#include "platform/XmlDocument.h"

// Attribute access for the program's XML files, in the program's number formats. Every getter takes its
// default for a null node, a missing attribute or (except GetAttrStr) an empty or unreadable value;
// setters on a null node do nothing.

void SetAttrStr(XmlNode node, const QString &name, const QString &value);
// An attribute present with an empty value gives the empty text, not the default.
QString GetAttrStr(const XmlNode &node, const QString &name, const QString &defaultValue);

void SetAttrInt(XmlNode node, const QString &name, int value);
// Decimal, or hexadecimal after "0x", "0X" or "$" (colours such as "0x1FFFFFFF").
int GetAttrInt(const XmlNode &node, const QString &name, int defaultValue);
// A whole day number, read as GetAttrInt; one outside the program's dates is unreadable.
int GetAttrDay(const XmlNode &node, const QString &name, int defaultValue);

// Up to 15 significant digits with the decimal comma (1.5 -> "1,5").
void SetAttrFloat(XmlNode node, const QString &name, double value);
// Only the decimal comma is read: "1.5" gives the default.
double GetAttrFloat(const XmlNode &node, const QString &name, double defaultValue);

// -1 for true, 0 for false.
void SetAttrBool(XmlNode node, const QString &name, bool value);
// A number is true when not 0; "True" and "False" in any letter case; anything else gives the default.
bool GetAttrBool(const XmlNode &node, const QString &name, bool defaultValue);
