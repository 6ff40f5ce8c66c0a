#include "charts/WindowExtreme.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

// Every window of every length, starting from any position, over a walk with repeated values and a block
// edge at every length: the highest and the lowest value, as a look at each value of the window gives them.
TEST(WindowExtreme, EveryWindowGivesItsHighestAndLowestValue)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> step(-3, 3);
    std::vector<double> values(300);
    double price = 50;
    for (double &v : values) {
        price += step(random);
        v = price;
    }
    const auto value = [&values](int k) { return values[size_t(k)]; };
    for (const int length : {1, 2, 3, 7, 14, 64, 300}) {
        for (const int start : {length - 1, length, length + 5}) {
            WindowExtreme highest(value, length, std::greater<double>());
            WindowExtreme lowest(value, length, std::less<double>());
            for (int last = start; last < int(values.size()); ++last) {
                const auto from = values.begin() + (last - length + 1), to = values.begin() + last + 1;
                ASSERT_EQ(highest.at(last), *std::max_element(from, to)) << length << " " << last;
                ASSERT_EQ(lowest.at(last), *std::min_element(from, to)) << length << " " << last;
            }
        }
    }
}

// Extremes at the ends of the blocks, repeated, and infinite: values that compare are taken as they compare,
// whatever their size. A NaN compares with nothing and is no price: no window holds one.
TEST(WindowExtreme, ExtremesAtTheBlockEndsAndInfiniteOnes)
{
    constexpr double Inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char *name;
        std::vector<double> values;
        int length;
        std::vector<double> highest; // of the windows ending at length - 1, length, ...
        std::vector<double> lowest;
    } cases[] = {
        {"falling", {5, 4, 3, 2, 1}, 2, {5, 4, 3, 2}, {4, 3, 2, 1}},
        {"rising", {1, 2, 3, 4, 5, 6}, 3, {3, 4, 5, 6}, {1, 2, 3, 4}},
        {"all equal", {7, 7, 7, 7}, 2, {7, 7, 7}, {7, 7, 7}},
        {"infinities", {1, Inf, 2, -Inf, 3, 4}, 2, {Inf, Inf, 2, 3, 4}, {1, 2, -Inf, -Inf, 3}},
        {"one window", {3, -Inf, Inf, 9}, 4, {Inf}, {-Inf}},
        {"each its own window", {11, -Inf, 9}, 1, {11, -Inf, 9}, {11, -Inf, 9}},
    };
    for (const auto &c : cases) {
        const auto value = [&c](int k) { return c.values[size_t(k)]; };
        WindowExtreme highest(value, c.length, std::greater<double>());
        WindowExtreme lowest(value, c.length, std::less<double>());
        std::vector<double> highs, lows;
        for (int last = c.length - 1; last < int(c.values.size()); ++last) {
            highs.push_back(highest.at(last));
            lows.push_back(lowest.at(last));
        }
        EXPECT_EQ(highs, c.highest) << c.name;
        EXPECT_EQ(lows, c.lowest) << c.name;
    }
}

} // namespace
