/*
 * Generates a reproducible market: closes, trades and bars are computed from the seed, the
 * instrument and the day when asked for. closeAt() chains the daily closes, pathShape() and
 * walkPath() lay a random path of trades between a day's open and close, and aggregate() turns
 * trades into bars. The last key given to Rng::forKeys() separates the uses: 1 closes, 2 trade
 * counts, 3 opens, 5 price walk, 6 volumes, 7 times. Const methods fill the m_closes and
 * m_dailyBars caches, so even they need a lock when threads share a market.
 */
#include "Market.h"

#include "Rng.h"
#include "WireText.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr int HistoryStartYear = 2010;

double dailyVolatility(const Instrument &instrument)
{
    // The spread of a day's log return, 0.010 being about one percent; pathShape() scales the
    // intraday steps by it too.
    if (instrument.kind == "index")
        return 0.010;
    if (instrument.kind == "deviza")
        return 0.005;
    return 0.016;
}

std::int64_t toTick(double price, std::int64_t tick)
{
    // Rounds to the nearest step: 1245260 with a tick of 500 gives 1245500. The floor of one tick
    // keeps prices above zero, which the logarithm in closeAt() needs. The tick must be positive,
    // so menu nodes must not get here.
    const std::int64_t rounded = std::llround(price / static_cast<double>(tick)) * tick;
    return std::max(rounded, tick);
}

bool isWeekday(int day)
{
    const int weekday = WireText::weekday(day);
    return weekday != 0 && weekday != 6;
}

Bar openBar(int day, int seconds, const Trade &trade)
{
    // Volume starts at 0 because the bar builders pass the same trade to addTrade() next; the
    // Ticks case sets it directly.
    return Bar{day, seconds, trade.price, trade.price, trade.price, trade.price, 0};
}

void addTrade(Bar &bar, const Trade &trade)
{
    bar.close = trade.price;
    bar.high = std::max(bar.high, trade.price);
    bar.low = std::min(bar.low, trade.price);
    bar.volume += trade.volume;
}

// Minute bars end at the next multiple of the step; a trade exactly on the end still joins the bar.
std::vector<Bar> minuteBars(const std::vector<Trade> &trades, int day, int step)
{
    std::vector<Bar> bars;
    for (const Trade &trade : trades) {
        // With step 5, a trade at 09:07:30 opens the bar ending at 09:10:00, and one at 09:10:00
        // joins it. If that bar does not exist, a trade at 09:10:00 opens the one ending at
        // 09:15:00. Trades must come in time order.
        if (bars.empty() || trade.seconds > bars.back().seconds) {
            const int minute = trade.seconds / 60;
            bars.push_back(openBar(day, (minute - minute % step + step) * 60, trade));
        }
        addTrade(bars.back(), trade);
    }
    return bars;
}

// Hourly bars are stamped at the full hour after their trades.
std::vector<Bar> hourlyBars(const std::vector<Trade> &trades, int day)
{
    std::vector<Bar> bars;
    for (const Trade &trade : trades) {
        // Unlike in the minute bars, a trade at exactly 10:00:00 belongs to the bar stamped
        // 11:00:00.
        const int hourEnd = (trade.seconds / 3600 + 1) * 3600;
        if (bars.empty() || hourEnd > bars.back().seconds)
            bars.push_back(openBar(day, hourEnd, trade));
        addTrade(bars.back(), trade);
    }
    return bars;
}

} // namespace

