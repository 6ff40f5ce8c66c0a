#pragma once

#include "core/ListIndexError.h"

#include <span>
#include <vector>

// The x position of one bar on a chart's bottom axis: a bar number, not a date.
struct TXValue
{
    qint32 X = 0;

    void SetValue(qint32 value) { X = value; }
};

// The x positions of a chart's bars, item i belonging to bar i of the parallel TDataList.
// Stored contiguously; an index outside the list raises ListIndexError.
class TXValueList
{
public:
    qsizetype count() const { return qsizetype(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    void clear() { m_items.clear(); }
    void reserve(qsizetype n) { m_items.reserve(size_t(n)); }
    std::span<const TXValue> items() const { return m_items; }

    qint32 GetValue(qsizetype index) const { return at(index).X; }
    void AddValue(qint32 value) { m_items.push_back(TXValue{value}); }
    void AddList(const TXValueList &other);
    void Assign(const TXValueList &other);

    // Appends x = first, first + 1, ..., first + n - 1.
    void addRange(qint32 first, qsizetype n);

private:
    const TXValue &at(qsizetype index) const
    {
        if (index < 0 || index >= count())
            throw ListIndexError(index);
        return m_items[size_t(index)];
    }

    std::vector<TXValue> m_items;
};
