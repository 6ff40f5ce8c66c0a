#pragma once

#include <vector>

// The lowest and highest value of each block of 64 values of one array, so the extremes of a long run are
// read from a few block summaries instead of from every value: a repaint or a scroll over a million points
// reads about as much as one over a few thousand. Summaries are made when first asked for, for the whole
// blocks the array holds; its owner says from where its values changed.
class BlockExtremes
{
public:
    static constexpr int Block = 64;

    struct Range
    {
        double low;    // +infinity when there is no value
        double high;   // -infinity when there is no value
        int highIndex; // the first index holding high; -1 when there is no value above -infinity
    };

    // The values from count on changed or went.
    void truncate(int count);
    // Extremes of values[first, end) of an array of size values; NaN (an empty point) is skipped. The
    // same as one pass in index order keeping a value only when it is strictly lower or higher.
    Range of(const double *values, int size, int first, int end);

private:
    static void scan(const double *values, int first, int end, Range &range);
    static void prefetchNext(const double *values, int size, int first, int end);

    std::vector<Range> m_blocks;
};
