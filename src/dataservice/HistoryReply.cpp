#include "dataservice/HistoryReply.h"

#include "core/ConvertError.h"
#include "core/DateParse.h"
#include "core/ListIndexError.h"
#include "platform/DayNumber.h"
#include "platform/HunFormat.h"

#include <QDate>
#include <QList>
#include <QTime>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

ConvertError badRow(const QString &reason, QByteArrayView row)
{
    return ConvertError(DownloadedDataError(reason, QString::fromUtf8(row)));
}

// Splits a row at ";" into its first N fields; a row with fewer is one cut short.
template <size_t N> std::array<QByteArrayView, N> fields(QByteArrayView row)
{
    std::array<QByteArrayView, N> out;
    const char *const text = row.data();
    const qsizetype size = row.size();
    qsizetype from = 0;
    for (size_t i = 0; i < N; ++i) {
        if (from > size)
            throw badRow(QStringLiteral("A sor hiányos: %1 mezőből csak %2 érkezett.").arg(N).arg(i), row);
        const void *found = std::memchr(text + from, ';', size_t(size - from));
        const qsizetype stop = found ? static_cast<const char *>(found) - text : size;
        out[i] = QByteArrayView(text + from, stop - from);
        from = stop + 1;
    }
    return out;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAscii(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
}

// The digits at [from, from + count), all of which must be digits.
bool digitsAt(QByteArrayView text, qsizetype from, qsizetype count, int &value)
{
    value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (!isDigit(text[i]))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Field `index` (0 the first) of the row, read as a number.
double number(const auto &fields, size_t index, QByteArrayView row)
{
    double value = 0;
    if (!HunFormat::tryUtf8ToFloat(fields[index], value))
        throw badRow(QStringLiteral("Nem szám a sor %1. mezőjében: '%2'.")
                         .arg(QString::number(index + 1), QString::fromUtf8(fields[index])),
                     row);
    return value;
}

// "yyyy.MM.dd", and for a date-time " h:mm:ss" or " hh:mm:ss" after it, all in digits and ASCII: the same
// day number the general readers give. Anything else goes to them.
bool plainDate(QByteArrayView field, bool dateOnly, double &day)
{
    const qsizetype size = field.size();
    int year = 0, month = 0, dayOfMonth = 0;
    if (size < 10 || !isAscii(field.first(10)) || !digitsAt(field, 0, 4, year) ||
        !digitsAt(field, 5, 2, month) || !digitsAt(field, 8, 2, dayOfMonth) || year < 1)
        return false;
    const QDate date(year, month, dayOfMonth);
    if (!date.isValid())
        return false;
    day = DayNumber::fromDate(date);
    if (dateOnly)
        return true;
    int hour = 0, minute = 0, second = 0;
    if (size != 10) {
        const qsizetype hourDigits = size == 18 ? 1 : 2;
        if ((size != 18 && size != 19) || !isAscii(field) || !digitsAt(field, 11, hourDigits, hour) ||
            !digitsAt(field, 12 + hourDigits, 2, minute) || !digitsAt(field, 15 + hourDigits, 2, second) ||
            !QTime::isValid(hour, minute, second, 0))
            return false;
    }
    day = DayNumber::fromMsecs(DayNumber::toMsecs(day) + (hour * 3600 + minute * 60 + second) * 1000);
    return true;
}

// The row's first field. A date text has a "." as its fifth character; otherwise the field is a day number.
double date(const auto &fields, bool dateOnly, QByteArrayView row)
{
    const QByteArrayView field = fields[0];
    const qsizetype head = std::min<qsizetype>(field.size(), 5);
    if (isAscii(field.first(head)) && (head < 5 || field[4] != '.'))
        return number(fields, 0, row);
    double day = 0;
    if (plainDate(field, dateOnly, day))
        return day;
    const QString text = QString::fromUtf8(field);
    if (text.size() < 5 || text[4] != u'.')
        return number(fields, 0, row);
    return dateOnly ? MyStrToDate(text) : MyStrToDateTime(text);
}

} // namespace

template <typename F> void HistoryReply::forEachLine(qsizetype first, F &&f) const
{
    const QByteArrayView all(m_text);
    const char *const text = all.data();
    const qsizetype size = all.size();
    qsizetype start = 0;
    for (qsizetype index = 0; start < size; ++index) {
        const void *found = std::memchr(text + start, '\n', size_t(size - start));
        qsizetype end = found ? static_cast<const char *>(found) - text : size;
        const qsizetype next = found ? end + 1 : size;
        if (end > start && text[end - 1] == '\r')
            --end;
        if (index >= first && !f(QByteArrayView(text + start, end - start)))
            return;
        start = next;
    }
}

void HistoryReply::load(const QByteArray &utf8)
{
    m_text = utf8;
    m_count = std::count(m_text.cbegin(), m_text.cend(), '\n');
    if (!m_text.isEmpty() && !m_text.endsWith('\n'))
        ++m_count;
}

// An appended row ends with its own line break, so the next one starts a line of its own.
void HistoryReply::append(const QString &row)
{
    if (!m_text.isEmpty() && !m_text.endsWith('\n'))
        m_text += '\n';
    m_text += row.toUtf8();
    m_text += '\n';
    m_count += 1 + row.count(u'\n');
}

void HistoryReply::clear()
{
    m_text.clear();
    m_count = 0;
}

QString HistoryReply::line(qsizetype index) const
{
    if (index < 0 || index >= count())
        throw ListIndexError(index);
    QString found;
    forEachLine(index, [&found](QByteArrayView l) {
        found = QString::fromUtf8(l);
        return false;
    });
    return found;
}
HistoryReply::Header HistoryReply::header() const
{
    if (isEmpty())
        throw ConvertError(DownloadedDataError(QStringLiteral("A kiszolgáló üres választ küldött.")));
    if (count() < FirstRow)
        throw ConvertError(DownloadedDataError(QStringLiteral("A válasz fejléce hiányos."), line(0)));
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString text = line(i + 1);
        const QList<QStringView> pieces = QStringView(text).split(u':');
        if (pieces.size() < 2 || !HunFormat::tryStrToInt(pieces[1].trimmed(), values[i]) || values[i] < 0 ||
            values[i] > MaxCount)
            throw ConvertError(
                DownloadedDataError(QStringLiteral("Hibás darabszám a válasz fejlécében."), text));
    }
    // Every line of a reply ends with a line break: a last row without one was cut off.
    if (rowCount() > 0 && !m_text.endsWith('\n'))
        throw ConvertError(DownloadedDataError(
            QStringLiteral("A válasz félbeszakadt, az utolsó sora csonka."), line(count() - 1)));
    const Header header{values[0], values[1], values[2]};
    // More rows than counted are read, and a bad one among them names itself.
    if (rowCount() < header.loadedCount)
        throw ConvertError(DownloadedDataError(QStringLiteral("A fejléc %1 sort jelez, de csak %2 érkezett.")
                                                   .arg(header.loadedCount)
                                                   .arg(rowCount())));
    return header;
}

