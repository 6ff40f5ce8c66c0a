#pragma once

#include "core/InstData.h"

#include <vector>

// An owning list of instrument records, in the order added.
class TInstrumentList
{
public:
    int Count() const { return int(items.size()); }
    const TInstData &GetItem(int index) const { return items.at(size_t(index)); }
    TInstData &GetItem(int index) { return items.at(size_t(index)); }

    void Add(const TInstData &data) { items.push_back(data); }
    // Appends a copy of every record of the source after the records already held.
    void CopyFrom(const TInstrumentList &source);
    void SortById();
    void Clear() { items.clear(); }

    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    std::vector<TInstData> items;
};

// A copy of the first record whose name equals the name exactly (letter case counts); an empty record
// when there is none.
TInstData FindInstrumentByName(const QString &name, const TInstrumentList &list);
