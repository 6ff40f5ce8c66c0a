#pragma once

#include "core/DataList.h"
#include "core/InstData.h"

#include <QStringList>
#include <functional>
#include <vector>

class TReszveny;

// The chart a live refresh merges new trades into.
class GrafFrissChart
{
public:
    // The chart's TChartPeriod code (0 ticks ... 9 monthly).
    virtual int refreshPeriod() const = 0;
    virtual TReszveny &refreshInstrument() = 0;
    // The bars changed: refill the price series from the newest SeriesCount bars, recalculate the
    // indicators, move the bottom axis by the bars appended (Count - PrevCount), retitle and redraw.
    virtual void UpdateSeries() = 0;

protected:
    ~GrafFrissChart() = default;
};

// Keeps a chart live: each run takes the lines of the day's trade list that arrived since the instrument's
// TradePos, keeps the trades of the chart's instrument, makes bar rows of the chart's period from them and
// merges the rows into the newest bar or appends new bars. Despite its name it is a plain object run on the
// main thread by its view.
//
// TradePos counts lines of one generation of the trade list: when the list has been emptied since (a new
// trading day), the run reads it from index 0 again.
class TGrafFrissThread
{
public:
    // Copies the trade list's lines from an index on (THttpConn::KoteslistGet2).
    using TradeSource = std::function<void(QStringList &lines, int fromIndex, quint32 *generation)>;
    // A whole day number.
    using DaySource = std::function<int()>;

    explicit TGrafFrissThread(GrafFrissChart &chart);

    void setTradeSource(TradeSource source) { m_tradeSource = std::move(source); }
    // The computer's date (daily merges) and the reference date (the server's today). By default the
    // computer's date and MainDoc's reference date.
    void setDaySources(DaySource computerToday, DaySource referenceDay);
    // The generation of the trade list in which the instrument's TradePos counts; the download that sets
    // TradePos sets it too.
    void SetTradeGeneration(quint32 generation) { m_generation = generation; }
    quint32 TradeGeneration() const { return m_generation; }

    // The day of the bar the refresh treats as current; moves forward when a bar of a later day is appended.
    double EndDay() const { return m_endDay; }
    void SetEndDay(double day) { m_endDay = day; }

    // While set, the view does not run the refresh. Set at creation.
    bool Stopped() const { return m_stop; }
    void SetStopped(bool stop) { m_stop = stop; }
    // Set by the view while a run is in progress.
    bool Busy() const { return m_busy; }
    void SetBusy(bool busy) { m_busy = busy; }

    // The view's copy of the chart's instrument record, taken before each run.
    TInstData Instrument;

    // One run. A trade or row text that is no number raises ConvertError (ListIndexError for a trade line
    // too short); the lines copied are counted as taken all the same, so a bad line is not read again.
    void Refresh();

private:
    using Rows = std::vector<TReszvenyData>;

    void copyNewLines(QStringList &lines);
    void MergeDaily(const QStringList &triples);
    void MergeHourly(const QStringList &triples);
    void MergeMinutes(const QStringList &triples, int period);
    void MergeTicks(const QStringList &triples);
    void MergeRows(const Rows &rows, double firstPrice);
    // mode 1: one row of the newest bar; mode 2: the finished newest bar and a new bar; -1: daily and ticks.
    void MergeBar(const Rows &rows, int mode, bool isLast, double volume);
    void mergeIntraday(const Rows &rows, int mode);
    void mergeDailyBar(const TReszvenyData &row);
    void mergeWeekMonthBar(const TReszvenyData &row, int period, double volume);
    void Append(const TReszvenyData &row);
    void takeValues(qsizetype index, const TReszvenyData &row);

    GrafFrissChart &m_chart;
    TradeSource m_tradeSource;
    DaySource m_computerToday;
    DaySource m_referenceDay;
    quint32 m_generation = 0;
    double m_endDay = 0;
    bool m_stop = true;
    bool m_busy = false;
};
