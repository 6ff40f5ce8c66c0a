#pragma once

// The largest (or, with a reversed comparison, the smallest) value of a window sliding over a sequence
// one position at a time: the index of the extreme is kept and the window is only read again when that
// index leaves it, which costs about one comparison per position on price data.
template <typename Value, typename Better> class WindowExtreme
{
public:
    WindowExtreme(Value value, Better better) : m_value(value), m_better(better) {}

    // The extreme over [first, last]; calls must come with first and last not decreasing.
    double over(int first, int last)
    {
        if (m_index < first) {
            m_index = first;
            for (int k = first + 1; k <= last; ++k) {
                if (!m_better(m_value(m_index), m_value(k)))
                    m_index = k;
            }
        } else {
            for (int k = m_last + 1; k <= last; ++k) {
                if (!m_better(m_value(m_index), m_value(k)))
                    m_index = k;
            }
        }
        m_last = last;
        return m_value(m_index);
    }

private:
    Value m_value;
    Better m_better;
    int m_index = -1;
    int m_last = -1;
};
