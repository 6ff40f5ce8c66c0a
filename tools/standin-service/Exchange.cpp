/*
 * Replays one generated day of trades against a clock. buildTape() lays out the day's trades in
 * time order, as records and as finished text, and the clock decides how much of them is visible.
 * intradayFrom() cuts the visible text, while quotes() folds the visible records into one quote
 * per instrument for the quote and book lines. No quote is kept between calls. A change of the
 * market's day needs a new tape, as in rollover().
 */
#include "Exchange.h"

#include "Rng.h"
#include "WireText.h"

#include <algorithm>

// One instrument's day so far, with prices in hundredths. A trades count of 0 also marks open, low
// and high as not yet set.
struct Exchange::Quote
{
    int lastSeconds = -1;
    std::int64_t last = 0;
    std::int64_t previousClose = 0;
    std::int64_t open = 0;
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::int64_t quantity = 0;
    double turnover = 0;
    int trades = 0;
    std::int64_t bid = 0;
    std::int64_t ask = 0;
};

Exchange::Exchange(std::uint64_t seed, int today, int startSeconds, double speed)
    : m_market(seed, today), m_clock(startSeconds, speed)
{
    buildTape();
}

void Exchange::rollover()
{
    // The market moves on first, because buildTape() reads its current day.
    m_market.rollover();
    m_clock.set(Market::OpeningSeconds);
    buildTape();
}

void Exchange::buildTape()
{
    m_tape.clear();
    const std::vector<Instrument> &tree = instrumentTree();
    for (std::size_t index = 0; index < tree.size(); ++index) {
        for (const Trade &trade : m_market.tradesOf(tree[index], m_market.currentIndex()))
            m_tape.push_back({trade.seconds, tree[index].id, index, trade});
    }
    // The search in visibleTrades() relies on the order by time. The stable sort keeps one
    // instrument's trades of the same second in the order tradesOf() gave them, which decides the
    // last price.
    std::stable_sort(m_tape.begin(), m_tape.end(), [](const TapeTrade &a, const TapeTrade &b) {
        return a.seconds != b.seconds ? a.seconds < b.seconds : a.instrumentId < b.instrumentId;
    });
    m_tapeText.clear();
    m_lineEnds.clear();
    long long sequence = 0;
    for (const TapeTrade &entry : m_tape) {
        m_tapeText += std::to_string(++sequence) + ';' + WireText::dateTimeText(day(), entry.seconds) + ';' +
                      std::to_string(entry.instrumentId) + ';' + WireText::hundredths(entry.trade.price) +
                      ';' + std::to_string(entry.trade.volume) + '\n';
        // The offset just past this line, so intradayFrom() can cut the text at a trade without
        // searching it.
        m_lineEnds.push_back(m_tapeText.size());
    }
}

// Trades of the current second count: with trades at 36000, 36005, 36005 and 36010, a clock at
// 36005 gives 3.
std::size_t Exchange::visibleTrades() const
{
    const int now = m_clock.nowSeconds();
    return static_cast<std::size_t>(
        std::upper_bound(m_tape.begin(), m_tape.end(), now,
                         [](int seconds, const TapeTrade &entry) { return seconds < entry.seconds; }) -
        m_tape.begin());
}

// The position is a byte offset into the day's text, not a trade number. With line ends at 40, 81
// and 122 and two trades visible, position 40 gives the second line and 81 gives an empty text
// with true. False means no trade is visible yet, and text is left as it was. A negative position
// counts as 0.
bool Exchange::intradayFrom(long long position, std::string &text)
{
    const std::size_t visible = visibleTrades();
    if (visible == 0)
        return false;
    const std::size_t length = m_lineEnds[visible - 1];
    const std::size_t from = static_cast<std::size_t>(std::max(position, 0LL));
    text = from < length ? m_tapeText.substr(from, length - from) : std::string();
    return true;
}

