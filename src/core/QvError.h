#pragma once

#include <QString>

#include <stdexcept>

// An error of the program's own that carries a user-facing message, raised to callers that collect or
// show messages (the workbook loader, the chart view).
class QvError : public std::runtime_error
{
public:
    explicit QvError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString &message() const { return m_message; }

    // The error of a list read at an index outside it.
    static QvError listIndex(qsizetype index)
    {
        return QvError(QStringLiteral("List index out of bounds (%1)").arg(index));
    }

private:
    QString m_message;
};
