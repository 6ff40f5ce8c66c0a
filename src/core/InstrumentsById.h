#pragma once

#include "core/InstrumentList.h"

#include <vector>

// The main window's instrument list indexed by id: slot i holds the instrument whose id is i, and a slot
// that no instrument has reads as an empty record. Only the instruments are stored, so memory follows their
// number, not the largest id.
class InstrumentsById
{
public:
    // The number of slots: the largest id + 1, or 0 without instruments.
    int Count() const { return records.empty() ? 0 : records.back().Id + 1; }
    // The record in slot id; an empty record for a gap and for an id outside 0 .. Count() - 1.
    const TInstData &GetItem(int id) const;
    bool Contains(int id) const;

    // Puts a copy of every record into the slot of its id; a later record of an id replaces an earlier one.
    // Records with a negative id or the largest 32-bit id have no slot and are left out.
    void AssignById(const TInstrumentList &source);
    void Clear() { records.clear(); }

    // The instruments held, in id order.
    const std::vector<TInstData> &Instruments() const { return records; }

private:
    std::vector<TInstData> records; // sorted by id, ids unique
};

TInstData FindInstrumentByName(const QString &name, const InstrumentsById &list);
