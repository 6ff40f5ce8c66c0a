/*
 * Reads and writes an INI file without a cached copy: each read loads and parses the whole file,
 * and each change loads it, edits the parsed lines and saves them all. load decodes the bytes and
 * parses them into an IniText, and save writes that back through a QSaveFile. The typed methods
 * pass through readString and writeString and leave number text to HunFormat. Where a section or
 * key occurs twice, the first one is read.
 */
#include "platform/IniFile.h"

#include "platform/HunFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <vector>

namespace {

// A rewrite puts out text, while lookups use key and value, so a change must set both; a new value
// alone would not reach the disk.
struct Line
{
    QString text; // as it stands in the file
    QString key;  // empty for a line that is not "key=value"
    QString value;
};

struct Section
{
    QString name;
    QString header;
    std::vector<Line> lines;
};

// The file's lines grouped by section; keeps comments, blank lines and order through a rewrite.
struct IniText
{
    std::vector<Line> preamble; // lines before the first section: never read as values
    std::vector<Section> sections;

    static IniText parse(const QString &text);
    QByteArray toUtf8() const;

    Section *find(const QString &name);
    const Section *find(const QString &name) const;
    Section &findOrAppend(const QString &name);
};

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

Line *findKey(std::vector<Line> &lines, const QString &key)
{
    for (Line &line : lines) {
        if (!line.key.isEmpty() && sameName(line.key, key))
            return &line;
    }
    return nullptr;
}

const Line *findKey(const std::vector<Line> &lines, const QString &key)
{
    return findKey(const_cast<std::vector<Line> &>(lines), key);
}

// The first "=" splits, so "a=b=c" is key a with value "b=c". A comment, a line without "=" or one
// that starts with it gets no key and is only carried along.
Line parseLine(const QString &text)
{
    Line line{text, {}, {}};
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.startsWith(u';'))
        return line;
    const qsizetype eq = text.indexOf(u'=');
    if (eq > 0) {
        line.key = text.left(eq).trimmed();
        line.value = text.mid(eq + 1).trimmed();
    }
    return line;
}

IniText IniText::parse(const QString &text)
{
    IniText ini;
    QStringList rows = text.split(u'\n');
    // A final line break leaves an empty last row; if it were kept, every rewrite would add a
    // blank line to the file.
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    for (QString &row : rows) {
        // toUtf8 ends lines with "\n" alone, so a file with "\r\n" line ends loses the "\r" at its
        // first rewrite.
        if (row.endsWith(u'\r'))
            row.chop(1);
        const QStringView trimmed = QStringView(row).trimmed();
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            const QStringView name = close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1);
            ini.sections.push_back(Section{name.trimmed().toString(), row, {}});
        } else if (ini.sections.empty()) {
            ini.preamble.push_back(Line{row, {}, {}});
        } else {
            ini.sections.back().lines.push_back(parseLine(row));
        }
    }
    return ini;
}

QByteArray IniText::toUtf8() const
{
    QString out;
    for (const Line &line : preamble)
        out += line.text + u'\n';
    for (const Section &section : sections) {
        out += section.header + u'\n';
        for (const Line &line : section.lines)
            out += line.text + u'\n';
    }
    return out.toUtf8();
}

