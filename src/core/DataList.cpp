/*
 * Carries out the operations on whole columns by looping over a table of member pointers, which
 * keeps the six columns of a bar list equal in length.
 */
#include "core/DataList.h"

#include <algorithm>

// Each column must be listed: one left out would keep its old length after clear or AddList, while
// the index check goes by m_close alone.
HugePageVector<double> TDataList::*const TDataList::Columns[6] = {&TDataList::m_date,  &TDataList::m_low,
                                                                  &TDataList::m_high,  &TDataList::m_open,
                                                                  &TDataList::m_close, &TDataList::m_volume};

void TDataList::clear()
{
    for (auto column : Columns)
        (this->*column).clear();
}

void TDataList::reserve(qsizetype n)
{
    for (auto column : Columns)
        (this->*column).reserve(size_t(n));
}

void TDataList::AddList(const TDataList &other)
{
    for (auto column : Columns) {
        HugePageVector<double> &values = this->*column;
        const HugePageVector<double> &added = other.*column;
        // On itself, the column grows by its own size: insert would read from storage it reallocates.
        if (&values == &added) {
            const size_t size = values.size();
            // Iterators are taken only after this call, which may move the storage. {1, 2} ends as
            // {1, 2, 1, 2}.
            values.resize(2 * size);
            std::copy_n(values.begin(), size, values.begin() + qsizetype(size));
        } else {
            values.insert(values.end(), added.begin(), added.end());
        }
    }
}

void TDataList::Assign(const TDataList &other)
{
    if (&other == this)
        return;
    for (auto column : Columns)
        this->*column = other.*column;
}
