#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

// The fuzzer's bytes as the program would receive them.
namespace FuzzInput {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(bytes(data, size));
}

// The input split at "\x01" into the pieces a harness feeds one after another (replies of one session).
inline QList<QByteArray> pieces(const uint8_t *data, size_t size)
{
    return bytes(data, size).split('\x01');
}

// The input as a file, for readers that take a file name; one file per process, rewritten each run.
inline QString file(const uint8_t *data, size_t size, const QString &name)
{
    const QString path =
        QDir::tempPath() + QStringLiteral("/qvfuzz-%1-").arg(QCoreApplication::applicationPid()) + name;
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

} // namespace FuzzInput
