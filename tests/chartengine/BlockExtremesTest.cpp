#include "chartengine/BlockExtremes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

// One pass in index order, as a series read its values before the block summaries.
BlockExtremes::Range plainScan(const std::vector<double> &values, int first, int end)
{
    BlockExtremes::Range r{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           -1};
    for (int i = first; i < end; ++i) {
        if (values[size_t(i)] < r.low)
            r.low = values[size_t(i)];
        if (values[size_t(i)] > r.high) {
            r.high = values[size_t(i)];
            r.highIndex = i;
        }
    }
    return r;
}

void expectSame(const BlockExtremes::Range &a, const BlockExtremes::Range &b, int first, int end)
{
    EXPECT_EQ(a.low, b.low) << first << ".." << end;
    EXPECT_EQ(std::signbit(a.low), std::signbit(b.low)) << first << ".." << end;
    EXPECT_EQ(a.high, b.high) << first << ".." << end;
    EXPECT_EQ(std::signbit(a.high), std::signbit(b.high)) << first << ".." << end;
    EXPECT_EQ(a.highIndex, b.highIndex) << first << ".." << end;
}

// Values with repeats, both zeros, empty points and infinities: every range gives what one pass gives, also
// after the array is cut short and refilled with other values, and grown.
TEST(BlockExtremes, EveryRangeMatchesOnePassOverTheValues)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pick(0, 19);
    const auto value = [&] {
        const int k = pick(rng);
        if (k == 0)
            return std::numeric_limits<double>::quiet_NaN();
        if (k == 1)
            return -0.0;
        if (k == 2)
            return 0.0;
        if (k == 3)
            return -std::numeric_limits<double>::infinity();
        return double(k % 7);
    };
    std::vector<double> values(1000);
    for (double &v : values)
        v = value();
    BlockExtremes blocks;
    std::uniform_int_distribution<int> index(0, 1000);
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 400; ++k) {
            int first = index(rng) % (int(values.size()) + 1);
            int end = index(rng) % (int(values.size()) + 1);
            if (first > end)
                std::swap(first, end);
            expectSame(blocks.of(values.data(), int(values.size()), first, end),
                       plainScan(values, first, end), first, end);
        }
        const int kept = 300 + round * 100;
        values.resize(size_t(kept));
        blocks.truncate(kept);
        values.resize(1000 + round * 100);
        for (size_t i = size_t(kept); i < values.size(); ++i)
            values[i] = value();
    }
    const auto whole = blocks.of(values.data(), int(values.size()), 0, int(values.size()));
    expectSame(whole, plainScan(values, 0, int(values.size())), 0, int(values.size()));
    const std::vector<double> empty(200, std::numeric_limits<double>::quiet_NaN());
    BlockExtremes none;
    EXPECT_EQ(none.of(empty.data(), 200, 0, 200).highIndex, -1);
    EXPECT_FALSE(none.of(empty.data(), 200, 0, 200).low <= none.of(empty.data(), 200, 0, 200).high);
}

// Runs that start and end on and off the small and the long blocks' edges, single values, none, and runs
// past the array's end, over a walk with empty points; then the same after the array is cut mid-block and
// refilled.
TEST(BlockExtremes, RunsAcrossBlockEdgesMatchOnePass)
{
    std::vector<double> values(3000);
    std::mt19937 rng(11);
    std::normal_distribution<double> step(0.0, 1.0);
    double price = 100.0;
    for (size_t i = 0; i < values.size(); ++i) {
        price += step(rng);
        values[i] = i % 97 == 5 ? std::numeric_limits<double>::quiet_NaN() : price;
    }
    const struct
    {
        int first, end;
    } runs[] = {{0, 0},      {700, 700},   {513, 514},  {0, 3000},    {0, 256},   {256, 512},
                {31, 33},    {32, 96},     {33, 95},    {255, 257},   {200, 600}, {1, 2999},
                {511, 1025}, {1000, 1100}, {300, 3000}, {2900, 3100}, {-10, 40},  {770, 2050}};
    // Summaries of both sides, and of one side each, as a candle's highs and lows keep them.
    BlockExtremes blocks, lows(BlockExtremes::Low), highs(BlockExtremes::High);
    const auto check = [&] {
        for (const auto &run : runs) {
            const int end = std::min(run.end, int(values.size()));
            const BlockExtremes::Range plain = plainScan(values, std::max(run.first, 0), end);
            const int size = int(values.size());
            expectSame(blocks.of(values.data(), size, run.first, run.end), plain, run.first, run.end);
            EXPECT_EQ(lows.of(values.data(), size, run.first, run.end, BlockExtremes::Low).low, plain.low)
                << run.first << ".." << run.end;
            EXPECT_EQ(highs.of(values.data(), size, run.first, run.end, BlockExtremes::High).high, plain.high)
                << run.first << ".." << run.end;
        }
    };
    check();
    values.resize(1300);
    for (BlockExtremes *b : {&blocks, &lows, &highs})
        b->truncate(1300);
    values.resize(3000, 50.0);
    check();
}

} // namespace
