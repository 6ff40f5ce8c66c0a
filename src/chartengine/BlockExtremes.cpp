#include "chartengine/BlockExtremes.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

} // namespace

void BlockExtremes::truncate(int count)
{
    const int kept = std::max(count, 0);
    m_small.resize(std::min(m_small.size(), size_t(kept / Small)));
    m_blocks.resize(std::min(m_blocks.size(), size_t(kept / Block)));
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

void BlockExtremes::merge(const std::vector<Range> &blocks, int first, int end, Range &range)
{
    double low = range.low, high = range.high;
    int highIndex = range.highIndex;
    for (int b = first; b < end; ++b) {
        const Range &block = blocks[size_t(b)];
        low = block.low < low ? block.low : low;
        const bool higher = block.high > high;
        high = higher ? block.high : high;
        highIndex = higher ? block.highIndex : highIndex;
    }
    range = {low, high, highIndex};
}

void BlockExtremes::summarize(const double *values, int smallEnd)
{
    // The first summaries of a long array are sized at once, not grown by doubling through copies.
    if (m_small.capacity() < size_t(smallEnd)) {
        m_small.reserve(std::max(size_t(smallEnd), 2 * m_small.capacity()));
        m_blocks.reserve(m_small.capacity() / SmallPerBlock);
    }
    for (auto made = int(m_small.size()); made < smallEnd; ++made) {
        Range block{Infinity, -Infinity, -1};
        scan(values, made * Small, (made + 1) * Small, block);
        m_small.push_back(block);
    }
    for (auto made = int(m_blocks.size()); made < int(m_small.size()) / SmallPerBlock; ++made) {
        Range block{Infinity, -Infinity, -1};
        merge(m_small, made * SmallPerBlock, (made + 1) * SmallPerBlock, block);
        m_blocks.push_back(block);
    }
}

BlockExtremes::Range BlockExtremes::of(const double *values, int size, int first, int end)
{
    Range range{Infinity, -Infinity, -1};
    first = std::max(first, 0);
    end = std::min(end, size);
    const int smallFirst = (first + Small - 1) / Small;
    const int smallEnd = end / Small;
    if (smallEnd - smallFirst < 2) {
        scan(values, first, end, range);
        return range;
    }
    summarize(values, smallEnd);
    scan(values, first, smallFirst * Small, range);
    const int blockFirst = (smallFirst + SmallPerBlock - 1) / SmallPerBlock;
    const int blockEnd = smallEnd / SmallPerBlock;
    if (blockFirst < blockEnd) {
        merge(m_small, smallFirst, blockFirst * SmallPerBlock, range);
        merge(m_blocks, blockFirst, blockEnd, range);
        merge(m_small, blockEnd * SmallPerBlock, smallEnd, range);
    } else {
        merge(m_small, smallFirst, smallEnd, range);
    }
    scan(values, smallEnd * Small, end, range);
    prefetchNext(values, size, first, end);
    return range;
}

// Pixel columns ask for runs of about the same length from left to right: the run after the next one ends
// about as far beyond this one, in values no column has read yet. Asking memory for them now lets them
// arrive while these columns are drawn.
void BlockExtremes::prefetchNext(const double *values, int size, int first, int end)
{
    const int next = end + 2 * (end - first);
    if (next >= size)
        return;
    const double *small = values + next / Small * Small;
    for (int i = 0; i < Small; i += 8)
        __builtin_prefetch(small + i);
}
