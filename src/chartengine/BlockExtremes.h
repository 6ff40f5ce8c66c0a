#pragma once

#include <vector>

// The lowest and highest value of each block of 32 values of one array, and of each run of 8 such blocks, so
// the extremes of a long run are read from a few summaries instead of from every value: a repaint or a
// scroll over a million points reads about as much as one over a few thousand. A run's ends read the small
// blocks and values there, and the runs of next pixel columns meet in the same small block, so a column
// reads little memory of its own. Summaries are made when first asked for, for the whole blocks the array
// holds; its owner says from where its values changed.
class BlockExtremes
{
public:
    static constexpr int Small = 32;
    static constexpr int Block = 256;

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
    static constexpr int SmallPerBlock = Block / Small;

    static void scan(const double *values, int first, int end, Range &range);
    static void merge(const std::vector<Range> &blocks, int first, int end, Range &range);
    // Summaries of the first smallEnd small blocks and of the long blocks they fill.
    void summarize(const double *values, int smallEnd);
    static void prefetchNext(const double *values, int size, int first, int end);

    std::vector<Range> m_small, m_blocks;
};
