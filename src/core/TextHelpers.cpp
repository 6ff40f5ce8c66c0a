/*
 * Two small text helpers that leave their argument unchanged and return a new string.
 */
#include "core/TextHelpers.h"

#include <algorithm>

QString ReplaceCharWithCR(const QString &text, QChar character)
{
    QString result = text;
    return result.replace(character, u'\r');
}

QString FileNameOf(const QString &path)
{
    // An absent separator gives -1, so a bare name is cut at 0 and returned whole.
    const qsizetype cut = std::max({path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'), path.lastIndexOf(u':')});
    return path.mid(cut + 1);
}
