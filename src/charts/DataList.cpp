/*
 * Copies the items of one list into another, by appending or replacing; both methods accept the
 * list itself as the source.
 */
#include "charts/DataList.h"

void TDataList::AddList(const TDataList &other)
{
    if (&other == this) {
        // Inserting a vector's own range into itself is undefined, since growth moves the elements
        // being read.
        const std::vector<TReszvenyData> copy = m_items;
        m_items.insert(m_items.end(), copy.begin(), copy.end());
        return;
    }
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
}

void TDataList::Assign(const TDataList &other)
{
    if (&other == this)
        return;
    m_items = other.m_items;
}
