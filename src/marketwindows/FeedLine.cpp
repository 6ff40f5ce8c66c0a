/*
 * Splits a line once, at construction, by recording where the fields start; later reads cut a view
 * out of the kept copy and convert it on demand.
 */
#include "marketwindows/FeedLine.h"

#include "platform/HunFormat.h"

FeedLine::FeedLine(const QString &line) : m_line(line)
{
    m_starts.append(0);
    for (qsizetype i = 0; i < m_line.size(); ++i) {
        if (m_line.at(i) == u';')
            m_starts.append(int(i) + 1);
    }
    // Lets the last field end like the others: for "a;b" the starts are 0, 2 and 4. An empty line
    // has one empty field.
    m_starts.append(int(m_line.size()) + 1);
}

QStringView FeedLine::Field(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    const int start = m_starts[index];
    return QStringView(m_line).mid(start, m_starts[index + 1] - 1 - start);
}

std::optional<int> FeedLine::Int(int index) const
{
    bool ok = false;
    const int value = Field(index).trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> FeedLine::Float(int index) const
{
    double value = 0;
    return HunFormat::tryStrToFloat(Field(index), value) ? std::optional<double>(value) : std::nullopt;
}
