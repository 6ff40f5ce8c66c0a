#include "core/DataList.h"

#include "platform/MemoryHint.h"

// A long history is filled straight after reserving: on huge pages that costs far fewer page faults.
void TDataList::reserve(qsizetype n)
{
    m_items.reserve(size_t(n));
    MemoryHint::preferHugePages(m_items.data(), m_items.capacity() * sizeof(TReszvenyData));
    m_closes.reserve(size_t(n));
}

void TDataList::AddList(const TDataList &other)
{
    if (&other == this) {
        const std::vector<TReszvenyData> copy = m_items;
        m_items.insert(m_items.end(), copy.begin(), copy.end());
        const std::vector<double> closes = m_closes;
        m_closes.insert(m_closes.end(), closes.begin(), closes.end());
        return;
    }
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    m_closes.insert(m_closes.end(), other.m_closes.begin(), other.m_closes.end());
}

void TDataList::Assign(const TDataList &other)
{
    if (&other == this)
        return;
    m_items = other.m_items;
    m_closes = other.m_closes;
}
