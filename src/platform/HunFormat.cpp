/*
 * Converts doubles, ints and day numbers to text and back, taking only the thousands separator
 * from the locale. Writing a float goes through significantDigits, where std::to_chars makes the
 * decimal digits: floatToStr lays out up to 15 of them, and formatFloat has 17 of them rounded to
 * the places its picture section asks for. Reading cuts the text into views with splitNumber, then
 * tries an exact scaling in one step and falls back to std::from_chars. The try functions leave
 * their output argument alone when they return false, and the plain wrappers then return 0.
 */
#include "platform/HunFormat.h"

#include "platform/DayNumber.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

namespace HunFormat {

namespace {

const QChar DecimalComma = u',';

// QChar::isDigit also accepts digits of other scripts, whose code minus '0' is not their value, so
// just the ASCII ones pass.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int hexValue(QChar c)
{
    if (isAsciiDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The significant digits of a finite, non-zero magnitude and its decimal exponent: value = d.ddd x
// 10^exponent.
struct Digits
{
    std::string digits;
    int exponent = 0;
};

// Prints in scientific form and cuts the text up: 1234.5 with count 5 gives "1.2345e+03", so
// digits "12345" and exponent 3. The magnitude must not be negative, since the first character is
// taken as a digit. to_chars has already rounded, so a carry shows in the exponent: 9.99 with
// count 2 gives "10" and 1.
Digits significantDigits(double magnitude, int count)
{
    char buf[64];
    const auto result =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, count - 1);
    const std::string_view text(buf, result.ptr - buf);
    const auto e = text.find('e');
    Digits d;
    d.digits = std::string(1, text[0]);
    if (e > 1)
        d.digits.append(text.substr(2, e - 2));
    std::string_view exp = text.substr(e + 1);
    if (!exp.empty() && exp[0] == '+')
        exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), d.exponent);
    return d;
}

QString latin(const std::string &s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// |value| rounded half away from zero to `decimals` places, as integer digits (no leading zeros, "" for 0)
// and exactly `decimals` fraction digits. Rounds on the 17-digit text of the double, so that 0.125 becomes
// 0.13 and 2.675 (really 2.67499999...) becomes 2.67.
struct Rounded
{
    std::string integer;
    std::string fraction;
};

// Works on the digit text: keep is how many leading digits survive, and the digit after them
// decides the rounding. For 1234.567 with 2 decimals pointPos is 4 and keep is 6, so "123456" is
// kept, the next digit 7 raises it to "123457", and the parts are "1234" and "57".
Rounded roundToDecimals(double magnitude, int decimals)
{
    Rounded r;
    if (magnitude == 0.0 || !std::isfinite(magnitude)) {
        r.fraction.assign(decimals, '0');
        return r;
    }
    Digits d = significantDigits(magnitude, 17);
    int pointPos = d.exponent + 1; // digits before the decimal point
    const int keep = pointPos + decimals;
    std::string kept;
    if (keep >= int(d.digits.size())) {
        kept = d.digits + std::string(keep - d.digits.size(), '0');
    } else if (keep >= 0) {
        // keep can be 0: 0.005 at 2 decimals keeps no digit, but its leading 5 still rounds up and
        // the fraction becomes "01". With keep below 0 the number is under a tenth of the last
        // place, so it ends as zero.
        kept = d.digits.substr(0, keep);
        if (d.digits[keep] >= '5') {
            int i = keep - 1;
            for (; i >= 0 && kept[i] == '9'; --i)
                kept[i] = '0';
            if (i >= 0) {
                ++kept[i];
            } else {
                // The carry ran through nothing but nines, so the number gains a digit and the
                // point moves with it: 9.99 at 1 decimal goes from "99" to "00" to "100", split as
                // "10" and "0".
                kept.insert(kept.begin(), '1');
                ++pointPos;
            }
        }
    }
    // Everything rounded away: the result is zero.
    if (kept.empty() || kept.find_first_not_of('0') == std::string::npos) {
        r.fraction.assign(decimals, '0');
        return r;
    }
    if (pointPos > 0) {
        r.integer = kept.substr(0, pointPos);
        r.fraction = kept.substr(pointPos);
    } else {
        // A negative pointPos counts the zeros between the point and the first kept digit: 0.012
        // has -1, giving "012".
        r.fraction = std::string(-pointPos, '0') + kept;
    }
    const auto firstNonZero = r.integer.find_first_not_of('0');
    r.integer = firstNonZero == std::string::npos ? std::string() : r.integer.substr(firstNonZero);
    r.fraction.resize(decimals, '0');
    return r;
}

struct Picture
{
    QString prefix;
    QString suffix;
    bool hasDigits = false;
    bool grouped = false;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
};

Picture parsePicture(QStringView section)
{
    Picture p;
    bool afterPoint = false;
    QChar quote;
    QString pending; // literal text since the last placeholder
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                pending += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            if (!p.hasDigits)
                p.prefix = pending;
            pending.clear();
            p.hasDigits = true;
            if (afterPoint) {
                ++p.maxDecimals;
                // A '0' makes the places before it obligatory as well, so "0.#0" always shows two
                // decimals.
                if (c == u'0')
                    p.minDecimals = p.maxDecimals;
            } else if (c == u'0') {
                ++p.minInteger;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else if (c == u',' && !afterPoint) {
            p.grouped = true;
        } else {
            pending += c;
        }
    }
    if (p.hasDigits)
        p.suffix = pending;
    else
        p.prefix = pending;
    return p;
}

// Cuts at semicolons outside quotes, by the same quote rule as parsePicture. The last append runs
// even for an empty format, so there is at least one section, which formatFloat relies on. The
// views point into the format's text and must not outlive it.
QList<QStringView> splitSections(QStringView format)
{
    QList<QStringView> sections;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.append(format.mid(start, i - start));
            start = i + 1;
        }
    }
    sections.append(format.mid(start));
    return sections;
}

