#pragma once

#include "core/ListIndexError.h"
#include "platform/HugePageAllocator.h"

#include <span>
#include <vector>

// One bar, the one shape of a bar everywhere (loaded, aggregated, merged live). For daily and longer bars
// Date is the day; a tick "bar" carries its price in Close.
struct TReszvenyData
{
    double Date = 0; // day number (days since 1899-12-30, fraction = time of day)
    double Low = 0;
    double High = 0;
    double Open = 0;
    double Close = 0;
    double Volume = 0;

    void SetDate(double v) { Date = v; }
    void SetLow(double v) { Low = v; }
    void SetHigh(double v) { High = v; }
    void SetOpen(double v) { Open = v; }
    void SetClose(double v) { Close = v; }
    void SetVolume(double v) { Volume = v; }
};

// A chart's bars, oldest first. Each field is held in a column of its own: the indicators read one or
// a few fields bar after bar, and reading them across whole bars costs them more than their arithmetic.
// An index outside the list raises ListIndexError.
class TDataList
{
public:
    qsizetype count() const { return qsizetype(m_close.size()); }
    bool isEmpty() const { return m_close.empty(); }
    void clear();
    void reserve(qsizetype n);
    // Bar index: a copy of the bar.
    TReszvenyData item(qsizetype index) const
    {
        check(index);
        const size_t i = size_t(index);
        return {m_date[i], m_low[i], m_high[i], m_open[i], m_close[i], m_volume[i]};
    }
    // One field of every bar, bar i at index i.
    std::span<const double> dates() const { return m_date; }
    std::span<const double> lows() const { return m_low; }
    std::span<const double> highs() const { return m_high; }
    std::span<const double> opens() const { return m_open; }
    std::span<const double> closes() const { return m_close; }
    std::span<const double> volumes() const { return m_volume; }

    // Build the bar with designated initialisers ({.Date = ..., .Low = ..., ...}): the compiler then
    // holds every value to its field.
    void AddData(const TReszvenyData &bar)
    {
        m_date.push_back(bar.Date);
        m_low.push_back(bar.Low);
        m_high.push_back(bar.High);
        m_open.push_back(bar.Open);
        m_close.push_back(bar.Close);
        m_volume.push_back(bar.Volume);
    }

    double GetDate(qsizetype index) const { return m_date[at(index)]; }
    double GetLow(qsizetype index) const { return m_low[at(index)]; }
    double GetHigh(qsizetype index) const { return m_high[at(index)]; }
    double GetOpen(qsizetype index) const { return m_open[at(index)]; }
    double GetClose(qsizetype index) const { return m_close[at(index)]; }
    double GetVolume(qsizetype index) const { return m_volume[at(index)]; }

    void SetLow(qsizetype index, double v) { m_low[at(index)] = v; }
    void SetHigh(qsizetype index, double v) { m_high[at(index)] = v; }
    void SetOpen(qsizetype index, double v) { m_open[at(index)] = v; }
    void SetClose(qsizetype index, double v) { m_close[at(index)] = v; }
    void SetVolume(qsizetype index, double v) { m_volume[at(index)] = v; }

    void AddList(const TDataList &other);
    void Assign(const TDataList &other);

private:
    void check(qsizetype index) const
    {
        if (index < 0 || index >= count())
            throw ListIndexError(index);
    }
    size_t at(qsizetype index) const
    {
        check(index);
        return size_t(index);
    }
    HugePageVector<double> m_date, m_low, m_high, m_open, m_close, m_volume;
    static HugePageVector<double> TDataList::*const Columns[6];
};