std::vector<Exchange::Quote> Exchange::quotes() const
{
    const std::vector<Instrument> &tree = instrumentTree();
    std::vector<Quote> quotes(tree.size());
    for (std::size_t index = 0; index < tree.size(); ++index) {
        // Until the first trade the last price is the previous close, so the change reads 0.
        if (tree[index].tradesIntraday())
            quotes[index].previousClose = quotes[index].last = m_market.previousClose(tree[index]);
    }
    const std::size_t visible = visibleTrades();
    for (std::size_t i = 0; i < visible; ++i) {
        const TapeTrade &entry = m_tape[i];
        const Trade &trade = entry.trade;
        Quote &quote = quotes[entry.treeIndex];
        if (quote.trades++ == 0)
            quote.open = quote.low = quote.high = trade.price;
        quote.last = trade.price;
        quote.lastSeconds = trade.seconds;
        quote.low = std::min(quote.low, trade.price);
        quote.high = std::max(quote.high, trade.price);
        quote.quantity += trade.volume;
        // An index's volume is already its turnover in forints.
        quote.turnover += tree[entry.treeIndex].kind == "index"
                              ? static_cast<double>(trade.volume)
                              : static_cast<double>(trade.price) / 100.0 * static_cast<double>(trade.volume);
    }
    for (std::size_t index = 0; index < tree.size(); ++index) {
        // The last trade hit the bid or the ask; the spread is one tick.
        Quote &quote = quotes[index];
        const std::int64_t tick = tree[index].tick;
        // An even count puts the last price on the ask, an odd one on the bid. With last 1000 and
        // tick 5, four trades give 995 and 1000, five give 1000 and 1005. The bid never falls
        // below one tick.
        quote.bid = std::max(quote.last - (quote.trades % 2 == 0 ? tick : 0), tick);
        quote.ask = quote.bid + tick;
    }
    return quotes;
}

std::string Exchange::quoteLine(const Instrument &instrument, const Quote &quote) const
{
    // The trade count is among the keys, so the drawn volumes repeat from call to call until the
    // instrument's next trade. The 4, against 5 in bookLine(), keeps the two draws apart.
    Rng rng = Rng::forKeys(m_market.seed(), {instrument.id, day(), 4, quote.trades});
    const std::int64_t change = quote.last - quote.previousClose;
    const double percent = quote.previousClose != 0 ? static_cast<double>(change) * 100.0 /
                                                          static_cast<double>(quote.previousClose)
                                                    : 0.0;
    const bool hasBook = instrument.hasOrderBook();
    // A braced list is evaluated from left to right, so the bid volume is drawn before the ask
    // volume; reordering these fields changes the numbers.
    const std::vector<std::string> fields = {
        std::to_string(instrument.id),
        quote.trades > 0 ? WireText::timeText(quote.lastSeconds) : std::string(),
        WireText::hundredths(quote.last),
        WireText::hundredths(change),
        WireText::twoDecimals(percent),
        std::to_string(quote.quantity),
        hasBook ? WireText::hundredths(quote.bid) : "0",
        hasBook ? std::to_string(instrument.minVolume * rng.between(1, 20)) : "0",
        hasBook ? WireText::hundredths(quote.ask) : "0",
        hasBook ? std::to_string(instrument.minVolume * rng.between(1, 20)) : "0",
        WireText::hundredths(quote.open),
        WireText::hundredths(quote.previousClose),
        WireText::hundredths(quote.low),
        WireText::hundredths(quote.high),
        std::to_string(std::llround(quote.turnover)),
        std::to_string(quote.trades),
        instrument.priceEarnings.empty() ? "-" : instrument.priceEarnings,
        instrument.suspended ? "0" : "1",
    };
    return WireText::join(fields, ';');
}

std::string Exchange::quoteBoard()
{
    const std::vector<Instrument> &tree = instrumentTree();
    const std::vector<Quote> all = quotes();
    std::string text;
    for (std::size_t index = 0; index < tree.size(); ++index) {
        if (tree[index].tradesIntraday())
            text += quoteLine(tree[index], all[index]) + '\n';
    }
    return text;
}

std::string Exchange::bookLine(const Instrument &instrument, const Quote &quote) const
{
    Rng rng = Rng::forKeys(m_market.seed(), {instrument.id, day(), 5, quote.trades});
    std::string bids;
    std::string asks;
    for (int level = 0; level < 5; ++level) {
        const auto side = [&](std::int64_t price) {
            const std::int64_t firms = rng.between(1, 6);
            return ';' + WireText::hundredths(price) + ';' +
                   std::to_string(instrument.minVolume * rng.between(1, 40)) + ';' + std::to_string(firms) +
                   ';' + std::to_string(firms + rng.between(0, 4));
        };
        // Deep bids stop at one tick: a bid of 10 with tick 5 gives 10, 5, 5, 5, 5. The asks rise
        // by one tick per level.
        bids += side(std::max(quote.bid - level * instrument.tick, instrument.tick));
        asks += side(quote.ask + level * instrument.tick);
    }
    return WireText::timeText(m_clock.nowSeconds()) + ';' + std::to_string(instrument.id) + bids + asks;
}

std::string Exchange::orderBook()
{
    const std::vector<Instrument> &tree = instrumentTree();
    const std::vector<Quote> all = quotes();
    std::string text;
    for (std::size_t index = 0; index < tree.size(); ++index) {
        if (tree[index].hasOrderBook() && tree[index].tradesIntraday())
            text += bookLine(tree[index], all[index]) + '\n';
    }
    return text;
}
