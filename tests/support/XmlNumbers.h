#pragma once

#include "platform/HunFormat.h"
#include "platform/XmlDocument.h"

#include <QStringList>

// Sets every attribute of the elements below parent (parent's own left alone) that holds a whole number to
// value, except the attributes named in kept: a saved window with each of its numbers at a limit.
inline void SetWholeNumbersBelow(const XmlNode &parent, const QString &value, const QStringList &kept)
{
    for (XmlNode child : parent.childElements()) {
        for (const auto &[name, text] : child.attributes()) {
            int number = 0;
            if (!kept.contains(name) && HunFormat::tryStrToInt(text, number))
                child.setAttribute(name, value);
        }
        SetWholeNumbersBelow(child, value, kept);
    }
}