QString HistoryReply::serviceError() const
{
    if (isEmpty())
        return {};
    const QString first = line(0).trimmed();
    return first.startsWith(u"ERR") ? first : QString();
}

void HistoryReply::readBars(int period, TDataList &bars) const
{
    bars.reserve(bars.count() + rowCount());
    forEachLine(FirstRow, [&](QByteArrayView row) {
        if (period == 0)
            readTick(row, bars);
        else
            readCandle(row, period >= 7, bars);
        return true;
    });
}

void HistoryReply::readCandle(QByteArrayView row, bool dateOnly, TDataList &bars)
{
    const auto f = fields<6>(row);
    // Read in the row's order, so that the first bad field of the row is the one reported.
    const double day = date(f, dateOnly, row);
    const double open = number(f, 1, row);
    const double close = number(f, 2, row);
    const double low = number(f, 3, row);
    const double high = number(f, 4, row);
    const double volume = number(f, 5, row);
    bars.AddData({.Date = day, .Low = low, .High = high, .Open = open, .Close = close, .Volume = volume});
}

void HistoryReply::readTick(QByteArrayView row, TDataList &bars)
{
    const auto f = fields<3>(row);
    const double day = date(f, false, row);
    const double price = number(f, 1, row);
    bars.AddData({.Date = day, .Close = price, .Volume = number(f, 2, row)});
}
