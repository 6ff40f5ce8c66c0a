#pragma once

#include "core/ListIndexError.h"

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

// A chart's bars, oldest first, stored contiguously. An index outside the list raises ListIndexError.
// The closes are kept once more in a column of their own: the indicators read them bar after bar, and
// reading one field across whole bars costs them more than their arithmetic.
class TDataList
{
public:
    qsizetype count() const { return qsizetype(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    void clear()
    {
        m_items.clear();
        m_closes.clear();
    }
    void reserve(qsizetype n);
    std::span<const TReszvenyData> items() const { return m_items; }
    // Close of bar i at index i.
    std::span<const double> closes() const { return m_closes; }
    const TReszvenyData &item(qsizetype index) const { return at(index); }

    // Build the bar with designated initialisers ({.Date = ..., .Low = ..., ...}): the compiler then
    // holds every value to its field.
    void AddData(const TReszvenyData &bar)
    {
        m_items.push_back(bar);
        m_closes.push_back(bar.Close);
    }

    double GetDate(qsizetype index) const { return at(index).Date; }
    double GetLow(qsizetype index) const { return at(index).Low; }
    double GetHigh(qsizetype index) const { return at(index).High; }
    double GetOpen(qsizetype index) const { return at(index).Open; }
    double GetClose(qsizetype index) const { return at(index).Close; }
    double GetVolume(qsizetype index) const { return at(index).Volume; }

    void SetLow(qsizetype index, double v) { at(index).Low = v; }
    void SetHigh(qsizetype index, double v) { at(index).High = v; }
    void SetOpen(qsizetype index, double v) { at(index).Open = v; }
    void SetClose(qsizetype index, double v)
    {
        at(index).Close = v;
        m_closes[size_t(index)] = v;
    }
    void SetVolume(qsizetype index, double v) { at(index).Volume = v; }

    void AddList(const TDataList &other);
    void Assign(const TDataList &other);

private:
    const TReszvenyData &at(qsizetype index) const
    {
        if (index < 0 || index >= count())
            throw ListIndexError(index);
        return m_items[size_t(index)];
    }
    TReszvenyData &at(qsizetype index)
    {
        if (index < 0 || index >= count())
            throw ListIndexError(index);
        return m_items[size_t(index)];
    }

    std::vector<TReszvenyData> m_items;
    std::vector<double> m_closes;
};
