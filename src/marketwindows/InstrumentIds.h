#pragma once

#include "core/InstrumentList.h"
#include "core/InstrumentsById.h"

#include <QString>

// The instrument set of a market window as the workbook stores it ("Instrumentum"): the ids in decimal,
// separated by one blank.
QString InstrumentIdsText(const TInstrumentList &list);

// One stored piece as an id: an integer is the id; other text is looked up as an instrument name (the first
// record of that name) and stands for id 1 when no name matches. An empty piece stands for id 1.
int InstrumentIdOfPiece(const QString &piece, const InstrumentsById &table);

// Appends to list a copy of the table's record of every piece of text split at blanks, in order; empty
// pieces are skipped, so an empty text adds nothing. Throws ListIndexError for an id the table has no
// instrument for (outside it or an empty slot).
void ParseInstrumentIds(const QString &text, const InstrumentsById &table, TInstrumentList &list);

// The table's record of the id; throws ListIndexError when the table has no instrument for it.
const TInstData &CheckedInstrument(int id, const InstrumentsById &table);