QString groupThousands(const std::string &digits)
{
    const QString separator = thousandSeparator();
    QString out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes where a multiple of three digits is left: in "1234567" before index 1,
        // with six left, and index 4, with three.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += QLatin1Char(digits[i]);
    }
    return out;
}

// A number's text taken apart: sign, the digits before and after the decimal comma, the exponent.
struct NumberText
{
    bool negative = false;
    QStringView integer;
    QStringView fraction;
    bool exponentNegative = false;
    QStringView exponent; // empty: no exponent
};

qsizetype skipDigits(QStringView text, qsizetype i)
{
    while (i < text.size() && isAsciiDigit(text[i]))
        ++i;
    return i;
}

// Succeeds only when the whole text is used up; that refuses "1.5" and "1 234", where scanning
// stops at the point or the blank. Digits on one side of the comma are enough, so "5," and ",5"
// pass, while a lone sign or comma does not. The parts are views into text.
bool splitNumber(QStringView text, NumberText &n)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        n.negative = text[i++] == u'-';
    qsizetype end = skipDigits(text, i);
    n.integer = text.sliced(i, end - i);
    i = end;
    if (i < text.size() && text[i] == DecimalComma) {
        end = skipDigits(text, ++i);
        n.fraction = text.sliced(i, end - i);
        i = end;
    }
    if (n.integer.isEmpty() && n.fraction.isEmpty())
        return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            n.exponentNegative = text[i++] == u'-';
        end = skipDigits(text, i);
        n.exponent = text.sliced(i, end - i);
        i = end;
        if (n.exponent.isEmpty())
            return false;
    }
    return i == text.size();
}

// Most prices and volumes have few digits: an integer of at most 2^53 scaled by a power of ten up to 1e22 is
// one exact multiplication or division, so IEEE rounding gives the same double as the library's reader.
bool exactValue(const NumberText &n, double &value)
{
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int maxPower = int(std::size(powers)) - 1;
    // At most 19 digits keep the mantissa below 10^19, which quint64 can hold, so the 2^53 test
    // below sees the true value. Leading zeros count too and merely send the number on to
    // libraryValue.
    if (n.integer.size() + n.fraction.size() > 19 || n.exponent.size() > 2)
        return false;
    quint64 mantissa = 0;
    for (const QChar c : n.integer)
        mantissa = mantissa * 10 + (c.unicode() - u'0');
    for (const QChar c : n.fraction)
        mantissa = mantissa * 10 + (c.unicode() - u'0');
    if (mantissa > (quint64(1) << 53))
        return false;
    int exponent = 0;
    for (const QChar c : n.exponent)
        exponent = exponent * 10 + (c.unicode() - u'0');
    // The fraction digits were read as part of the integer, so each one lowers the power by one:
    // "1,5E3" is mantissa 15 with scale 3 - 1 = 2, thus 1500.
    const int scale = (n.exponentNegative ? -exponent : exponent) - int(n.fraction.size());
    if (scale < -maxPower || scale > maxPower)
        return false;
    const double m = double(mantissa);
    // Negative powers of ten are not exact doubles, so a negative scale divides by the positive
    // power instead.
    const double magnitude = scale < 0 ? m / powers[-scale] : m * powers[scale];
    value = n.negative ? -magnitude : magnitude;
    return true;
}

