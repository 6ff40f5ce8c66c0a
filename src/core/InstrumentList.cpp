/*
 * Appends, sorts and searches instrument records held by value.
 */
#include "core/InstrumentList.h"

#include <algorithm>

void TInstrumentList::CopyFrom(const TInstrumentList &source)
{
    const std::vector<TInstData> copies = source.items; // the source may be this list
    items.insert(items.end(), copies.begin(), copies.end());
}

void TInstrumentList::SortById()
{
    // The stable sort keeps records with equal ids in the order they were added.
    std::stable_sort(items.begin(), items.end(),
                     [](const TInstData &a, const TInstData &b) { return a.Id < b.Id; });
}

TInstData FindInstrumentByName(const QString &name, const TInstrumentList &list)
{
    const auto found =
        std::find_if(list.begin(), list.end(), [&name](const TInstData &data) { return data.Name == name; });
    // The result is a copy, so later changes to the list do not reach it.
    return found != list.end() ? *found : TInstData();
}
