#pragma once

#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <optional>

// One ";"-separated line of a data-service feed, split once. Every field is read with a check: a field past
// the end is empty and reads as no number, so a short or garbled line is skipped by its reader, never read
// past its end.
class FeedLine
{
public:
    explicit FeedLine(const QString &line);

    int Count() const { return int(m_starts.size()) - 1; }
    // The field as received; empty outside 0 .. Count() - 1.
    QStringView Field(int index) const;
    QString Text(int index) const { return Field(index).toString(); }
    // Where the field starts in the line; 0 outside the fields.
    int Start(int index) const { return index >= 0 && index < Count() ? m_starts[index] : 0; }
    // Decimal digits with an optional sign, blanks around them allowed.
    std::optional<int> Int(int index) const;
    // A number with the decimal comma.
    std::optional<double> Float(int index) const;

private:
    QString m_line;
    QVarLengthArray<int, 48> m_starts; // start of every field, then one past the end of the last + 1
};
