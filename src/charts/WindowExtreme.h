#pragma once

#include <cstddef>
#include <limits>
#include <vector>

// The largest (or, with a reversed comparison, the smallest) value of a window of a fixed length sliding over
// a sequence one position at a time. The sequence is cut into blocks of the window's length where the first
// window starts: a window is then the tail of one block and the head of the next, whose extremes are kept
// (the tails' from one pass backwards over each block). That is about three comparisons a position, none of
// them a branch: on price data, which rises and falls at random, a branch on a new extreme would be
// mispredicted again and again. The values must compare with each other, as prices and infinities do: a
// window holding a NaN has no extreme, and what it gives then depends on where the NaN stands.
template <typename Value, typename Better> class WindowExtreme
{
public:
    WindowExtreme(Value value, int length, Better better) : m_value(value), m_better(better), m_length(length)
    {}

    // The extreme over [last - length + 1, last]; last goes up by one from one call to the next.
    double at(int last)
    {
        const int first = last - m_length + 1;
        if (m_block < 0 || first == m_block + m_length)
            return startBlock(first, last);
        m_head = pick(m_head, m_value(last));
        return pick(m_tails[std::size_t(first - m_block)], m_head);
    }

private:
    // The window is one whole block: its tails are made, the next block's head is empty. Not inlined: in a
    // long formula's loop the running extreme would wait on the stack for registers, a step at a time.
    [[gnu::noinline]] double startBlock(int first, int last)
    {
        m_block = first;
        // Made at the first window, which holds as many values: a length no window reaches takes none.
        m_tails.resize(std::size_t(m_length));
        double extreme = m_value(last);
        m_tails[std::size_t(m_length - 1)] = extreme;
        for (int k = last - 1; k >= first; --k) {
            extreme = pick(m_value(k), extreme);
            m_tails[std::size_t(k - first)] = extreme;
        }
        m_head = Empty;
        return extreme;
    }
    // The better of two values, the second where neither is: a ternary, which compiles to a select. Empty is
    // never better.
    double pick(double a, double b) const { return m_better(a, b) ? a : b; }

    Value m_value;
    Better m_better;
    int m_length;
    std::vector<double> m_tails; // extremes from each position of the current block to its end
    int m_block = -1;            // where the current block starts
    static constexpr double Empty = std::numeric_limits<double>::quiet_NaN();
    double m_head = Empty; // extreme of the next block from its start to the window's end
};
