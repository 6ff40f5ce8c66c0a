/*
 * Builds chart bars from trades and merges daily bars into longer ones. Trade texts collected as
 * triples are parsed into numbers, and one pass over them feeds a running bar that is written out
 * when a trade falls beyond it and once more after the last trade. The weekly and monthly path
 * instead merges neighbouring daily bars that share a period key. Both paths take their input in
 * the order given and never sort it, so trades and bars must arrive oldest first.
 */
#include "core/BarAggregation.h"

#include "core/ConvertError.h"
#include "core/ListIndexError.h"
#include "core/Reszveny.h"
#include "platform/DayNumber.h"
#include "platform/HunFormat.h"
#include "platform/Rounding.h"

#include <QDate>

namespace {

constexpr qint64 MsecsPerMinute = 60'000;
constexpr qint64 MsecsPerHour = 3'600'000;
constexpr qint64 MsecsPerDay = 86'400'000;

qint64 floorDiv(qint64 a, qint64 b)
{
    // Division in C++ truncates toward zero, which would put times before the day-number epoch in
    // the wrong interval: -1 / 60000 is 0, while the floor returned here is -1.
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

qint64 dayStart(qint64 msecs)
{
    return floorDiv(msecs, MsecsPerDay) * MsecsPerDay;
}

double toNumber(QStringView text)
{
    bool ok = false;
    const double value = HunFormat::strToFloat(text, &ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

int toInteger(QStringView text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

int minuteStep(int period)
{
    switch (period) {
    case 1:
        return 1;
    case 2:
        return 5;
    case 3:
        return 10;
    case 4:
        return 15;
    case 5:
        return 30;
    default:
        throw std::invalid_argument("AggregateMinutes: not a minute period");
    }
}

// The running bar of an aggregation. Its stamp stays in whole milliseconds, so that interval boundaries
// compare exactly; the bar takes it as a day number when it is emitted.
class BarBuilder
{
public:
    // Replaces the whole record, so no volume of the previous bar survives. The opening trade's
    // own volume is not counted here; callers must pass the same trade to add() afterwards.
    void start(qint64 stamp, double price)
    {
        m_stamp = stamp;
        m_bar = {.Low = price, .High = price, .Open = price, .Close = price};
    }
    void add(const Trade &t)
    {
        m_bar.Close = t.price;
        if (t.price > m_bar.High)
            m_bar.High = t.price;
        if (t.price < m_bar.Low)
            m_bar.Low = t.price;
        m_bar.Volume += t.volume;
    }
    // A bar whose trades sum to no volume is dropped.
    void emitTo(std::vector<TReszvenyData> &bars, qint64 stamp) const
    {
        if (m_bar.Volume > 0) {
            bars.push_back(m_bar);
            bars.back().Date = DayNumber::fromMsecs(stamp);
        }
    }
    qint64 stamp() const { return m_stamp; }

private:
    qint64 m_stamp = 0;
    TReszvenyData m_bar;
};

// The stamp of an hourly bar: the next full hour on the day of `at`, keeping the milliseconds of `at`.
qint64 hourlyStamp(int hourKey, qint64 at)
{
    return dayStart(at) + qint64(hourKey + 1) * MsecsPerHour + (at - dayStart(at)) % 1000;
}

} // namespace

TradeList ParseTrades(const QStringList &triples)
{
    TradeList trades;
    trades.reserve(size_t(triples.size() / 3));
    for (qsizetype k = 0; k + 2 < triples.size(); k += 3)
        trades.push_back(Trade{DayNumber::toMsecs(toNumber(triples[k])), toNumber(triples[k + 1]),
                               toNumber(triples[k + 2])});
    return trades;
}

void CollectTrades(const QStringList &tradeLines, int instrumentId, QStringList &triples)
{
    for (const QString &line : tradeLines) {
        const QList<QStringView> fields = QStringView(line).split(u';');
        // Index 2 is read first, then 3 and 4, so the error carries the first index that is
        // missing: a line of four fields reports 4. The check comes before the id comparison, so a
        // short line of another instrument raises too.
        if (fields.size() < 5)
            throw ListIndexError(fields.size() < 3 ? 2 : fields.size());
        if (toInteger(fields[2]) != instrumentId)
            continue;
        triples << fields[1].toString() << fields[3].toString() << fields[4].toString();
    }
}

int PeriodKey(int day, int period)
{
    if (period != 8 && period != 9)
        return -1;
    const QDate date = DayNumber::toDateTime(day).date();
    if (period == 9)
        return date.year() * 100 + date.month();
    // The ISO year can differ from the calendar year around New Year: 2024-12-30 lies in week 1 of
    // 2025 and gets 202501. Using date.year() would give 202401 and split that week in two.
    int isoYear = 0;
    const int week = date.weekNumber(&isoYear);
    return isoYear * 100 + week;
}

std::vector<TReszvenyData> AggregateMinutes(const TradeList &trades, int period)
{
    const qint64 stepMs = minuteStep(period) * MsecsPerMinute;
    std::vector<TReszvenyData> bars;
    BarBuilder bar;
    bool open = false;
    for (const Trade &t : trades) {
        // The end stamp itself still belongs to the running bar. With 5-minute bars, a trade at
        // 09:02 opens the bar stamped 09:05; one at exactly 09:05:00.000 joins it, and one a
        // millisecond later opens the bar ending 09:10.
        if (!open || t.msecs > bar.stamp()) {
            if (open)
                bar.emitTo(bars, bar.stamp());
            // Steps divide an hour, so flooring the time of day to the step is the same as flooring
            // the minute of the hour; the end may fall on the next day.
            bar.start((floorDiv(t.msecs, stepMs) + 1) * stepMs, t.price);
            open = true;
        }
        bar.add(t);
    }
    // No later trade closes the last bar, so it is written here.
    if (open)
        bar.emitTo(bars, bar.stamp());
    return bars;
}

std::vector<TReszvenyData> AggregateHourly(const TradeList &trades)
{
    std::vector<TReszvenyData> bars;
    BarBuilder bar;
    int key = -1;
    for (const Trade &t : trades) {
        const int hour = int((t.msecs - dayStart(t.msecs)) / MsecsPerHour);
        if (key < 0 || hour > key) {
            // The day and milliseconds of the stamp come from the trade that closes the bar: hour
            // 9 closed by a trade at 10:00:05.250 is stamped 10:00:00.250.
            if (key >= 0)
                bar.emitTo(bars, hourlyStamp(key, t.msecs));
            key = hour;
            // The stored stamp is not used for hourly bars, hence the 0.
            bar.start(0, t.price);
        }
        bar.add(t);
    }
    if (key >= 0)
        bar.emitTo(bars, hourlyStamp(key, trades.back().msecs));
    return bars;
}

QString BarRowText(const TReszvenyData &bar)
{
    QString text;
    for (double v : {bar.Date, bar.Open, bar.Close, bar.Low, bar.High, bar.Volume})
        text += HunFormat::floatToStr(v) + u';';
    return text;
}

QString DailyRowText(const QStringList &triples)
{
    const TradeList trades = ParseTrades(triples);
    if (trades.empty())
        return {};
    // Index of the price in the last complete triple: 7 entries hold two triples, and 2 * 3 - 2
    // gives 4.
    const qsizetype lastPrice = (triples.size() / 3) * 3 - 2;
    double high = 0;
    double low = trades.front().price;
    double volume = 0;
    for (const Trade &t : trades) {
        high = std::max(high, t.price);
        low = std::min(low, t.price);
        volume += t.volume;
    }
    return QString::number(floorDiv(trades.front().msecs, MsecsPerDay)) + u';' + triples[1] + u';' +
           triples[lastPrice] + u';' + HunFormat::floatToStr(low) + u';' + HunFormat::floatToStr(high) +
           u';' + HunFormat::floatToStr(volume);
}

WeekMonthGroups GroupWeeksMonths(const TDataList &daily, int period, qsizetype firstShownIndex)
{
    WeekMonthGroups result;
    const qsizetype count = daily.count();
    TReszvenyData group;
    int groupKey = 0;
    // Stores the finished group and counts it by the index of its last daily bar: with
    // firstShownIndex 10, a group ending at 15 counts and one ending at 10 does not.
    const auto close = [&](qsizetype last) {
        result.bars.AddData(group);
        if (last > firstShownIndex)
            ++result.seriesCount;
    };
    for (qsizetype i = 0; i < count; ++i) {
        const TReszvenyData bar = daily.item(i);
        const int key = PeriodKey(int(roundHalfEven(bar.Date)), period);
        // Only neighbouring bars are compared. The i > 0 test keeps the first bar from being
        // merged into the still empty group.
        if (i > 0 && key == groupKey) {
            group.Date = bar.Date;
            group.Close = bar.Close;
            group.Low = std::min(group.Low, bar.Low);
            group.High = std::max(group.High, bar.High);
            group.Volume += bar.Volume;
            continue;
        }
        if (i > 0)
            close(i - 1);
        group = bar;
        groupKey = key;
    }
    if (count > 0)
        close(count - 1);
    return result;
}

void AggregateWeeksMonths(TReszveny &instrument, int period)
{
    // The index of the first shown daily bar must be taken from the old LoadedCount and
    // SeriesCount, before both are overwritten below.
    WeekMonthGroups groups =
        GroupWeeksMonths(instrument.DataList, period, instrument.LoadedCount - instrument.SeriesCount);
    instrument.DataList = std::move(groups.bars);
    instrument.LoadedCount = qint32(instrument.DataList.count());
    instrument.SeriesCount = groups.seriesCount;
    instrument.XValueList.clear();
    // Needs the new LoadedCount: with Count 300 and 52 groups, the positions start at 248.
    instrument.XValueList.addRange(instrument.Count - instrument.LoadedCount, instrument.LoadedCount);
}
