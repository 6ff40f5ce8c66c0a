#pragma once

#include "platform/XmlDocument.h"

#include <QString>

// Values a file must hold. A missing or unreadable one raises ConvertError with the class library's text,
// which the readers of old files report as it stands.

// Decimal, or hexadecimal after "$" or "0x".
int StrToIntOrThrow(const QString &value);
int RequiredAttrInt(const XmlNode &node, const QString &name);
