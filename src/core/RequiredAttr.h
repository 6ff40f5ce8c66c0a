#pragma once

#include "platform/XmlDocument.h"

#include <QString>

// Values a file must hold. A missing or unreadable one raises ConvertError with an English text such as
// "'<text>' is not a valid integer value", which the readers of old files report as it stands.

// Decimal, or hexadecimal after "$" or "0x".
int StrToIntOrThrow(const QString &value);
int RequiredAttrInt(const XmlNode &node, const QString &name);
// A whole day number within the program's dates; one outside them raises "'<text>' is not a valid date".
int RequiredAttrDay(const XmlNode &node, const QString &name);
// The days from a workbook's saving, its root's required "Date", to today (one of the program's dates): what
// every stored date moves by.
int DayShiftSinceSaving(const XmlNode &root, int today);
