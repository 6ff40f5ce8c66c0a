#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The program's fixed number and date text: decimal comma, dates "yyyy.MM.dd", times "h:mm:ss", whatever the
// process or system locale says. Only the thousands separator of grouped numbers follows the user's locale.
namespace HunFormat {

// The general format: the shortest text of up to 15 significant digits, trailing zeros dropped
// (1.5 -> "1,5", 100 -> "100"); scientific ("1,5E20", "1E-6") beyond 15 integer digits or below 0.00001.
// Every finite value reads back through tryStrToFloat: the very largest are written as 1,79769313486231E308.
QString floatToStr(double value);

// Reads an optional sign, digits with at most one decimal comma and an optional exponent ("1,5", "-2",
// "1,5E-3"); blanks around the number are allowed. A decimal point, a thousands separator or anything else
// makes the text unreadable.
bool tryStrToFloat(QStringView text, double &value);
double strToFloat(QStringView text, bool *ok = nullptr);
// The same reading of UTF-8 text as it was received: the usual plain numbers ("-12", "1234,56") straight
// from the bytes, anything else as tryStrToFloat reads the decoded text.
bool tryUtf8ToFloat(QByteArrayView text, double &value);

// A whole number that fits into 32 bits: decimal with an optional sign, or hexadecimal after "$", "0x" or
// "0X" (up to eight hex digits, taken as the 32-bit pattern, so "$FFFFFFFF" is -1). Blanks around it allowed.
bool tryStrToInt(QStringView text, int &value);
int strToInt(QStringView text, bool *ok = nullptr);

// Picture formats: '0' a digit always shown, '#' a digit shown when significant, '.' the decimal comma,
// ',' anywhere before it groups thousands; text in quotes and other characters are copied as they stand.
// Up to three sections "positive;negative;zero". Rounds half away from zero: formatFloat("0.00", 1.234) ->
// "1,23", formatFloat("#,##0.##", 1234.5) -> "1 234,5" (with the locale's separator).
QString formatFloat(QStringView format, double value);

// The separator between thousands in grouped numbers: the user's locale's, unless that is the decimal
// comma itself, in which case the Hungarian one.
QString thousandSeparator();

// Day numbers (days since 1899-12-30) as text.
QString dateToStr(double day);     // "2011.01.03"
QString timeToStr(double day);     // "9:05:07"
QString dateTimeToStr(double day); // "2011.01.03 9:05:07"; the date alone at exact midnight

} // namespace HunFormat