Section *IniText::find(const QString &name)
{
    for (Section &section : sections) {
        if (sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

const Section *IniText::find(const QString &name) const
{
    return const_cast<IniText *>(this)->find(name);
}

Section &IniText::findOrAppend(const QString &name)
{
    if (Section *section = find(name))
        return *section;
    sections.push_back(Section{name, u'[' + name + u']', {}});
    return sections.back();
}

// UTF-8 has to be tried first because it can fail: a single-byte code page accepts nearly any
// bytes and would turn UTF-8 letters into wrong ones unnoticed. Latin-1 serves where Qt has no
// windows-1250 decoder.
QString decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1250("windows-1250");
    if (cp1250.isValid())
        return cp1250(bytes);
    return QString::fromLatin1(bytes);
}

IniText load(const QString &fileName)
{
    QFile file(fileName);
    // A missing file counts as empty, so reads give their defaults and the first write starts from
    // nothing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return IniText::parse(decode(file.readAll()));
}

bool save(const QString &fileName, const IniText &ini)
{
    const bool isNew = !QFileInfo::exists(fileName);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set before the content is written, so a new file's text does not reach the disk under wider
    // permissions.
    if (isNew)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = ini.toUtf8();
    // Returning without commit discards the temporary file, so the old one stays as it was.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

QString singleLine(QString value)
{
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

} // namespace

IniFile::IniFile(QString fileName) : m_fileName(std::move(fileName)) {}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const IniText ini = load(m_fileName);
    const Section *s = ini.find(section);
    const Line *line = s ? findKey(s->lines, key) : nullptr;
    return line ? line->value : defaultValue;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    IniText ini = load(m_fileName);
    Section &s = ini.findOrAppend(section);
    // Trimmed as parseLine trims, so the value reads back as stored here.
    const QString text = singleLine(value).trimmed();
    if (Line *line = findKey(s.lines, key)) {
        line->value = text;
        line->text = line->key + u'=' + text;
    } else {
        // A new key goes right after the last entry, so blank lines and comments that close the
        // section stay below it: with "a=1", "" and "; note" it lands second. If lastEntry is
        // still end(), the section has no entries and the key goes directly under the header.
        auto lastEntry = s.lines.end();
        for (auto it = s.lines.begin(); it != s.lines.end(); ++it) {
            if (!it->key.isEmpty())
                lastEntry = it;
        }
        const auto insertAt = lastEntry == s.lines.end() ? s.lines.begin() : lastEntry + 1;
        const QString name = singleLine(key).trimmed();
        s.lines.insert(insertAt, Line{name + u'=' + text, name, text});
    }
    return save(m_fileName, ini);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    int value = 0;
    // The empty default stands for a missing key, and tryStrToInt refuses empty text, so both
    // cases end in defaultValue.
    return HunFormat::tryStrToInt(readString(section, key, QString()), value) ? value : defaultValue;
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // A word such as "true" is not an integer and gives the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double IniFile::readFloat(const QString &section, const QString &key, double defaultValue) const
{
    double value = 0;
    return HunFormat::tryStrToFloat(readString(section, key, QString()), value) ? value : defaultValue;
}

bool IniFile::writeFloat(const QString &section, const QString &key, double value)
{
    // floatToStr keeps 15 significant digits, so 0.1 + 0.2 is stored as "0,3" and reads back as
    // 0.3.
    return writeString(section, key, HunFormat::floatToStr(value));
}

bool IniFile::sectionExists(const QString &section) const
{
    return load(m_fileName).find(section) != nullptr;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    const IniText ini = load(m_fileName);
    const Section *s = ini.find(section);
    return s && findKey(s->lines, key);
}

QStringList IniFile::readSections() const
{
    QStringList names;
    // The temporary IniText lives through the loop because the range names its member directly;
    // behind a function returning a reference it could be gone.
    for (const Section &section : load(m_fileName).sections) {
        if (!names.contains(section.name, Qt::CaseInsensitive))
            names.append(section.name);
    }
    return names;
}

namespace {

// The first entry of each key, in file order.
std::vector<const Line *> entries(const Section *section)
{
    std::vector<const Line *> found;
    if (!section)
        return found;
    for (const Line &line : section->lines) {
        if (line.key.isEmpty())
            continue;
        const bool seen = std::any_of(found.begin(), found.end(),
                                      [&](const Line *l) { return sameName(l->key, line.key); });
        if (!seen)
            found.push_back(&line);
    }
    return found;
}

} // namespace

QStringList IniFile::readSection(const QString &section) const
{
    // Needs a name of its own, since entries returns pointers into its lines.
    const IniText ini = load(m_fileName);
    QStringList keys;
    for (const Line *line : entries(ini.find(section)))
        keys.append(line->key);
    return keys;
}

QStringList IniFile::readSectionValues(const QString &section) const
{
    const IniText ini = load(m_fileName);
    QStringList values;
    for (const Line *line : entries(ini.find(section)))
        values.append(line->key + u'=' + line->value);
    return values;
}

bool IniFile::eraseSection(const QString &section)
{
    IniText ini = load(m_fileName);
    // Takes out all sections of that name; a second one left behind would become the one that is
    // read. When nothing matched there is no save, so a missing file is not created.
    const auto removed =
        std::erase_if(ini.sections, [&](const Section &s) { return sameName(s.name, section); });
    return removed == 0 || save(m_fileName, ini);
}

bool IniFile::deleteKey(const QString &section, const QString &key)
{
    IniText ini = load(m_fileName);
    Section *s = ini.find(section);
    if (!s)
        return true;
    // Duplicates of the key go too, or the next one would take its place. Only the first section
    // of that name is searched, the one readString uses.
    const auto removed = std::erase_if(
        s->lines, [&](const Line &line) { return !line.key.isEmpty() && sameName(line.key, key); });
    return removed == 0 || save(m_fileName, ini);
}
