#include "chartengine/BlockExtremes.h"

#include <algorithm>
#include <limits>

void BlockExtremes::truncate(int count)
{
    m_blocks.resize(std::min(m_blocks.size(), size_t(std::max(count, 0) / Block)));
}

void BlockExtremes::scan(const double *values, int first, int end, Range &range)
{
    // Selects instead of branches: prices go up and down at random, which a branch would mispredict.
    for (int i = first; i < end; ++i) {
        const double v = values[i];
        range.low = v < range.low ? v : range.low;
        const bool higher = v > range.high;
        range.high = higher ? v : range.high;
        range.highIndex = higher ? i : range.highIndex;
    }
}

BlockExtremes::Range BlockExtremes::of(const double *values, int size, int first, int end)
{
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    Range range{Infinity, -Infinity, -1};
    first = std::max(first, 0);
    end = std::min(end, size);
    const int firstWhole = (first + Block - 1) / Block;
    const int endWhole = end / Block;
    if (endWhole - firstWhole < 2) {
        scan(values, first, end, range);
        return range;
    }
    for (auto made = int(m_blocks.size()); made < endWhole; ++made) {
        Range block{Infinity, -Infinity, -1};
        scan(values, made * Block, (made + 1) * Block, block);
        m_blocks.push_back(block);
    }
    scan(values, first, firstWhole * Block, range);
    for (int b = firstWhole; b < endWhole; ++b) {
        const Range &block = m_blocks[size_t(b)];
        if (block.low < range.low)
            range.low = block.low;
        if (block.high > range.high) {
            range.high = block.high;
            range.highIndex = block.highIndex;
        }
    }
    scan(values, endWhole * Block, end, range);
    prefetchNext(values, size, first, end);
    return range;
}

// Pixel columns ask for runs of about the same length from left to right: the next run ends about as far
// beyond this one, in a block of values no column has read yet. Asking memory for it now lets it arrive
// while this column is drawn.
void BlockExtremes::prefetchNext(const double *values, int size, int first, int end)
{
    const int next = end + 2 * (end - first);
    if (next >= size)
        return;
    const double *block = values + next / Block * Block;
    for (int i = 0; i < Block; i += 8)
        __builtin_prefetch(block + i);
}
