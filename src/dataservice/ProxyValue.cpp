#include "dataservice/ProxyValue.h"

#include "platform/IniFile.h"
#include "platform/SecretStore.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <array>

namespace {

// The code byte of a pair tells how its character was kept; a filler code means "payload XOR mask".
constexpr quint8 TagMask = 0xF1;
constexpr quint8 TagLineFeed = 0xF2;
constexpr quint8 TagCarriageReturn = 0xF3;
constexpr quint8 TagBlank = 0xF4;
constexpr std::array<quint8, 16> Fillers = {0x13, 0x27, 0x3A, 0x4E, 0x55, 0x69, 0x7C, 0x86,
                                            0x91, 0xA5, 0xB8, 0xC2, 0xD7, 0xE3, 0xEC, 0xFA};

quint8 filler()
{
    return Fillers[QRandomGenerator::global()->bounded(int(Fillers.size()))];
}

int hexDigit(QChar ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch.unicode() - u'0';
    if (ch >= u'A' && ch <= u'F')
        return ch.unicode() - u'A' + 10;
    if (ch >= u'a' && ch <= u'f')
        return ch.unicode() - u'a' + 10;
    return -1;
}

// The byte of the two digits at index; -1 when either is no hexadecimal digit.
int hexByte(const QString &text, qsizetype index)
{
    const int high = hexDigit(text.at(index));
    const int low = hexDigit(text.at(index + 1));
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

} // namespace

quint8 ProxyKeyMask(const QString &key)
{
    // Kept within 0x40..0x5F, so the characters that mask to a tagged byte are plain ASCII.
    quint32 hash = 0x2F;
    for (const char byte : key.toLower().toUtf8())
        hash = hash * 31 + quint8(byte);
    return quint8(0x40 | (hash & 0x1F));
}

QString EncodeProxyValue(const QString &value, quint8 mask)
{
    QByteArray pairs;
    const QByteArray bytes = value.toUtf8();
    pairs.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const quint8 c = quint8(byte);
        const quint8 masked = c ^ mask;
        quint8 payload = filler();
        quint8 code;
        if (c == mask)
            code = TagMask;
        else if (masked == '\n')
            code = TagLineFeed;
        else if (masked == '\r')
            code = TagCarriageReturn;
        else if (masked == ' ')
            code = TagBlank;
        else {
            payload = masked;
            code = filler();
        }
        pairs.append(char(payload));
        pairs.append(char(code));
    }
    return QString::fromLatin1(pairs.toHex().toUpper());
}

QString DecodeProxyValue(const QString &text, quint8 mask)
{
    if (text.size() % 4 != 0)
        return {};
    QByteArray bytes;
    bytes.reserve(text.size() / 4);
    for (qsizetype i = 0; i < text.size(); i += 4) {
        const int payload = hexByte(text, i);
        const int code = hexByte(text, i + 2);
        if (payload < 0 || code < 0)
            return {};
        switch (code) {
        case TagMask:
            bytes.append(char(mask));
            break;
        case TagLineFeed:
            bytes.append(char('\n' ^ mask));
            break;
        case TagCarriageReturn:
            bytes.append(char('\r' ^ mask));
            break;
        case TagBlank:
            bytes.append(char(' ' ^ mask));
            break;
        default:
            bytes.append(char(payload ^ mask));
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString value = utf8(bytes);
    return utf8.hasError() ? QString() : value;
}

SecretStore::Status WriteProxyValue(IniFile &ini, const QString &key, const QString &value)
{
    if (key.compare(ProxyValue::PasswordKey, Qt::CaseInsensitive) != 0)
        return ini.writeString(ProxyValue::Section, key, EncodeProxyValue(value, ProxyKeyMask(key)))
                   ? SecretStore::Status::Ok
                   : SecretStore::Status::Unavailable;
    ini.deleteKey(ProxyValue::Section, key);
    return value.isEmpty() ? SecretStore::remove(ProxyValue::SecretKey)
                           : SecretStore::write(ProxyValue::SecretKey, value);
}

QString ReadProxyValue(const IniFile &ini, const QString &key)
{
    if (key.compare(ProxyValue::PasswordKey, Qt::CaseInsensitive) != 0)
        return DecodeProxyValue(ini.readString(ProxyValue::Section, key, QString()), ProxyKeyMask(key));
    const SecretStore::ReadResult stored = SecretStore::read(ProxyValue::SecretKey);
    return stored.status == SecretStore::Status::Ok ? stored.secret : QString();
}
