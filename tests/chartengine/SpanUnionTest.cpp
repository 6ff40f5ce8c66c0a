#include "chartengine/SpanUnion.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

constexpr int Side = 120;

// How many of the rectangles cover each pixel of a Side x Side field.
std::vector<int> coverage(const std::vector<QRect> &rects)
{
    std::vector<int> times(Side * Side, 0);
    for (const QRect &r : rects) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x)
                ++times[size_t(y * Side + x)];
        }
    }
    return times;
}

long rows(const std::vector<QRect> &rects)
{
    long n = 0;
    for (const QRect &r : rects)
        n += r.height();
    return n;
}

// Spans of a wandering line a column each, joined to the column before, as a merged series paints them.
std::vector<QRect> wanderingSpans(std::mt19937 &random, int width, int spread)
{
    std::vector<QRect> spans;
    std::uniform_int_distribution<int> step(-spread, spread);
    int last = Side / 2;
    for (int column = 0; column + width <= Side; ++column) {
        const int a = std::clamp(last + step(random), 0, Side - 1),
                  b = std::clamp(a + step(random), 0, Side - 1);
        const int top = std::min({a, b, last}), bottom = std::max({a, b, last});
        spans.push_back(QRect(column, top, width, bottom - top + 1));
        last = b;
    }
    return spans;
}

// Tall spans of a history merged into few columns: each column reaches far up and down around a level that
// drifts slowly.
std::vector<QRect> tallSpans(std::mt19937 &random)
{
    std::vector<QRect> spans;
    std::uniform_int_distribution<int> drift(-2, 2), reach(15, 35);
    int level = Side / 2;
    for (int column = 0; column < Side; ++column) {
        level = std::clamp(level + drift(random), 40, Side - 40);
        const int top = level - reach(random), bottom = level + reach(random);
        spans.push_back(QRect(column, top, 1, bottom - top + 1));
    }
    return spans;
}

} // namespace

// Whatever the rectangles, their union covers each of their pixels once; the tall spans of a long history
// take far fewer rows.
TEST(SpanUnion, CoversTheSamePixelsOnce)
{
    std::mt19937 random(7);
    SpanUnion joiner;
    for (int round = 0; round < 200; ++round) {
        std::vector<QRect> rects;
        const int kind = round % 5;
        if (kind == 0) {
            rects = tallSpans(random);
        } else if (kind < 4) {
            // Joined spans one, two and three pixels wide.
            rects = wanderingSpans(random, kind, 12);
        } else {
            // Anything: apart, overlapping, out of column order, some with gaps between them in one column.
            std::uniform_int_distribution<int> at(0, Side - 20), size(1, 19);
            for (int i = 0; i < 60; ++i)
                rects.push_back(QRect(at(random), at(random), size(random) / 4 + 1, size(random)));
        }
        const std::vector<QRect> joined = joiner.of(rects.data(), qsizetype(rects.size()));
        const std::vector<int> before = coverage(rects), after = coverage(joined);
        for (size_t i = 0; i < before.size(); ++i) {
            ASSERT_EQ(after[i], before[i] > 0 ? 1 : 0)
                << "round " << round << ", pixel " << i % Side << "," << i / Side;
        }
        if (kind == 0) {
            EXPECT_LT(rows(joined) * 2, rows(rects)) << "round " << round;
        }
    }
}
