/*
 * Both public sorts hand their key to one shared stable sort that reorders the rows in place, in
 * either direction.
 */
#include "marketwindows/SorList.h"

#include <algorithm>

namespace {

template <class Key> void rank(std::vector<TSorList::Row> &rows, bool largestFirst, Key key)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const TSorList::Row &a, const TSorList::Row &b) {
        // The comparison stays strict both ways, as stable_sort requires: equal keys must compare
        // false.
        return largestFirst ? key(a) > key(b) : key(a) < key(b);
    });
}

} // namespace

void TSorList::SortByChange(bool largestFirst)
{
    rank(m_rows, largestFirst, [](const Row &row) { return row.Change; });
}

void TSorList::SortByTurnover(bool largestFirst)
{
    rank(m_rows, largestFirst, [](const Row &row) { return row.Turnover; });
}
