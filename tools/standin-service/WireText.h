#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The texts of the provider's wire format: decimal comma, "yyyy.MM.dd" dates, "h:mm:ss" times.
// Days are counted from 1970-01-01; times are seconds of the day.
namespace WireText {

// A price held in hundredths: "123,45", "123,5", "123" (trailing zeros dropped).
std::string hundredths(std::int64_t value);
// A ratio with two decimals at most, decimal comma: 1.256 -> "1,26".
std::string twoDecimals(double value);

int dayFromCivil(int year, unsigned month, unsigned day);
void civilFromDay(int day, int &year, unsigned &month, unsigned &dayOfMonth);
int weekday(int day);    // 0 Sunday .. 6 Saturday
int isoWeekKey(int day); // ISO year * 100 + ISO week
int monthKey(int day);   // year * 100 + month

std::string dateText(int day);                  // 2011.01.03
std::string timeText(int seconds);              // 9:05:07
std::string dateTimeText(int day, int seconds); // 2011.01.03 9:05:07

// "2011-01-03" or "2011-01-03 23:59:59"; the time part is ignored.
std::optional<int> parseRequestDay(std::string_view text);
// "10:00" or "10:00:00" as seconds of the day.
std::optional<int> parseClock(std::string_view text);
std::optional<std::int64_t> parseInteger(std::string_view text);

std::vector<std::string> split(std::string_view text, char separator);
std::string join(const std::vector<std::string> &parts, char separator);

} // namespace WireText