// Every other number goes through the standard library's correctly rounded reader.
bool libraryValue(const NumberText &n, double &value)
{
    std::string ascii;
    ascii.reserve(size_t(n.integer.size() + n.fraction.size() + n.exponent.size() + 4));
    const auto add = [&ascii](QStringView digits) {
        for (const QChar c : digits)
            ascii += char(c.unicode());
    };
    if (n.negative)
        ascii += '-';
    add(n.integer);
    if (!n.fraction.isEmpty()) {
        ascii += '.';
        add(n.fraction);
    }
    if (!n.exponent.isEmpty()) {
        ascii += n.exponentNegative ? "e-" : "e";
        add(n.exponent);
    }
    double parsed = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
    // A number too large for a double, such as 1E999, ends here as unreadable, and value stays as
    // it was.
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size())
        return false;
    value = parsed;
    return true;
}

} // namespace

QString floatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Catches -0.0 as well, which is written without a sign. It must come first, because trimming
    // trailing zeros below would leave a zero with no digits.
    if (value == 0.0)
        return QStringLiteral("0");
    // Rounded up to 15 digits the largest doubles would not read back ("1,79769313486232E308" overflows):
    // they are written rounded down.
    constexpr double LargestWritten = 1.79769313486231e308;
    Digits d = significantDigits(std::min(std::fabs(value), LargestWritten), 15);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    QString out = value < 0 ? QStringLiteral("-") : QString();
    const int count = int(d.digits.size());
    // Exponent 14 is the last with 15 integer digits, so 1e15 is already written "1E15"; 0.00001
    // has exponent -5 and is still written out in full.
    if (d.exponent >= 15 || d.exponent < -5) {
        out += QLatin1Char(d.digits[0]);
        if (count > 1)
            out += DecimalComma + latin(d.digits.substr(1));
        out += u'E' + QString::number(d.exponent);
    } else if (d.exponent >= 0) {
        const int integerDigits = d.exponent + 1;
        if (count <= integerDigits) {
            // Trimmed zeros that belong before the point come back: 1500 is "15" with exponent 3,
            // so two are added.
            out += latin(d.digits) + QString(integerDigits - count, u'0');
        } else {
            out += latin(d.digits.substr(0, integerDigits)) + DecimalComma +
                   latin(d.digits.substr(integerDigits));
        }
    } else {
        out += u'0' + QString(DecimalComma) + QString(-d.exponent - 1, u'0') + latin(d.digits);
    }
    return out;
}

bool tryStrToFloat(QStringView text, double &value)
{
    if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
        text = text.trimmed();
    NumberText number;
    if (!splitNumber(text, number))
        return false;
    return exactValue(number, value) || libraryValue(number, value);
}

double strToFloat(QStringView text, bool *ok)
{
    double value = 0;
    const bool read = tryStrToFloat(text, value);
    if (ok)
        *ok = read;
    return read ? value : 0.0;
}

