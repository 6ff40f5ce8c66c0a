/*
 * Parses a semicolon-separated bar file into a list of its own and hands that over only once every
 * row has been read, so a bad row midway leaves the caller's bars alone. The first row that fails
 * ends the reading with a message that quotes it.
 */
#include "charts/BarTextFile.h"

#include "platform/DayNumber.h"
#include "platform/HunFormat.h"

#include <QFile>
#include <QTextStream>
#include <array>

namespace {

// A row as the message quotes it: a row is a few dozen characters, so anything longer is cut.
QString quoted(const QString &line)
{
    constexpr qsizetype Shown = 60;
    return line.size() <= Shown ? line : line.left(Shown) + QStringLiteral("…");
}

} // namespace

bool BarTextFile::ReadDateTime(QStringView text, double &day)
{
    const QStringView trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    // Without a blank the whole text is the date; "2020.03.02 9:30:00" splits into "2020.03.02"
    // and "9:30:00".
    const QDate date = QDate::fromString(trimmed.left(blank < 0 ? trimmed.size() : blank), u"yyyy.MM.dd");
    if (!date.isValid())
        return false;
    QTime time(0, 0);
    if (blank >= 0) {
        time = QTime::fromString(trimmed.mid(blank + 1).trimmed(), u"h:mm:ss");
        if (!time.isValid())
            return false;
    }
    day = DayNumber::fromDateTime(date, time);
    return true;
}

bool BarTextFile::Read(const QString &fileName, TDataList &bars)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_error = QStringLiteral("Nem sikerült megnyitni a fájlt!\r") + fileName;
        return false;
    }
    QTextStream in(&file);
    in.readLine();
    TDataList read;
    qint64 lineNumber = 1;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        if (line.trimmed().isEmpty())
            continue;
        const QList<QStringView> fields = QStringView(line).split(u';');
        double date = 0;
        std::array<double, 5> values{}; // open, high, low, close, volume
        bool ok = fields.size() >= 6 && ReadDateTime(fields[0], date);
        // Stops at the first field that is not a number; fields past the sixth are ignored.
        for (size_t i = 0; ok && i < values.size(); ++i)
            ok = HunFormat::tryStrToFloat(fields[qsizetype(i) + 1], values[i]);
        if (!ok) {
            m_error =
                QStringLiteral("Hiba a fájl adataiban!\r(%1. sor: '%2')").arg(lineNumber).arg(quoted(line));
            return false;
        }
        // values keeps the file's order of open, high, low, close, so the low is values[2] and the
        // close values[3].
        read.AddData({.Date = date,
                      .Low = values[2],
                      .High = values[1],
                      .Open = values[0],
                      .Close = values[3],
                      .Volume = values[4]});
    }
    if (read.isEmpty()) {
        m_error = QStringLiteral("Sajnos a megadott fájlban nincs adat!");
        return false;
    }
    bars.Assign(read);
    m_error.clear();
    return true;
}
