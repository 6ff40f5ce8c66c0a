#pragma once

#include <cstddef>
#include <vector>

// The lowest and highest value of each block of 32 values of one array, and of each run of 8 such blocks, so
// the extremes of a long run are read from a few summaries instead of from every value: a repaint or a
// scroll over a million points reads about as much as one over a few thousand. A run's ends read the small
// blocks' summaries there, and their values only where those may change the result. Summaries are made when
// first asked for, for the whole blocks the array holds; its owner says from where its values changed. Each
// summary is kept as its own array of lows, highs and high indices, and only the sides asked for are read: a
// candle's highs need only their highs, so a column reads a third of the summary memory.
class BlockExtremes
{
public:
    static constexpr int Small = 32;
    static constexpr int Block = 256;

    // Sides of the extremes: what a BlockExtremes keeps and what a question asks for.
    enum Side
    {
        Low = 1,
        High = 2,
        HighIndex = 4,
        All = Low | High | HighIndex
    };

    struct Range
    {
        double low;    // +infinity when there is no value
        double high;   // -infinity when there is no value
        int highIndex; // the first index holding high; -1 when there is no value above -infinity
    };

    explicit BlockExtremes(int kept = All) : m_kept(kept) {}

    // The values from count on changed or went.
    void truncate(int count);
    // Extremes of values[first, end) of an array of size values; NaN (an empty point) is skipped. The
    // same as one pass in index order keeping a value only when it is strictly lower or higher. Only the
    // sides both wanted and kept are to be used.
    Range of(const double *values, int size, int first, int end, int wanted = All);

private:
    static constexpr int SmallPerBlock = Block / Small;

    // The summaries of one block size, side by side.
    struct Summaries
    {
        std::vector<double> low, high;
        std::vector<int> highIndex;
        int count = 0;

        void truncate(int kept);
        void reserve(std::size_t blocks, int sides);
        void append(const Range &range, int sides);
    };

    static void scan(const double *values, int first, int end, Range &range);
    static void merge(const Summaries &blocks, int first, int end, int wanted, Range &range);
    // Summaries of the first smallEnd small blocks and of the long blocks they fill.
    void summarize(const double *values, int smallEnd);
    // Whether values of the small block may change the extremes of a run they come before or after.
    bool mayLead(int small, int wanted, const Range &rest) const;
    bool mayTrail(int small, int wanted, const Range &before) const;
    static Range joined(const Range &before, const Range &after);
    void prefetchNext(const double *values, int size, int first, int end, int wanted) const;

    int m_kept;
    Summaries m_small, m_blocks;
};
