#pragma once

#include <QChar>
#include <QString>

// Turns axis values into label text: number patterns ("0.0000", "###0", "#,##0.###%"; a "%" is plain text)
// or date-time formats ("h:mm") applied to day numbers (days since 1899-12-30).
class AxisLabelFormat
{
public:
    // Empty pattern: shortest text with up to 15 significant digits.
    void setValuesFormat(const QString &pattern);
    QString valuesFormat() const { return m_pattern; }

    // Non-empty: values are day numbers shown in this Qt date-time format.
    void setDateTimeFormat(const QString &format) { m_dateTimeFormat = format; }
    QString dateTimeFormat() const { return m_dateTimeFormat; }
    bool isDateTime() const { return !m_dateTimeFormat.isEmpty(); }

    void setSeparators(QChar decimal, QChar group);

    QString format(double value) const;

    static QString formatNumber(const QString &pattern, double value, QChar decimal, QChar group);
    // Empty for a day number no date-time can stand for (not finite, or billions of years out).
    static QString formatDayNumber(const QString &format, double dayNumber);

private:
    QString m_pattern;
    QString m_dateTimeFormat;
    QChar m_decimal = QLatin1Char(',');
    QChar m_group = QChar(0xA0);
};
