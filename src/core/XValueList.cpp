/*
 * Fills the list of bar positions by appending another list, copying one, or counting upwards.
 */
#include "core/XValueList.h"

void TXValueList::AddList(const TXValueList &other)
{
    if (&other == this) {
        // A vector may not insert a range of its own elements, since growing would invalidate the
        // source iterators.
        const std::vector<TXValue> copy = m_items;
        m_items.insert(m_items.end(), copy.begin(), copy.end());
        return;
    }
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
}

void TXValueList::Assign(const TXValueList &other)
{
    if (&other == this)
        return;
    m_items = other.m_items;
}

void TXValueList::addRange(qint32 first, qsizetype n)
{
    // A negative n is clamped here, as size_t would turn it into a huge request; the loop then
    // adds nothing.
    m_items.reserve(m_items.size() + size_t(std::max<qsizetype>(n, 0)));
    for (qsizetype i = 0; i < n; ++i)
        m_items.push_back(TXValue{qint32(first + i)});
}
