#include "charts/WindowExtreme.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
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

} // namespace
