#include "dataservice/HistoryReply.h"

#include "core/ConvertError.h"
#include "core/DateParse.h"
#include "core/ListIndexError.h"
#include "platform/HunFormat.h"

#include <QList>
#include <algorithm>
#include <array>

namespace {

// Splits a row at ";" into its first N fields; raises the list's index error when it has fewer. One pass
// over the characters: the fields are short, so a plain loop beats a search call per field.
template <size_t N> std::array<QStringView, N> fields(QStringView row)
{
    std::array<QStringView, N> out;
    const QChar *const text = row.data();
    const qsizetype size = row.size();
    qsizetype from = 0;
    for (size_t i = 0; i < N; ++i) {
        if (from > size)
            throw ListIndexError(qsizetype(i));
        qsizetype stop = from;
        while (stop < size && text[stop] != u';')
            ++stop;
        out[i] = QStringView(text + from, stop - from);
        from = stop + 1;
    }
    return out;
}

double number(QStringView text)
{
    double value = 0;
    if (!HunFormat::tryStrToFloat(text, value))
        throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

bool isDateText(QStringView field)
{
    return field.size() >= 5 && field[4] == u'.';
}

double date(QStringView field, bool dateOnly)
{
    if (!isDateText(field))
        return number(field);
    return dateOnly ? MyStrToDate(field) : MyStrToDateTime(field);
}

} // namespace

template <typename F> void HistoryReply::forEachLine(qsizetype first, F &&f) const
{
    // A view, so that reading a character does not detach the text shared with the caller.
    const QStringView all(m_text);
    qsizetype start = 0;
    for (qsizetype index = 0; start < all.size(); ++index) {
        qsizetype end = all.indexOf(u'\n', start);
        const qsizetype next = end < 0 ? all.size() : end + 1;
        if (end < 0)
            end = all.size();
        if (end > start && all[end - 1] == u'\r')
            --end;
        if (index >= first && !f(all.sliced(start, end - start)))
            return;
        start = next;
    }
}

void HistoryReply::load(const QString &text)
{
    m_text = text;
    const QStringView all(m_text);
    const auto *chars = all.utf16();
    m_count = std::count(chars, chars + all.size(), u'\n');
    if (!all.isEmpty() && all.back() != u'\n')
        ++m_count;
}

// An appended row ends with its own line break, so the next one starts a line of its own.
void HistoryReply::append(const QString &row)
{
    if (!m_text.isEmpty() && !m_text.endsWith(u'\n'))
        m_text += u'\n';
    m_text += row;
    m_text += u'\n';
    m_count += 1 + row.count(u'\n');
}

void HistoryReply::clear()
{
    m_text.clear();
    m_count = 0;
}

QStringView HistoryReply::line(qsizetype index) const
{
    if (index < 0 || index >= count())
        throw ListIndexError(index);
    QStringView found;
    forEachLine(index, [&found](QStringView l) {
        found = l;
        return false;
    });
    return found;
}

std::optional<HistoryReply::Header> HistoryReply::header() const
{
    if (count() < FirstRow)
        return std::nullopt;
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QList<QStringView> pieces = line(i + 1).split(u':');
        if (pieces.size() < 2 || !HunFormat::tryStrToInt(pieces[1].trimmed(), values[i]) || values[i] < 0 ||
            values[i] > MaxCount)
            return std::nullopt;
    }
    if (values[0] == 0 && values[1] == 0 && values[2] == 0)
        return std::nullopt;
    return Header{values[0], values[1], values[2]};
}

QString HistoryReply::serviceError() const
{
    if (isEmpty())
        return {};
    const QStringView first = line(0).trimmed();
    if (count() < FirstRow || first.startsWith(u"ERR"))
        return first.toString();
    return {};
}

void HistoryReply::readBars(int period, TDataList &bars) const
{
    bars.reserve(bars.count() + rowCount());
    forEachLine(FirstRow, [&](QStringView row) {
        if (period == 0)
            readTick(row, bars);
        else
            readCandle(row, period >= 7, bars);
        return true;
    });
}

void HistoryReply::readCandle(QStringView row, bool dateOnly, TDataList &bars) const
{
    const auto f = fields<6>(row);
    // Read in the row's order, so that the first bad field of the row is the one reported.
    const double day = date(f[0], dateOnly);
    const double open = number(f[1]);
    const double close = number(f[2]);
    const double low = number(f[3]);
    const double high = number(f[4]);
    const double volume = number(f[5]);
    bars.AddData({.Date = day, .Low = low, .High = high, .Open = open, .Close = close, .Volume = volume});
}

void HistoryReply::readTick(QStringView row, TDataList &bars) const
{
    const auto f = fields<3>(row);
    bars.AddData({.Date = date(f[0], false), .Close = number(f[1]), .Volume = number(f[2])});
}
