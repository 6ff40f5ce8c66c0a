/*
 * Reads dates and times from fixed character positions. parseDate returns a day number or a reason
 * and does not throw; the two public parsers share it and turn a reason into a ConvertError that
 * carries their own name. MyStrToDateTime then adds the time of day.
 */
#include "core/DateParse.h"

#include "platform/DayNumber.h"
#include "platform/HunFormat.h"

#include <QDate>
#include <QTime>

namespace {

// A day number, or the reason the conversion failed.
struct Parsed
{
    // Meaningful only while reason is empty, which is how the callers tell success from failure.
    double day = 0;
    QString reason;
};

// Characters first..first+count-1, counting from 1, as far as the text reaches.
QStringView columns(QStringView text, int first, int count)
{
    // A field cut off by the end of the text comes back shorter: characters 6 and 7 of "2024.5"
    // give "5".
    return first > text.size() ? QStringView() : text.mid(first - 1, count);
}

bool readInt(QStringView field, int &value, QString &reason)
{
    if (HunFormat::tryStrToInt(field, value))
        return true;
    reason = QStringLiteral("'%1' is not a valid integer value").arg(field.toString());
    return false;
}

int readIntOrZero(QStringView field)
{
    int value = 0;
    return HunFormat::tryStrToInt(field, value) ? value : 0;
}

Parsed parseDate(QStringView text)
{
    Parsed result;
    int year = 0;
    int month = 0;
    int day = 0;
    // Evaluation stops at the first bad field, so the reason names that one.
    if (!readInt(columns(text, 1, 4), year, result.reason) ||
        !readInt(columns(text, 6, 2), month, result.reason) ||
        !readInt(columns(text, 9, 2), day, result.reason))
        return result;
    // QDate also accepts negative years, hence the range check of its own.
    const QDate date = year >= 1 && year <= 9999 ? QDate(year, month, day) : QDate();
    if (!date.isValid()) {
        result.reason = QStringLiteral("Invalid argument to date encode");
        return result;
    }
    result.day = DayNumber::fromDate(date);
    return result;
}

QString failure(const char *routine, const QString &reason, QStringView text)
{
    return DownloadedDataError(QLatin1String(routine) + QStringLiteral(": ") + reason, text);
}

} // namespace

double MyStrToDateTime(QStringView text)
{
    Parsed date = parseDate(text);
    if (date.reason.isEmpty()) {
        const int hourAt = 12;
        // With 18 characters the hour has one digit, so minutes start at 14 and seconds at 17;
        // otherwise at 15 and 18.
        const int hourDigits = text.size() == 18 ? 1 : 2;
        const int minuteAt = hourAt + hourDigits + 1;
        const int hour = readIntOrZero(columns(text, hourAt, hourDigits));
        const int minute = readIntOrZero(columns(text, minuteAt, 2));
        const int second = readIntOrZero(columns(text, minuteAt + 3, 2));
        // A readable field out of range, such as hour 25, is an error, unlike an unreadable one.
        // The time is added in whole milliseconds, at most 86399000, which fits an int.
        if (QTime::isValid(hour, minute, second, 0))
            return DayNumber::fromMsecs(DayNumber::toMsecs(date.day) +
                                        (hour * 3600 + minute * 60 + second) * 1000);
        date.reason = QStringLiteral("Invalid argument to time encode");
    }
    throw ConvertError(failure("MyStrToDateTime", date.reason, text));
}

double MyStrToDate(QStringView text)
{
    const Parsed date = parseDate(text);
    if (!date.reason.isEmpty())
        throw ConvertError(failure("MyStrToDate", date.reason, text));
    return date.day;
}

QString DownloadedDataError(const QString &reason, std::optional<QStringView> line)
{
    QString text = QStringLiteral("Hiba a letöltött adatokban!\r") + reason;
    if (line)
        text += QStringLiteral("\r(sor: '") + line->toString() + QStringLiteral("')");
    return text;
}
