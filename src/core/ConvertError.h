#pragma once

#include <QString>
#include <stdexcept>

// A text that could not be converted: a downloaded row with a bad date or number. Thrown by the parsers of
// downloaded rows and caught by the routine that reads the rows, which shows message().
class ConvertError : public std::runtime_error
{
public:
    explicit ConvertError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}

    const QString &message() const { return m_message; }

private:
    QString m_message;
};
