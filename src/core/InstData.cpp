/*
 * Parses one separated text line into an instrument record. The line is split, each field is
 * trimmed, and the first three must convert to integers before a record is filled; otherwise the
 * result is empty.
 */
#include "core/InstData.h"

#include <QList>
#include <limits>

namespace {

// Moves both ends inwards past characters up to U+0020, so a field of blanks becomes empty while
// inner spaces stay.
QString trimmedField(QStringView field)
{
    qsizetype begin = 0;
    qsizetype end = field.size();
    while (begin < end && field.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && field.at(end - 1).unicode() <= u' ')
        --end;
    return field.mid(begin, end - begin).toString();
}

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    // The conversion fails for empty text, trailing letters such as "12x" and values outside int;
    // a negative number passes.
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Ids index the instrument list, whose slot count is the largest id + 1.
bool isInstrumentId(int id)
{
    // For 2147483647, id + 1 would overflow int. Negative ids pass this test.
    return id < std::numeric_limits<int>::max();
}

} // namespace

std::optional<TInstData> ParseInstData(QStringView line, QChar separator)
{
    QList<QStringView> parts = line.split(separator);
    // Splitting "a;b;" yields a third, empty part, which is dropped here; only one trailing
    // separator is removed this way.
    if (!line.isEmpty() && line.endsWith(separator))
        parts.removeLast();
    if (line.isEmpty() || parts.size() < 9)
        return std::nullopt;

    QStringList fields;
    for (QStringView part : parts)
        fields.append(trimmedField(part));
    const std::optional<int> id = wholeNumber(fields.at(0));
    const std::optional<int> parentId = wholeNumber(fields.at(1));
    const std::optional<int> instType = wholeNumber(fields.at(2));
    if (!id || !parentId || !instType || !isInstrumentId(*id) || !isInstrumentId(*parentId))
        return std::nullopt;

    TInstData data;
    data.Id = *id;
    data.ParentId = *parentId;
    data.InstType = *instType;
    data.Code = fields.at(3);
    data.Name = fields.at(4);
    data.Field5 = fields.at(5);
    data.Kind = fields.at(6);
    data.PeriodFlags = fields.at(7);
    data.Field8 = fields.at(8);
    // Fields after the tenth are ignored.
    if (fields.size() > 9)
        data.Field9 = fields.at(9);
    return data;
}
