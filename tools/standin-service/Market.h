#pragma once

#include "Instruments.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One trade of the simulated exchange. Prices are held in hundredths.
struct Trade
{
    int seconds = 0; // of the day
    std::int64_t price = 0;
    std::int64_t volume = 0;
};

// One bar of a history reply, stamped as the provider stamps it (minute bars at the end of their interval).
struct Bar
{
    int day = 0;
    int seconds = 0;
    std::int64_t open = 0;
    std::int64_t close = 0;
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::int64_t volume = 0;
};

struct HistoryReply
{
    int count = 0;
    int seriesCount = 0;
    std::vector<Bar> rows; // the loaded rows, oldest first
};

// Chart periods as the program numbers them.
enum Period
{
    Ticks = 0,
    Minute1,
    Minute5,
    Minute10,
    Minute15,
    Minute30,
    Minute60,
    Daily,
    Weekly,
    Monthly
};

// A deterministic market: every price follows from the seed, the instrument and the day, so the same seed
// gives the same history and the same trades whenever the service starts. Each day's close comes from a cheap
// daily random walk; the day's trades are a bridge from its open to that close, so the daily bars are exactly
// the aggregates of the trades. Days are counted from 1970-01-01. Not thread-safe: the server serialises
// calls.
class Market
{
public:
    Market(std::uint64_t seed, int currentDay);

    int currentDay() const { return m_days.back(); }
    int currentIndex() const { return static_cast<int>(m_days.size()) - 1; }
    // The next weekday becomes the exchange day.
    void rollover();

    // The trades of an instrument on a trading day (index into the trading days), oldest first.
    std::vector<Trade> tradesOf(const Instrument &instrument, int dayIndex) const;
    std::int64_t previousClose(const Instrument &instrument) const;

    // History strictly before the current exchange day; today's trades come through the intraday feed.
    HistoryReply history(const Instrument &instrument, Period period, int fromDay, int toDay) const;
    int weekCount(const Instrument &instrument) const;
    int monthCount(const Instrument &instrument) const;

    std::uint64_t seed() const { return m_seed; }

    static constexpr int OpeningSeconds = 9 * 3600;
    static constexpr int ClosingSeconds = 17 * 3600;
    static constexpr int IntradayHistoryDays = 40;
    static constexpr int WarmUpBars = 100;

private:
    // The day's price path: a bridge of `count` trades from the open to the close.
    struct PathShape
    {
        int count = 0;
        double open = 0;
        double close = 0;
        double step = 0;
        double gap = 0; // how far the free walk ends from the close
    };
    PathShape pathShape(const Instrument &instrument, int dayIndex) const;
    // Calls visit(price, volume) for every trade of the path, in order.
    template <typename Visit>
    void walkPath(const Instrument &instrument, int dayIndex, const PathShape &shape, Visit &&visit) const;
    bool tradesOn(const Instrument &instrument, int dayIndex) const;
    Bar dailyBarOf(const Instrument &instrument, int dayIndex) const;

    int firstIndex(const Instrument &instrument) const;
    std::int64_t closeAt(const Instrument &instrument, int dayIndex) const;
    std::int64_t openAt(const Instrument &instrument, int dayIndex) const;
    std::vector<Bar> barsOfDay(const Instrument &instrument, int dayIndex, Period period) const;
    const std::vector<Bar> &dailyBars(const Instrument &instrument) const;
    int distinctKeys(const Instrument &instrument, int (*key)(int)) const;

    std::uint64_t m_seed;
    std::vector<int> m_days; // trading days, the last one is the current exchange day
    mutable std::map<int, std::vector<std::int64_t>> m_closes;
    mutable std::map<int, std::vector<Bar>> m_dailyBars;
};

// The bars of one day's trades in a period, stamped as the program stamps its own aggregates.
std::vector<Bar> aggregate(const std::vector<Trade> &trades, int day, Period period);
