#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One node of the provider's instrument tree, with what the simulated market needs to trade it.
struct Instrument
{
    int id = 0;
    int parentId = 0;
    int type = 0;
    std::string code;
    std::string name;
    std::string isin;  // field 5
    std::string kind;  // "menu", "index", "rv", ...
    std::string flags; // one character per chart period
    std::string field8;
    std::string field9; // empty: the line has nine fields

    std::int64_t basePrice = 0; // hundredths
    std::int64_t tick = 0;      // hundredths
    int tradesPerDay = 0;       // 0: no intraday trading (daily history only)
    std::int64_t minVolume = 0;
    std::int64_t maxVolume = 0;
    int listedDay = 0;      // first day of its history (days since 1970-01-01)
    bool suspended = false; // status 0 on the quote board, no trades today
    std::string priceEarnings;

    bool isMenu() const { return kind == "menu"; }
    bool tradesIntraday() const { return tradesPerDay > 0; }
    bool hasOrderBook() const { return kind == "rv" && !suspended; }
    bool hasPeriod(int period) const; // period 0..9
    std::string tickerLine() const;
};

// The instrument tree in the order "tickerlist.php" sends it: each page, then its nodes depth first.
const std::vector<Instrument> &instrumentTree();
// Adds count generated shares (ids from 1000 up) to the "Részvények" page, for a market of benchmark size.
// Only before the service starts: the tree is read without a lock.
void addGeneratedShares(int count);
const Instrument *findInstrument(int id);