bool tryUtf8ToFloat(QByteArrayView text, double &value)
{
    // Up to 15 digits with no exponent: the same exact scaling as exactValue, without decoding.
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char *p = text.data();
    const char *const end = p + text.size();
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    quint64 mantissa = 0;
    int digits = 0;
    int decimals = 0;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // The mantissa may wrap on a long run of digits, which does not matter: with more than 15
    // digits it is dropped and tryStrToFloat reads the text again.
    for (; p < end && isDigit(*p); ++p, ++digits)
        mantissa = mantissa * 10 + quint64(*p - '0');
    if (p < end && *p == ',') {
        for (++p; p < end && isDigit(*p); ++p, ++digits, ++decimals)
            mantissa = mantissa * 10 + quint64(*p - '0');
    }
    if (p != end || digits == 0 || digits > 15)
        return tryStrToFloat(QString::fromUtf8(text), value);
    // decimals cannot exceed digits, so it is at most 15, the last index of powers. The mantissa,
    // below 10^15, and the power are both exact, so this single division gives the correctly
    // rounded result.
    const double magnitude = double(mantissa) / powers[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

bool tryStrToInt(QStringView text, int &value)
{
    // Up to nine plain digits, the usual case, cannot overflow and need none of the checks below.
    if (!text.isEmpty() && text.size() <= 9) {
        int plain = 0;
        qsizetype i = 0;
        for (; i < text.size() && isAsciiDigit(text[i]); ++i)
            plain = plain * 10 + (text[i].unicode() - u'0');
        if (i == text.size()) {
            value = plain;
            return true;
        }
    }
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        text = text.mid(1);
    }
    if (text.startsWith(u'$') || (text.size() >= 3 && (text.startsWith(u"0x") || text.startsWith(u"0X")))) {
        const QStringView hex = text.mid(text.startsWith(u'$') ? 1 : 2);
        if (hex.isEmpty() || hex.size() > 8)
            return false;
        quint32 bits = 0;
        for (const QChar c : hex) {
            const int v = hexValue(c);
            if (v < 0)
                return false;
            bits = bits * 16 + quint32(v);
        }
        // Negated as unsigned, where wrapping is defined: "-$1" becomes the pattern FFFFFFFF,
        // which is -1.
        value = int(negative ? 0u - bits : bits);
        return true;
    }
    // Ten digits are enough for any 32-bit value and keep the sum far inside qint64. Leading zeros
    // count, so an eleven-digit text is refused whatever its value.
    if (text.isEmpty() || text.size() > 10)
        return false;
    qint64 magnitude = 0;
    for (const QChar c : text) {
        if (!isAsciiDigit(c))
            return false;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
    }
    const qint64 signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int>::max() || signedValue < std::numeric_limits<int>::min())
        return false;
    value = int(signedValue);
    return true;
}

int strToInt(QStringView text, bool *ok)
{
    int value = 0;
    const bool read = tryStrToInt(text, value);
    if (ok)
        *ok = read;
    return read ? value : 0;
}

QString formatFloat(QStringView format, double value)
{
    const QList<QStringView> sections = splitSections(format);
    QStringView section = sections[0];
    bool writeSign = value < 0;
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty()) {
        section = sections[1];
        // The negative section shows the sign through its own text: -5 in "0;(0)" gives "(5)".
        writeSign = false;
    } else if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    const Picture p = parsePicture(section);
    // A section of literal text alone, such as a dash for zero, is the whole answer, with no
    // digits or sign.
    if (!p.hasDigits)
        return p.prefix;
    const Rounded r = roundToDecimals(std::fabs(value), p.maxDecimals);
    std::string integer = r.integer;
    // Padding comes before grouping, so 5 in "0,000" becomes "0005" and then 0, separator, 005.
    if (int(integer.size()) < p.minInteger)
        integer.insert(0, p.minInteger - integer.size(), '0');
    std::string fraction = r.fraction;
    // Drops zeros in places that only '#' asked for: 1234.5 in "#,##0.##" has fraction "50", shown
    // as "5".
    while (int(fraction.size()) > p.minDecimals && fraction.back() == '0')
        fraction.pop_back();
    // Tested after rounding, so -0.001 in "0.00" gives "0,00" without a minus.
    const bool isZero = r.integer.empty() && r.fraction.find_first_not_of('0') == std::string::npos;
    QString out = writeSign && !isZero ? QStringLiteral("-") : QString();
    out += p.prefix;
    out += p.grouped ? groupThousands(integer) : latin(integer);
    if (!fraction.empty())
        out += DecimalComma + latin(fraction);
    out += p.suffix;
    return out;
}

QString thousandSeparator()
{
    const QString separator = QLocale::system().groupSeparator();
    if (separator.isEmpty() || separator == QString(DecimalComma))
        return QLocale(QLocale::Hungarian, QLocale::Hungary).groupSeparator();
    return separator;
}

QString dateToStr(double day)
{
    return DayNumber::toDate(day).toString(u"yyyy.MM.dd");
}

QString timeToStr(double day)
{
    const int seconds = DayNumber::msecsOfDay(day) / 1000;
    return QString::asprintf("%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

QString dateTimeToStr(double day)
{
    // Half a second past midnight is not midnight here, so the date is still followed by
    // "0:00:00".
    if (DayNumber::msecsOfDay(day) == 0)
        return dateToStr(day);
    return dateToStr(day) + u' ' + timeToStr(day);
}

} // namespace HunFormat
