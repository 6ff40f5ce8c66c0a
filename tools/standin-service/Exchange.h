#pragma once

#include "Market.h"
#include "SimClock.h"

#include <string>
#include <vector>

// The exchange day as the feeds see it: the day's trades of all instruments, revealed as the simulated clock
// passes them, with the quote board and the order book derived from the trades seen so far.
class Exchange
{
public:
    Exchange(std::uint64_t seed, int today, int startSeconds, double speed);

    Market &market() { return m_market; }
    SimClock &clock() { return m_clock; }
    int day() const { return m_market.currentDay(); }

    // The next trading day begins at the opening, with no trades yet.
    void rollover();

    // The intraday text from a character position on; empty when nothing new. False when there is no trade
    // yet.
    bool intradayFrom(long long position, std::string &text);
    std::string quoteBoard();
    std::string orderBook();

private:
    struct TapeTrade
    {
        int seconds;
        int instrumentId;
        std::size_t treeIndex; // the instrument's place in instrumentTree()
        Trade trade;
    };
    struct Quote;

    void buildTape();
    std::size_t visibleTrades() const;
    // The quote of every instrument that trades intraday, by its place in the tree, from one pass over the
    // visible tape.
    std::vector<Quote> quotes() const;
    std::string quoteLine(const Instrument &instrument, const Quote &quote) const;
    std::string bookLine(const Instrument &instrument, const Quote &quote) const;

    Market m_market;
    SimClock m_clock;
    std::vector<TapeTrade> m_tape;
    std::string m_tapeText;
    std::vector<std::size_t> m_lineEnds; // offset after each line's LF
};
