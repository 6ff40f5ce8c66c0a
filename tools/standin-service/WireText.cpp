/*
 * Turns prices, ratios, dates and times into wire text and reads request days, clocks and integers
 * back. All functions are stateless and can be called in any order. Calendar work goes through a
 * plain day number: dayFromCivil and civilFromDay are inverses, and the week, month and date texts
 * build on them. Parsers return nullopt on malformed input instead of a partial value.
 */
#include "WireText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace WireText {

std::string hundredths(std::int64_t value)
{
    // The sign is kept apart because -5 / 100 is 0 and would lose it; -5 gives "-0,05". Negating
    // in unsigned arithmetic keeps the lowest int64 value from overflowing.
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
    const unsigned fraction = magnitude % 100;
    // The tens digit is written even when zero, the last digit only when not: 12305 gives
    // "123,05", 12350 gives "123,5".
    if (fraction != 0) {
        text += ',';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

// Rounds halves away from zero; a value that rounds to zero, such as -0.001, prints "0" without a
// sign.
std::string twoDecimals(double value)
{
    return hundredths(std::llround(value * 100.0));
}

// Howard Hinnant's civil-date algorithms.
int dayFromCivil(int year, unsigned month, unsigned day)
{
    // Years are counted from March, so the leap day falls at the end and January and February
    // belong to the year before.
    year -= month <= 2;
    // Integer division truncates toward zero, so negative years are shifted first to get the
    // floor; yoe then stays in 0..399.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(year - era * 400);
    const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int>(doe) - 719468;
}

void civilFromDay(int day, int &year, unsigned &month, unsigned &dayOfMonth)
{
    day += 719468;
    const int era = (day >= 0 ? day : day - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(day - era * 146097);
    // Takes out the leap days before dividing by 365; the last term keeps day 146096, the end of
    // the 400-year era, in year 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    dayOfMonth = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe) + era * 400 + (month <= 2);
}

int weekday(int day)
{
    // Day 0 was a Thursday, hence 4; adding 11 instead keeps the sum positive for days before
    // 1970, where % gives down to -6.
    return (day % 7 + 11) % 7;
}

int isoWeekKey(int day)
{
    const int isoWeekday = (weekday(day) + 6) % 7; // 0 Monday
    // An ISO week belongs to the year of its Thursday: Saturday 2011-01-01 maps to 2010-12-30, so
    // the key is 201052.
    const int thursday = day - isoWeekday + 3;
    int year;
    unsigned month, dom;
    civilFromDay(thursday, year, month, dom);
    const int week = (thursday - dayFromCivil(year, 1, 1)) / 7 + 1;
    return year * 100 + week;
}

int monthKey(int day)
{
    int year;
    unsigned month, dom;
    civilFromDay(day, year, month, dom);
    return year * 100 + static_cast<int>(month);
}

std::string dateText(int day)
{
    int year;
    unsigned month, dom;
    civilFromDay(day, year, month, dom);
    // Room for the widest values the types allow, so no date is ever cut short.
    char buffer[sizeof "-2147483648.4294967295.4294967295"];
    std::snprintf(buffer, sizeof buffer, "%04d.%02u.%02u", year, month, dom);
    return buffer;
}

std::string timeText(int seconds)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buffer;
}

std::string dateTimeText(int day, int seconds)
{
    return dateText(day) + ' ' + timeText(seconds);
}

std::optional<std::int64_t> parseInteger(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12a", " 12" and out-of-range numbers fail; a leading
    // minus is accepted.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<int> parseRequestDay(std::string_view text)
{
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = parseInteger(text.substr(0, 4));
    const auto month = parseInteger(text.substr(5, 2));
    const auto day = parseInteger(text.substr(8, 2));
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    return dayFromCivil(static_cast<int>(*year), static_cast<unsigned>(*month), static_cast<unsigned>(*day));
}

std::optional<int> parseClock(std::string_view text)
{
    const std::vector<std::string> parts = split(text, ':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int seconds = 0;
    const int limits[] = {23, 59, 59};
    for (std::size_t i = 0; i < 3; ++i) {
        // Missing seconds count as 0, so "10:00" becomes (10 * 60 + 0) * 60 + 0 = 36000; an empty
        // part, as in "10:", fails.
        const auto value = i < parts.size() ? parseInteger(parts[i]) : std::optional<std::int64_t>(0);
        if (!value || *value < 0 || *value > limits[i])
            return std::nullopt;
        seconds = seconds * 60 + static_cast<int>(*value);
    }
    return seconds;
}

// Keeps empty parts: an empty text gives one empty part, and a trailing separator adds one at the
// end.
std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

std::string join(const std::vector<std::string> &parts, char separator)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += separator;
        text += parts[i];
    }
    return text;
}

} // namespace WireText
