/*
 * Turns an axis value into label text by one of two routes: as a day number when a date-time
 * format is set, otherwise through a number pattern. The pattern is split into prefix, suffix and
 * digit counts; the absolute value is then rounded, trimmed, padded and grouped, and the sign is
 * added last. Values that cannot be shown give an empty string.
 */
#include "chartengine/AxisLabelFormat.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>

void AxisLabelFormat::setValuesFormat(const QString &pattern)
{
    m_pattern = pattern;
}

void AxisLabelFormat::setSeparators(QChar decimal, QChar group)
{
    m_decimal = decimal;
    m_group = group;
}

QString AxisLabelFormat::format(double value) const
{
    if (isDateTime())
        return formatDayNumber(m_dateTimeFormat, value);
    return formatNumber(m_pattern, value, m_decimal, m_group);
}

namespace {

struct NumberPattern
{
    QString prefix, suffix;
    int minInt = 1;
    int minFrac = 0, maxFrac = 0;
    bool grouped = false;
};

// "#,##0.0#%" gives minInt 1, minFrac 1, maxFrac 2, grouping and the suffix "%". Zeros are counted
// wherever they stand in their part.
NumberPattern parsePattern(const QString &pattern)
{
    NumberPattern p;
    int first = -1, last = -1;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') ||
            c == QLatin1Char('.')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Without placeholders the whole pattern follows a rounded whole number: 5.4 with " kg" gives
    // "5 kg".
    if (first < 0) {
        p.suffix = pattern;
        return p;
    }
    p.prefix = pattern.left(first);
    p.suffix = pattern.mid(last + 1);
    const QString body = pattern.mid(first, last - first + 1);
    const int dot = body.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? body : body.left(dot);
    const QString fracPart = dot < 0 ? QString() : body.mid(dot + 1);
    p.grouped = intPart.contains(QLatin1Char(','));
    p.minInt = int(intPart.count(QLatin1Char('0')));
    p.minFrac = int(fracPart.count(QLatin1Char('0')));
    p.maxFrac = p.minFrac + int(fracPart.count(QLatin1Char('#')));
    return p;
}

QString groupDigits(const QString &digits, QChar group)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (int i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 is split
        // before the 2 and before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += group;
        out += digits.at(i);
    }
    return out;
}

} // namespace

QString AxisLabelFormat::formatNumber(const QString &pattern, double value, QChar decimal, QChar group)
{
    if (!std::isfinite(value))
        return QString();
    if (pattern.isEmpty()) {
        QString s = QString::number(value, 'g', 15);
        s.replace(QLatin1Char('.'), decimal);
        return s;
    }
    const NumberPattern p = parsePattern(pattern);
    // Rounding happens here, at the most decimals allowed, so the trimming below only removes
    // zeros. QString::number writes a "." in every locale, which the split relies on.
    QString text = QString::number(std::fabs(value), 'f', p.maxFrac);
    QString intDigits = text.section(QLatin1Char('.'), 0, 0);
    QString frac = text.section(QLatin1Char('.'), 1);
    while (frac.size() > p.minFrac && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    // "#.##" shows 0.5 without its leading zero; a plain 0 would then be empty and is put back
    // below.
    if (intDigits == QLatin1String("0") && p.minInt == 0)
        intDigits.clear();
    while (intDigits.size() < p.minInt)
        intDigits.prepend(QLatin1Char('0'));
    if (p.grouped)
        intDigits = groupDigits(intDigits, group);
    QString out = intDigits;
    if (!frac.isEmpty())
        out += decimal + frac;
    if (out.isEmpty())
        out = QStringLiteral("0");
    // The sign depends on the digits shown, so -0.004 in "0.00" gives "0.00". It stands before the
    // prefix: -5 in "$0.00" gives "-$5.00".
    const bool negative = value < 0 && std::any_of(out.cbegin(), out.cend(), [](QChar c) {
                              return c >= QLatin1Char('1') && c <= QLatin1Char('9');
                          });
    return (negative ? QStringLiteral("-") : QString()) + p.prefix + out + p.suffix;
}

QString AxisLabelFormat::formatDayNumber(const QString &format, double dayNumber)
{
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    // Beyond this the milliseconds no longer fit the count a date-time is moved by.
    constexpr double MaxDays = 1e11;
    // Negated so that NaN, which fails every comparison, is turned away too.
    if (!(std::fabs(dayNumber) <= MaxDays))
        return QString();
    // Rounding keeps a time such as 1/24 from landing a millisecond short. 1.5 becomes 129600000
    // ms, noon on 31 December 1899.
    const qint64 ms = qint64(std::llround(dayNumber * 86400000.0));
    return QLocale::c().toString(epoch.addMSecs(ms), format);
}
