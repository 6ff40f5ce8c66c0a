#pragma once

#include <QString>
#include <QStringList>

// A classic INI file ("[Section]" lines, then "key=value" lines). Sections and keys match without regard
// to letter case. Every read looks at the file as it is on disk now, and every write rewrites the file at
// once, atomically, so two IniFile objects on one file always agree. Reading a missing file creates
// nothing. Written in UTF-8; read as UTF-8, or as code page 1250 when the file is not valid UTF-8.
// A file this class creates is readable by its owner only.
class IniFile
{
public:
    explicit IniFile(QString fileName);

    const QString &fileName() const { return m_fileName; }

    // The value after the first "=" with the blanks around it removed; an empty value is read as empty.
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // The write methods return false when the file could not be written; the file is then unchanged.
    // Line breaks in a value are written as blanks, so a value cannot break the file's lines.
    bool writeString(const QString &section, const QString &key, const QString &value);

    // Decimal, or hexadecimal after "$" or "0x"; the default for a missing, empty or unreadable value.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool writeInteger(const QString &section, const QString &key, int value);

    // Written as "1"/"0"; read as an integer, true when not 0.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    bool writeBool(const QString &section, const QString &key, bool value);

    // With the decimal comma; the default for a missing, empty or unreadable value.
    double readFloat(const QString &section, const QString &key, double defaultValue) const;
    bool writeFloat(const QString &section, const QString &key, double value);

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList readSections() const;
    // The keys of a section, in file order.
    QStringList readSection(const QString &section) const;
    // "key=value" lines of a section, in file order.
    QStringList readSectionValues(const QString &section) const;

    bool eraseSection(const QString &section);
    bool deleteKey(const QString &section, const QString &key);

private:
    QString m_fileName;
};
