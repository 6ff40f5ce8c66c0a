#pragma once

#include <QByteArray>
#include <QString>

// The body of an "application/x-www-form-urlencoded" POST: name=value pairs joined by "&", in the order
// added. Names and separators are written as they are; only values added with addEncoded() are
// percent-encoded (letters, digits, "-", ".", "_" and "~" stay), since the service reads the other values
// byte for byte.
class FormBody
{
public:
    FormBody &add(const QString &name, const QString &value);
    FormBody &addEncoded(const QString &name, const QString &value);

    QByteArray toByteArray() const { return bytes; }

private:
    void append(const QString &name, const QByteArray &value);

    QByteArray bytes;
};