std::vector<Bar> aggregate(const std::vector<Trade> &trades, int day, Period period)
{
    switch (period) {
    case Ticks: {
        std::vector<Bar> bars;
        for (const Trade &trade : trades) {
            bars.push_back(openBar(day, trade.seconds, trade));
            bars.back().volume = trade.volume;
        }
        return bars;
    }
    case Minute1:
        return minuteBars(trades, day, 1);
    case Minute5:
        return minuteBars(trades, day, 5);
    case Minute10:
        return minuteBars(trades, day, 10);
    case Minute15:
        return minuteBars(trades, day, 15);
    case Minute30:
        return minuteBars(trades, day, 30);
    case Minute60:
        return hourlyBars(trades, day);
    default:
        break;
    }
    // The remaining periods get one bar for the whole day, stamped with 0 seconds.
    if (trades.empty())
        return {};
    Bar bar = openBar(day, 0, trades.front());
    for (const Trade &trade : trades)
        addTrade(bar, trade);
    return {bar};
}

Market::Market(std::uint64_t seed, int currentDay) : m_seed(seed)
{
    for (int day = WireText::dayFromCivil(HistoryStartYear, 1, 4); day < currentDay; ++day) {
        if (isWeekday(day))
            m_days.push_back(day);
    }
    // Added even when it falls on a weekend, so m_days is not empty and stays ascending, as the
    // binary searches on it need.
    m_days.push_back(currentDay);
}

void Market::rollover()
{
    int day = currentDay() + 1;
    while (!isWeekday(day))
        ++day;
    // The old day becomes history. The cached closes and daily bars stay valid, as they are only
    // extended at the end.
    m_days.push_back(day);
}

int Market::firstIndex(const Instrument &instrument) const
{
    // The first trading day on or after the listing: a listing on a Saturday starts on Monday.
    return static_cast<int>(std::lower_bound(m_days.begin(), m_days.end(), instrument.listedDay) -
                            m_days.begin());
}

std::int64_t Market::closeAt(const Instrument &instrument, int dayIndex) const
{
    std::vector<std::int64_t> &closes = m_closes[instrument.id];
    const int first = firstIndex(instrument);
    if (closes.empty())
        closes.push_back(toTick(static_cast<double>(instrument.basePrice), instrument.tick));
    const double volatility = dailyVolatility(instrument);
    // Each close builds on the one before, so missing days are filled in order up to the day asked
    // for; later calls reuse them.
    while (static_cast<int>(closes.size()) <= dayIndex - first) {
        const int index = first + static_cast<int>(closes.size());
        Rng rng = Rng::forKeys(m_seed, {instrument.id, m_days[static_cast<std::size_t>(index)], 1});
        const double previous = static_cast<double>(closes.back());
        // Pulls the price back towards the base price: at twice the base, 0.01 * ln 2 takes about
        // 0.7 percent off that day.
        const double pull = 0.01 * std::log(previous / static_cast<double>(instrument.basePrice));
        closes.push_back(toTick(previous * std::exp(volatility * rng.normal() - pull), instrument.tick));
    }
    // A day before the listing gets the first close, which is the base price rounded to the tick.
    return closes[static_cast<std::size_t>(std::max(dayIndex - first, 0))];
}

std::int64_t Market::openAt(const Instrument &instrument, int dayIndex) const
{
    if (dayIndex <= firstIndex(instrument))
        return toTick(static_cast<double>(instrument.basePrice), instrument.tick);
    const double previous = static_cast<double>(closeAt(instrument, dayIndex - 1));
    Rng rng = Rng::forKeys(m_seed, {instrument.id, m_days[static_cast<std::size_t>(dayIndex)], 3});
    // The open departs from the previous close by a random gap: a draw of 1 on 1,000,000 gives
    // 1,003,000.
    return toTick(previous * (1.0 + 0.003 * rng.normal()), instrument.tick);
}

std::int64_t Market::previousClose(const Instrument &instrument) const
{
    const int index = currentIndex();
    if (index <= firstIndex(instrument))
        return toTick(static_cast<double>(instrument.basePrice), instrument.tick);
    return closeAt(instrument, index - 1);
}

bool Market::tradesOn(const Instrument &instrument, int dayIndex) const
{
    if (instrument.isMenu() || dayIndex < firstIndex(instrument) || dayIndex > currentIndex())
        return false;
    // Past days have trades even for suspended or daily-only instruments; those two conditions
    // count for the current day alone.
    return dayIndex < currentIndex() || (!instrument.suspended && instrument.tradesIntraday());
}

