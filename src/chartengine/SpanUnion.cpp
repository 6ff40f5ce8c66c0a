#include "chartengine/SpanUnion.h"

#include <algorithm>

const std::vector<QRect> &SpanUnion::of(const QRect *rects, qsizetype count)
{
    m_rects.clear();
    m_open.clear();
    columnsOf(rects, count);
    int previous = 0;
    for (size_t first = 0; first < m_spans.size();) {
        const int column = m_spans[first].column;
        size_t end = first + 1;
        while (end < m_spans.size() && m_spans[end].column == column)
            ++end;
        if (first > 0 && column != previous + 1)
            closeAll(previous);
        step(column, first, end);
        previous = column;
        first = end;
    }
    closeAll(previous);
    return m_rects;
}

// Each pixel column's rows as disjoint spans, columns ascending and each column's spans from the top.
void SpanUnion::columnsOf(const QRect *rects, qsizetype count)
{
    m_spans.clear();
    for (qsizetype i = 0; i < count; ++i) {
        const QRect r = rects[i].normalized();
        for (int column = r.left(); column <= r.right(); ++column)
            m_spans.push_back({column, r.top(), r.bottom()});
    }
    const auto before = [](const Span &a, const Span &b) {
        return a.column != b.column ? a.column < b.column : a.top < b.top;
    };
    // A series' spans come in column order already, those of wider spans a place or two out of it: sorted by
    // insertion, they cost little more than a look at each. Others (an inverted axis) are sorted in full.
    constexpr size_t NearlySorted = 8;
    for (size_t i = 1; i < m_spans.size(); ++i) {
        const Span s = m_spans[i];
        size_t k = i;
        for (; k > 0 && before(s, m_spans[k - 1]); --k)
            m_spans[k] = m_spans[k - 1];
        m_spans[k] = s;
        if (i - k > NearlySorted) {
            std::sort(m_spans.begin(), m_spans.end(), before);
            break;
        }
    }
    size_t kept = 0;
    for (const Span &s : m_spans) {
        if (kept > 0 && m_spans[kept - 1].column == s.column && s.top <= m_spans[kept - 1].bottom + 1)
            m_spans[kept - 1].bottom = std::max(m_spans[kept - 1].bottom, s.bottom);
        else
            m_spans[kept++] = s;
    }
    m_spans.resize(kept);
}

// The rows of an open piece that the column covers go on; the rest of it ends in the column before. Rows of
// the column that no piece holds start pieces of their own.
void SpanUnion::step(int column, size_t first, size_t end)
{
    m_next.clear();
    size_t s = first;
    for (const Piece &p : m_open) {
        int row = p.top;
        while (s < end && m_spans[s].bottom < row)
            ++s;
        for (size_t k = s; k < end && m_spans[k].top <= p.bottom; ++k) {
            const int top = std::max(row, m_spans[k].top);
            if (top > row)
                m_rects.emplace_back(QPoint(p.from, row), QPoint(column - 1, top - 1));
            const int bottom = std::min(p.bottom, m_spans[k].bottom);
            m_next.push_back({top, bottom, p.from});
            row = bottom + 1;
        }
        if (row <= p.bottom)
            m_rects.emplace_back(QPoint(p.from, row), QPoint(column - 1, p.bottom));
    }
    // The column's rows outside the pieces that go on: m_next is sorted by row, as m_open was.
    size_t held = 0;
    const size_t carried = m_next.size();
    for (size_t k = first; k < end; ++k) {
        int row = m_spans[k].top;
        while (held < carried && m_next[held].bottom < row)
            ++held;
        for (size_t h = held; h < carried && m_next[h].top <= m_spans[k].bottom; ++h) {
            if (m_next[h].top > row)
                m_next.push_back({row, m_next[h].top - 1, column});
            row = m_next[h].bottom + 1;
        }
        if (row <= m_spans[k].bottom)
            m_next.push_back({row, m_spans[k].bottom, column});
    }
    if (m_next.size() > carried)
        std::inplace_merge(m_next.begin(), m_next.begin() + qsizetype(carried), m_next.end(),
                           [](const Piece &a, const Piece &b) { return a.top < b.top; });
    m_open.swap(m_next);
}

void SpanUnion::closeAll(int lastColumn)
{
    for (const Piece &p : m_open)
        m_rects.emplace_back(QPoint(p.from, p.top), QPoint(lastColumn, p.bottom));
    m_open.clear();
}
