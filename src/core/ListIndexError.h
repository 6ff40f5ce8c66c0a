#pragma once

#include <QString>
#include <stdexcept>

// A list read at an index outside it (a bar list, a reply's fields, the instrument list of a workbook's
// chart). Raised to the caller, which shows or collects message().
class ListIndexError : public std::runtime_error
{
public:
    explicit ListIndexError(qsizetype index)
        : std::runtime_error(text(index).toStdString()), m_message(text(index))
    {}

    const QString &message() const { return m_message; }

private:
    static QString text(qsizetype index)
    {
        return QStringLiteral("List index out of bounds (%1)").arg(index);
    }

    QString m_message;
};
