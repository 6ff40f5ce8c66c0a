#pragma once

// An exchange day as the data service's feeds show it, for the benchmarks of the market windows: instrument 1
// is the index, the others shares whose base prices spread from 20 to 40,000 forints, every 29th of them
// suspended (it never trades and its quote-board row is grey). Each trade's price walks on from the
// instrument's last one (RandomWalkBars), and a few liquid shares trade far more often than the rest. The
// quote board and the order book are derived from the trades so far, in the feeds' line formats. A market
// always makes the same day.

#include "RandomWalkBars.h"
#include "core/InstData.h"
#include "core/InstrumentList.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

class SimulatedMarket
{
public:
    static constexpr int Instruments = 300;
    static constexpr int TradesPerSecond = 10;
    static constexpr int OpeningSeconds = 9 * 3600;

    SimulatedMarket()
    {
        Mix mix(59);
        QSet<QString> taken;
        for (int id = 1; id <= Instruments; ++id) {
            TInstData record;
            record.Id = id;
            record.ParentId = id == 1 ? 2 : 3;
            record.InstType = id == 1 ? 2 : 1;
            record.Kind = id == 1 ? QStringLiteral("index") : QStringLiteral("rv");
            record.Code = id == 1 ? QStringLiteral("BUX") : tickerCode(mix, taken);
            record.Name = record.Code;
            const double base = id == 1 ? 65'000 : 20 * std::exp(mix.uniform() * std::log(2'000.0));
            Instrument instrument{record, RandomWalkBars(quint64(id), base, 0.0006)};
            instrument.previousClose = instrument.last = std::llround(base * 100);
            instrument.suspended = id != 1 && id % 29 == 0;
            instrument.priceEarnings = id == 1 ? QStringLiteral("-") : hundredths(mix.between(300, 4'500));
            m_instruments.push_back(std::move(instrument));
        }
    }

    TInstrumentList instruments() const
    {
        TInstrumentList list;
        for (const Instrument &instrument : m_instruments)
            list.Add(instrument.record);
        return list;
    }
    TInstrumentList shares() const
    {
        TInstrumentList list;
        for (const Instrument &instrument : m_instruments) {
            if (!instrument.isIndex())
                list.Add(instrument.record);
        }
        return list;
    }
    const TInstData &record(int id) const { return m_instruments[size_t(id - 1)].record; }

    // The next count trades of the day onto the tape.
    void trade(int count)
    {
        for (int i = 0; i < count; ++i)
            tradeOnce();
    }
    int tradeCount() const { return m_tradeCount; }
    // The tape's text from a character position on: the intraday feed's reply.
    QByteArray tapeFrom(qint64 position) const { return m_tape.mid(std::max<qint64>(position, 0)); }
    // The quote-board reply: one line of 18 fields an instrument.
    QByteArray quoteBoard() const
    {
        QByteArray text;
        for (const Instrument &instrument : m_instruments)
            text += quoteLine(instrument).toUtf8() + '\n';
        return text;
    }
    // The order-book reply: one line of 42 fields a share that trades.
    QByteArray orderBook() const
    {
        QByteArray text;
        for (const Instrument &instrument : m_instruments) {
            if (!instrument.isIndex() && !instrument.suspended)
                text += bookLine(instrument).toUtf8() + '\n';
        }
        return text;
    }

private:
    // splitmix64, for the choices that are not prices: which instrument trades, volumes, order-book depth.
    class Mix
    {
    public:
        explicit Mix(quint64 seed) : m_state(seed) {}
        quint64 next()
        {
            quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            return z ^ (z >> 31);
        }
        // In [0, 1).
        double uniform() { return double(next() >> 11) * 0x1.0p-53; }
        qint64 between(qint64 low, qint64 high) { return low + qint64(next() % quint64(high - low + 1)); }

    private:
        quint64 m_state;
    };

    // One instrument and what its trades so far make of the quote board; prices in hundredths.
    struct Instrument
    {
        TInstData record;
        RandomWalkBars walk;
        qint64 previousClose = 0;
        qint64 last = 0, open = 0, low = 0, high = 0;
        qint64 quantity = 0;
        double turnover = 0;
        int trades = 0;
        int lastSeconds = -1;
        bool suspended = false;
        QString priceEarnings;

