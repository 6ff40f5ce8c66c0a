/*
 * Pins two roundings that part ways on ties: roundHalfEven takes -2.5 to -2, mulDiv takes it to
 * -3.
 */
#include "platform/Rounding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Rounding, HalfGoesToEven)
{
    // The last value is 2^52 + 1, where adding 0.5 and truncating would already give a number one
    // too high.
    const std::pair<double, qint64> cases[] = {
        {0.5, 0},       {1.5, 2},   {2.5, 2},   {3.5, 4},
        {-0.5, 0},      {-1.5, -2}, {-2.5, -2}, {2.4999999, 2},
        {2.5000001, 3}, {-2.6, -3}, {7, 7},     {4503599627370497.0, 4503599627370497},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(roundHalfEven(value), expected) << value;
    EXPECT_EQ(roundHalfEven(std::nan("")), 0);
    EXPECT_EQ(roundHalfEven(1e30), std::numeric_limits<qint64>::max());
    EXPECT_EQ(roundHalfEven(-1e30), std::numeric_limits<qint64>::min());
}

TEST(Rounding, MulDivRoundsHalfAwayFromZero)
{
    EXPECT_EQ(mulDiv(1, 1, 2), 1);
    EXPECT_EQ(mulDiv(-1, 1, 2), -1);
    EXPECT_EQ(mulDiv(3, 1, 2), 2);
    EXPECT_EQ(mulDiv(5, 96, 72), 7);                   // 6.67
    EXPECT_EQ(mulDiv(10, 1, -4), -3);                  // -2.5
    EXPECT_EQ(mulDiv(100000, 100000, 100000), 100000); // no 32-bit overflow in between
    // A zero divisor and a result beyond int both give -1, which mulDiv(-1, 1, 2) also returns as
    // a true result.
    EXPECT_EQ(mulDiv(1, 1, 0), -1);
    EXPECT_EQ(mulDiv(std::numeric_limits<int>::max(), 2, 1), -1);
}

} // namespace