Market::PathShape Market::pathShape(const Instrument &instrument, int dayIndex) const
{
    const int day = m_days[static_cast<std::size_t>(dayIndex)];
    Rng countRng = Rng::forKeys(m_seed, {instrument.id, day, 2});
    // Daily-only instruments still need a path to derive their daily bars from, hence a mean of 40
    // for them.
    const int mean = instrument.tradesIntraday() ? instrument.tradesPerDay : 40;
    PathShape shape;
    shape.count = std::max(1, static_cast<int>(mean * (0.7 + 0.6 * countRng.uniform())));
    shape.open = static_cast<double>(openAt(instrument, dayIndex));
    shape.close = static_cast<double>(closeAt(instrument, dayIndex));
    shape.step = dailyVolatility(instrument) * shape.open / std::sqrt(static_cast<double>(shape.count)) * 1.5;
    Rng walk = Rng::forKeys(m_seed, {instrument.id, day, 5});
    double end = 0;
    // A dry run of the walk that walkPath() repeats, so keys and number of draws must match there.
    // The gap is how far the walk misses the close: open 1000, close 1010 and a walk of +30 give
    // 20.
    for (int k = 1; k < shape.count; ++k)
        end += shape.step * walk.normal();
    shape.gap = end - (shape.close - shape.open);
    return shape;
}

template <typename Visit>
void Market::walkPath(const Instrument &instrument, int dayIndex, const PathShape &shape, Visit &&visit) const
{
    const int day = m_days[static_cast<std::size_t>(dayIndex)];
    Rng walk = Rng::forKeys(m_seed, {instrument.id, day, 5});
    Rng volumes = Rng::forKeys(m_seed, {instrument.id, day, 6});
    const double spread = static_cast<double>(instrument.maxVolume - instrument.minVolume);
    double position = 0;
    for (int k = 0; k < shape.count; ++k) {
        if (k > 0)
            position += shape.step * walk.normal();
        // Spreads the gap evenly over the path: the first of several trades is at the open, and
        // the last has the whole gap taken off and lands on the close. A single trade gets share 1
        // and so trades at the close.
        const double share = shape.count > 1 ? static_cast<double>(k) / (shape.count - 1) : 1.0;
        const double u = volumes.uniform();
        // Squaring favours small trades: for volumes of 10 to 2500, a draw of 0.5 gives 10 + 622 =
        // 632.
        const std::int64_t volume = instrument.minVolume + static_cast<std::int64_t>(u * u * spread);
        visit(toTick(shape.open + position - share * shape.gap, instrument.tick),
              std::max<std::int64_t>(volume, 1));
    }
}

std::vector<Trade> Market::tradesOf(const Instrument &instrument, int dayIndex) const
{
    if (!tradesOn(instrument, dayIndex))
        return {};
    const PathShape shape = pathShape(instrument, dayIndex);
    Rng times = Rng::forKeys(m_seed, {instrument.id, m_days[static_cast<std::size_t>(dayIndex)], 7});
    std::vector<int> seconds(static_cast<std::size_t>(shape.count));
    for (int &second : seconds)
        second = static_cast<int>(times.between(OpeningSeconds, ClosingSeconds - 1));
    // The path below is in trading order and the bar builders need ascending times; several trades
    // may share a second.
    std::sort(seconds.begin(), seconds.end());

    std::vector<Trade> trades;
    trades.reserve(seconds.size());
    walkPath(instrument, dayIndex, shape, [&](std::int64_t price, std::int64_t volume) {
        trades.push_back(Trade{seconds[trades.size()], price, volume});
    });
    return trades;
}

