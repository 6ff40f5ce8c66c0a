#include "chartengine/BlockExtremes.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

} // namespace

void BlockExtremes::truncate(int count)
{
    const int kept = std::max(count, 0);
    m_small.truncate(kept / Small);
    m_blocks.truncate(kept / Block);
}

void BlockExtremes::Summaries::truncate(int kept)
{
    count = std::min(count, kept);
    low.resize(std::min(low.size(), size_t(count)));
    high.resize(std::min(high.size(), size_t(count)));
    highIndex.resize(std::min(highIndex.size(), size_t(count)));
}

void BlockExtremes::Summaries::reserve(size_t blocks, int sides)
{
    // At least doubling: summaries extended a block at a time by live bars must not copy every time.
    const auto room = [blocks](auto &values) {
        if (values.capacity() < blocks)
            values.reserve(std::max(blocks, 2 * values.capacity()));
    };
    if (sides & Low)
        room(low);
    if (sides & (High | HighIndex))
        room(high);
    if (sides & HighIndex)
        room(highIndex);
}

void BlockExtremes::Summaries::append(const Range &range, int sides)
{
    if (sides & Low)
        low.push_back(range.low);
    if (sides & (High | HighIndex))
        high.push_back(range.high);
    if (sides & HighIndex)
        highIndex.push_back(range.highIndex);
    ++count;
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

void BlockExtremes::merge(const Summaries &blocks, int first, int end, int wanted, Range &range)
{
    if (wanted & Low) {
        const double *lows = blocks.low.data();
        double low = range.low;
        for (int b = first; b < end; ++b)
            low = lows[b] < low ? lows[b] : low;
        range.low = low;
    }
    if (wanted & HighIndex) {
        const double *highs = blocks.high.data();
        const int *indices = blocks.highIndex.data();
        double high = range.high;
        int highIndex = range.highIndex;
        for (int b = first; b < end; ++b) {
            const bool higher = highs[b] > high;
            high = higher ? highs[b] : high;
            highIndex = higher ? indices[b] : highIndex;
        }
        range.high = high;
        range.highIndex = highIndex;
    } else if (wanted & High) {
        const double *highs = blocks.high.data();
        double high = range.high;
        for (int b = first; b < end; ++b)
            high = highs[b] > high ? highs[b] : high;
        range.high = high;
    }
}

void BlockExtremes::summarize(const double *values, int smallEnd)
{
    // The first summaries of a long array are sized at once, not grown by doubling through copies.
    if (m_small.count < smallEnd) {
        m_small.reserve(size_t(smallEnd), m_kept);
        m_blocks.reserve(size_t(smallEnd / SmallPerBlock), m_kept);
    }
    for (int made = m_small.count; made < smallEnd; ++made) {
        Range block{Infinity, -Infinity, -1};
        scan(values, made * Small, (made + 1) * Small, block);
        m_small.append(block, m_kept);
    }
    for (int made = m_blocks.count; made < m_small.count / SmallPerBlock; ++made) {
        Range block{Infinity, -Infinity, -1};
        merge(m_small, made * SmallPerBlock, (made + 1) * SmallPerBlock, m_kept, block);
        m_blocks.append(block, m_kept);
    }
}

BlockExtremes::Range BlockExtremes::of(const double *values, int size, int first, int end, int wanted)
{
    wanted &= m_kept;
    Range range{Infinity, -Infinity, -1};
    first = std::max(first, 0);
    end = std::min(end, size);
    const int smallFirst = (first + Small - 1) / Small;
    const int smallEnd = end / Small;
    if (smallEnd - smallFirst < 2) {
        scan(values, first, end, range);
        return range;
    }
    // The small block the run ends in is summarized too where the array holds it whole.
    const bool tailSummarized = smallEnd < size / Small;
    summarize(values, tailSummarized ? smallEnd + 1 : smallEnd);
    const int blockFirst = (smallFirst + SmallPerBlock - 1) / SmallPerBlock;
    const int blockEnd = smallEnd / SmallPerBlock;
    if (blockFirst < blockEnd) {
        merge(m_small, smallFirst, blockFirst * SmallPerBlock, wanted, range);
        merge(m_blocks, blockFirst, blockEnd, wanted, range);
        merge(m_small, blockEnd * SmallPerBlock, smallEnd, wanted, range);
    } else {
        merge(m_small, smallFirst, smallEnd, wanted, range);
    }
    // The values at the run's ends are read only where their small block's summary says they may change
    // the result: a column's neighbours then hardly read memory of their own.
    if (first < smallFirst * Small && mayLead(smallFirst - 1, wanted, range)) {
        Range lead{Infinity, -Infinity, -1};
        scan(values, first, smallFirst * Small, lead);
        range = joined(lead, range);
    }
    if (smallEnd * Small < end && (!tailSummarized || mayTrail(smallEnd, wanted, range)))
        scan(values, smallEnd * Small, end, range);
    prefetchNext(values, size, first, end, wanted);
    return range;
}

// Values before the rest win ties: the first of equal values is the one a single pass keeps.
bool BlockExtremes::mayLead(int small, int wanted, const Range &rest) const
{
    return ((wanted & Low) && m_small.low[size_t(small)] <= rest.low) ||
           ((wanted & (High | HighIndex)) && m_small.high[size_t(small)] >= rest.high);
}

bool BlockExtremes::mayTrail(int small, int wanted, const Range &before) const
{
    return ((wanted & Low) && m_small.low[size_t(small)] < before.low) ||
           ((wanted & (High | HighIndex)) && m_small.high[size_t(small)] > before.high);
}

BlockExtremes::Range BlockExtremes::joined(const Range &before, const Range &after)
{
    const bool higher = after.high > before.high;
    return {after.low < before.low ? after.low : before.low, higher ? after.high : before.high,
            higher ? after.highIndex : before.highIndex};
}

// Pixel columns ask for runs of about the same length from left to right: a few runs on, the runs lie in
// summaries no column has read yet. Asking memory for them now lets them arrive while the columns between are
// drawn. The values where a run ends are read by the series itself (its last point), and by this where a
// summary says they may matter.
void BlockExtremes::prefetchNext(const double *values, int size, int first, int end, int wanted) const
{
    const int next = end + 4 * (end - first);
    if (next >= size)
        return;
    __builtin_prefetch(values + next - 1);
    __builtin_prefetch(values + next);
    // The summaries of a long run are read from where it starts: those of the small blocks there, and the
    // first of the long blocks it spans.
    const auto ahead = [wanted](const Summaries &s, int at) {
        if (at >= s.count)
            return;
        if (wanted & Low)
            __builtin_prefetch(s.low.data() + at);
        if (wanted & (High | HighIndex))
            __builtin_prefetch(s.high.data() + at);
        if (wanted & HighIndex)
            __builtin_prefetch(s.highIndex.data() + at);
    };
    const int start = end + 3 * (end - first);
    ahead(m_small, start / Small);
    ahead(m_blocks, start / Block);
}
