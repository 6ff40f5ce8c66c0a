/*
 * Rounds a double, or an integer scaled by a fraction, to a whole number, and deals with results
 * outside the target range before converting.
 */
#include "platform/Rounding.h"

#include <cmath>
#include <limits>

qint64 roundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9223372036854775807.0; // 2^63, the first double above qint64's range
    // Converting an out-of-range double to an integer is undefined, so the limits are tested
    // first.
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    const double whole = std::floor(value);
    const double diff = value - whole;
    double result = whole;
    // floor makes diff non-negative for negative values too: 2.5 stays 2, 3.5 gives 4, and -2.5
    // has whole -3, which is odd, so it gives -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(whole, 2.0) != 0.0))
        result = whole + 1.0;
    if (result >= limit)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(result);
}

int mulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const qint64 product = qint64(number) * qint64(numerator);
    qint64 quotient = product / denominator;
    const qint64 remainder = product % denominator;
    // 8 * 96 / 72 is 10 remainder 48, and 2 * 48 >= 72 makes it 11. The sign comes from the
    // operands because the quotient may be 0, as in -1 * 1 / 2.
    if (2 * (remainder < 0 ? -remainder : remainder) >=
        (denominator < 0 ? -qint64(denominator) : denominator))
        quotient += ((product < 0) != (denominator < 0)) ? -1 : 1;
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min())
        return -1;
    return int(quotient);
}
