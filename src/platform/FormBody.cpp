/*
 * Both add methods turn the value into bytes and leave the joining to append().
 */
#include "platform/FormBody.h"

#include <QUrl>

FormBody &FormBody::add(const QString &name, const QString &value)
{
    append(name, value.toUtf8());
    return *this;
}

FormBody &FormBody::addEncoded(const QString &name, const QString &value)
{
    append(name, QUrl::toPercentEncoding(value));
    return *this;
}

void FormBody::append(const QString &name, const QByteArray &value)
{
    // No separator before the first pair: a=1, then b=2 gives a=1&b=2.
    if (!bytes.isEmpty())
        bytes += '&';
    bytes += name.toUtf8();
    bytes += '=';
    bytes += value;
}
