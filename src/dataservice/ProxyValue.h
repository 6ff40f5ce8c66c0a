#pragma once

#include "platform/SecretStore.h"

#include <QString>

class IniFile;

// The remembered proxy credentials: [Proxy] "user" is kept scrambled in the settings file, the password
// only in the desktop secret store.
namespace ProxyValue {
inline const QString Section = QStringLiteral("Proxy");
inline const QString UserKey = QStringLiteral("user");
inline const QString PasswordKey = QStringLiteral("password");
inline const QString CheckedKey = QStringLiteral("checked");
// The password's key in the secret store.
inline const QString SecretKey = QStringLiteral("proxy");
} // namespace ProxyValue

// The one-byte mask of an INI key: the same for writing and reading that key.
quint8 ProxyKeyMask(const QString &key);

// A reversible scrambling of the value's UTF-8 bytes: four upper-case hexadecimal digits per byte, a new
// text at every call. A text that is not such an encoding decodes to empty.
QString EncodeProxyValue(const QString &value, quint8 mask);
QString DecodeProxyValue(const QString &text, quint8 mask);

// "password" goes to the secret store (an empty one removes the stored secret) and any such key of the
// settings file is removed; any other key is written scrambled to [Proxy]. Ok when kept; for "password"
// otherwise the store's answer, for any other key Unavailable.
SecretStore::Status WriteProxyValue(IniFile &ini, const QString &key, const QString &value);
// Empty when missing, unreadable or, for "password", when the secret store cannot give it.
QString ReadProxyValue(const IniFile &ini, const QString &key);