        bool isIndex() const { return record.Kind == QStringLiteral("index"); }
        // The order book's price step, by the price's size.
        qint64 tick() const { return last < 1'000 ? 1 : last < 10'000 ? 5 : last < 100'000 ? 10 : 50; }
        qint64 lot() const { return last < 100'000 ? 100 : 10; }
        // The last trade hit the bid or the ask; the spread is one step.
        qint64 bid() const { return std::max(last - (trades % 2 == 0 ? tick() : 0), tick()); }
    };

    // Whole hundredths with the decimal comma, as the service sends prices: "1245", "12,5", "0,35".
    static QString hundredths(qint64 value)
    {
        const qint64 magnitude = value < 0 ? -value : value;
        QString text = (value < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100);
        const qint64 fraction = magnitude % 100;
        if (fraction != 0)
            text += u',' + QString::number(fraction / 10);
        if (fraction % 10 != 0)
            text += QString::number(fraction % 10);
        return text;
    }
    static QString timeText(int seconds)
    {
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600)
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    // Codes of four to eight letters, some of them accented, as the exchange's tickers look; never twice.
    static QString tickerCode(Mix &mix, QSet<QString> &taken)
    {
        static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPRSTUVZÁÉÖŐÜ");
        QString code;
        do {
            code.clear();
            const int length = int(mix.between(4, 8));
            for (int i = 0; i < length; ++i)
                code += letters.at(int(mix.between(0, letters.size() - 1)));
        } while (taken.contains(code));
        taken.insert(code);
        return code;
    }

    void tradeOnce()
    {
        Instrument *instrument = nullptr;
        do {
            const double u = m_mix.uniform();
            instrument = &m_instruments[size_t(Instruments * u * u)];
        } while (instrument->suspended);
        const qint64 price = std::max<qint64>(1, std::llround(instrument->walk.next().close * 100));
        const qint64 volume = instrument->isIndex() ? m_mix.between(2'000'000, 40'000'000)
                                                    : m_mix.between(1, 40) * m_mix.between(1, 25);
        const int seconds = OpeningSeconds + m_tradeCount / TradesPerSecond;
        ++m_tradeCount;
        m_tape += QStringLiteral("%1;2024.03.12 %2;%3;%4;%5\n")
                      .arg(m_tradeCount)
                      .arg(timeText(seconds))
                      .arg(instrument->record.Id)
                      .arg(hundredths(price))
                      .arg(volume)
                      .toUtf8();
        if (instrument->trades++ == 0)
            instrument->open = instrument->low = instrument->high = price;
        instrument->last = price;
        instrument->low = std::min(instrument->low, price);
        instrument->high = std::max(instrument->high, price);
        instrument->quantity += volume;
        // An index's volume is its turnover in forints already.
        instrument->turnover += instrument->isIndex() ? double(volume) : double(price) / 100 * double(volume);
        instrument->lastSeconds = seconds;
    }

    static QString quoteLine(const Instrument &s)
    {
        Mix mix(quint64(s.record.Id) * 1'000'003 + quint64(s.trades));
        const qint64 change = s.last - s.previousClose;
        const double percent = double(change) * 100 / double(s.previousClose);
        const bool book = !s.isIndex() && !s.suspended;
        const QString none = QStringLiteral("0");
        const QStringList fields = {
            QString::number(s.record.Id),
            s.trades > 0 ? timeText(s.lastSeconds) : QString(),
            hundredths(s.last),
            hundredths(change),
            hundredths(std::llround(percent * 100)),
            QString::number(s.quantity),
            book ? hundredths(s.bid()) : none,
            book ? QString::number(s.lot() * mix.between(1, 20)) : none,
            book ? hundredths(s.bid() + s.tick()) : none,
            book ? QString::number(s.lot() * mix.between(1, 20)) : none,
            hundredths(s.open),
            hundredths(s.previousClose),
            hundredths(s.low),
            hundredths(s.high),
            QString::number(std::llround(s.turnover)),
            QString::number(s.trades),
            s.priceEarnings,
            s.suspended ? none : QStringLiteral("1"),
        };
        return fields.join(u';');
    }

    // Five levels a side from the best bid and ask outwards: price, quantity, firms and orders.
    static QString bookLine(const Instrument &s)
    {
        Mix mix(quint64(s.record.Id) * 7'919 + quint64(s.trades) * 104'729);
        QString bids, asks;
        for (int level = 0; level < 5; ++level) {
            const auto side = [&](qint64 price) {
                const qint64 firms = mix.between(1, 6);
                return QStringLiteral(";%1;%2;%3;%4")
                    .arg(hundredths(price))
                    .arg(s.lot() * mix.between(1, 40))
                    .arg(firms)
                    .arg(firms + mix.between(0, 4));
            };
            bids += side(std::max(s.bid() - level * s.tick(), s.tick()));
            asks += side(s.bid() + (level + 1) * s.tick());
        }
        return timeText(std::max(s.lastSeconds, OpeningSeconds)) + u';' + QString::number(s.record.Id) +
               bids + asks;
    }

    std::vector<Instrument> m_instruments;
    Mix m_mix{2024};
    QByteArray m_tape;
    int m_tradeCount = 0;
};