// The same bar as aggregating tradesOf, without placing the trades in time.
Bar Market::dailyBarOf(const Instrument &instrument, int dayIndex) const
{
    Bar bar;
    bar.day = m_days[static_cast<std::size_t>(dayIndex)];
    bool first = true;
    walkPath(instrument, dayIndex, pathShape(instrument, dayIndex),
             [&](std::int64_t price, std::int64_t volume) {
                 // The first price has to set low and high, or they would be compared with the
                 // bar's initial values.
                 if (first)
                     bar.open = bar.low = bar.high = price;
                 first = false;
                 bar.close = price;
                 bar.low = std::min(bar.low, price);
                 bar.high = std::max(bar.high, price);
                 bar.volume += volume;
             });
    return bar;
}

std::vector<Bar> Market::barsOfDay(const Instrument &instrument, int dayIndex, Period period) const
{
    return aggregate(tradesOf(instrument, dayIndex), m_days[static_cast<std::size_t>(dayIndex)], period);
}

const std::vector<Bar> &Market::dailyBars(const Instrument &instrument) const
{
    std::vector<Bar> &bars = m_dailyBars[instrument.id];
    const int end = currentIndex();
    // Resumes after the last cached bar, so a rollover adds just the day that has finished. The
    // current day is left out.
    int index = bars.empty()
                    ? firstIndex(instrument)
                    : static_cast<int>(std::upper_bound(m_days.begin(), m_days.end(), bars.back().day) -
                                       m_days.begin());
    for (; index < end; ++index)
        bars.push_back(dailyBarOf(instrument, index));
    return bars;
}

HistoryReply Market::history(const Instrument &instrument, Period period, int fromDay, int toDay) const
{
    if (!instrument.hasPeriod(period) || fromDay > toDay)
        return {};
    std::vector<Bar> all;
    // Daily and every period above it get the same daily bars, not merged any further.
    if (period >= Daily) {
        const std::vector<Bar> &daily = dailyBars(instrument);
        const auto end = std::upper_bound(daily.begin(), daily.end(), toDay,
                                          [](int day, const Bar &bar) { return day < bar.day; });
        // Bars before fromDay stay in for now: they go into the count and supply the warm-up rows.
        all.assign(daily.begin(), end);
    } else {
        const int first = std::max(firstIndex(instrument), currentIndex() - IntradayHistoryDays);
        for (int index = first; index < currentIndex() && m_days[static_cast<std::size_t>(index)] <= toDay;
             ++index) {
            for (const Bar &bar : barsOfDay(instrument, index, period))
                all.push_back(bar);
        }
    }
    const auto firstInRange = std::lower_bound(all.begin(), all.end(), fromDay,
                                               [](const Bar &bar, int day) { return bar.day < day; });
    HistoryReply reply;
    reply.seriesCount = static_cast<int>(all.end() - firstInRange);
    if (reply.seriesCount == 0)
        return {};
    reply.count = static_cast<int>(all.size());
    // Rows before the range are limited by what exists: with 500 bars up to toDay and 480 of them
    // in range, at most 20 are put in front.
    const int loaded = reply.seriesCount + std::min(WarmUpBars, reply.count - reply.seriesCount);
    reply.rows.assign(all.end() - loaded, all.end());
    return reply;
}

int Market::distinctKeys(const Instrument &instrument, int (*key)(int)) const
{
    std::set<int> keys;
    // Runs from the listing through the current day, so a period just begun counts too: a Friday
    // and the Monday after it make two weeks.
    for (std::size_t index = static_cast<std::size_t>(firstIndex(instrument)); index < m_days.size(); ++index)
        keys.insert(key(m_days[index]));
    return static_cast<int>(keys.size());
}

int Market::weekCount(const Instrument &instrument) const
{
    return instrument.hasPeriod(Weekly) ? distinctKeys(instrument, WireText::isoWeekKey) : 0;
}

int Market::monthCount(const Instrument &instrument) const
{
    return instrument.hasPeriod(Monthly) ? distinctKeys(instrument, WireText::monthKey) : 0;
}
