/*
 * Stores records in a vector sorted by unique id and finds them by binary search. AssignById
 * maintains that order, which GetItem, Contains and Count depend on.
 */
#include "core/InstrumentsById.h"

#include <algorithm>
#include <limits>

namespace {

const TInstData EmptyRecord;

auto lowerBound(const std::vector<TInstData> &records, int id)
{
    return std::lower_bound(records.begin(), records.end(), id,
                            [](const TInstData &data, int key) { return data.Id < key; });
}

} // namespace

const TInstData &InstrumentsById::GetItem(int id) const
{
    const auto found = lowerBound(records, id);
    // The search gives the first id not below the one asked for, so equality must be checked: with
    // ids 2, 5 and 9, asking for 6 lands on 9 and yields the empty record. The reference may
    // dangle after AssignById or Clear.
    return found != records.end() && found->Id == id ? *found : EmptyRecord;
}

bool InstrumentsById::Contains(int id) const
{
    const auto found = lowerBound(records, id);
    return found != records.end() && found->Id == id;
}

void InstrumentsById::AssignById(const TInstrumentList &source)
{
    for (const TInstData &data : source) {
        // Count adds 1 to the largest id, so the int maximum must stay out.
        if (data.Id < 0 || data.Id == std::numeric_limits<int>::max())
            continue;
        const auto slot = std::lower_bound(records.begin(), records.end(), data.Id,
                                           [](const TInstData &held, int key) { return held.Id < key; });
        // Overwriting a held id keeps ids unique; inserting at the found position keeps the order.
        if (slot != records.end() && slot->Id == data.Id)
            slot->Assign(data);
        else
            records.insert(slot, data);
    }
}

TInstData FindInstrumentByName(const QString &name, const InstrumentsById &list)
{
    const auto &records = list.Instruments();
    // The scan follows id order, so among equal names the lowest id wins.
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&name](const TInstData &data) { return data.Name == name; });
    return found != records.end() ? *found : TInstData();
}
