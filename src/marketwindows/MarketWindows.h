#pragma once

#include "core/InstrumentList.h"
#include "core/InstrumentsById.h"

// Makes the tab sets build the trade list, quote board, order book and top-ten tables by form type.
void RegisterMarketWindows();

// The instruments of a new trade list: every share (type 1, kind "rv"), in id order.
TInstrumentList NewTradeListInstruments(const InstrumentsById &table);
// The instruments of a new quote board: the index (id 1) first when the table has it, then every share.
TInstrumentList NewQuoteBoardInstruments(const InstrumentsById &table);
