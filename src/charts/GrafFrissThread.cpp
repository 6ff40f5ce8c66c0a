/*
 * Merges the trades that arrived since the last run into a chart's bars. Refresh drives a run:
 * copyNewLines fetches the new lines, the instrument's triples become trades, a merge method
 * chosen by the period makes rows of them, and MergeBar changes or appends bars in the
 * instrument's DataList. The newest bar is held twice, as the instrument's Last values and as the
 * final entry of DataList, and intraday merges compare both with m_endDay. TradePos must belong to
 * the remembered generation before a run, or lines are missed or taken twice.
 */
#include "charts/GrafFrissThread.h"

#include "core/BarAggregation.h"
#include "core/ProgramState.h"
#include "core/Reszveny.h"
#include "platform/DayNumber.h"

#include <climits>
#include <cmath>

namespace {

// Two stamps within about a millionth of a day (86 ms) belong to the same bar.
bool sameStamp(double a, double b)
{
    return qAbs(DayNumber::toMsecs(a) - DayNumber::toMsecs(b)) < 87;
}

} // namespace

TGrafFrissThread::TGrafFrissThread(GrafFrissChart &chart)
    : m_chart(chart), m_computerToday([] { return DayNumber::dayOf(DayNumber::today()); }),
      m_referenceDay([] { return DayNumber::dayOf(ProgramState::ReferenceDate()); })
{}

void TGrafFrissThread::setDaySources(DaySource computerToday, DaySource referenceDay)
{
    m_computerToday = std::move(computerToday);
    m_referenceDay = std::move(referenceDay);
}

void TGrafFrissThread::Refresh()
{
    QStringList lines;
    copyNewLines(lines);
    TReszveny &instrument = m_chart.refreshInstrument();
    instrument.TradePos += qint32(lines.size());
    QStringList triples;
    CollectTrades(lines, Instrument.Id, triples);
    // Fewer than three entries hold no complete trade, and the merges below call front() on the
    // parsed list.
    if (triples.size() < 3)
        return;
    instrument.PrevCount = instrument.Count;
    const int period = m_chart.refreshPeriod();
    // Periods 8 and 9 also get a daily row here; mergeWeekMonthBar later folds it into the longer
    // bar.
    if (period >= 7)
        MergeDaily(triples);
    else if (period == 6)
        MergeHourly(triples);
    else if (period >= 1)
        MergeMinutes(triples, period);
    else
        MergeTicks(triples);
}

void TGrafFrissThread::copyNewLines(QStringList &lines)
{
    if (!m_tradeSource)
        return;
    TReszveny &instrument = m_chart.refreshInstrument();
    quint32 generation = m_generation;
    // The source reports its generation into a local copy, so the remembered one is still there to
    // compare. On a mismatch the lines were cut at an index of the former list and are dropped.
    // The second call may write m_generation directly, since index 0 fits whichever list it finds.
    m_tradeSource(lines, instrument.TradePos, &generation);
    if (generation == m_generation)
        return;
    // The list was emptied and has begun again since TradePos was counted.
    m_generation = generation;
    instrument.TradePos = 0;
    lines.clear();
    m_tradeSource(lines, 0, &m_generation);
}

void TGrafFrissThread::MergeDaily(const QStringList &triples)
{
    const TradeList trades = ParseTrades(triples);
    TReszveny &r = m_chart.refreshInstrument();
    const int today = m_computerToday();
    const int lastDay = DayNumber::dayOf(r.LastDate);
    // The computer's date lies before the newest bar: nothing to merge into.
    if (today < lastDay)
        return;
    TReszvenyData row;
    if (today > lastDay) {
        row.Date = std::floor(DayNumber::fromMsecs(trades.front().msecs));
        row.Open = trades.front().price;
        r.LastDate = row.Date;
        r.LastOpen = row.Open;
        r.LastVolume = 0;
        row.Low = row.Open;
        // Zero lets the first price become the high in the loop below. Trades at 50, 52 and 49
        // give open 50, high 52, low 49 and close 49.
        row.High = 0;
    } else {
        row.Date = lastDay;
        row.Open = r.LastOpen;
        row.Low = r.LastLow;
        row.High = r.LastHigh;
    }
    row.Close = trades.back().price;
    double volume = 0;
    for (const Trade &t : trades) {
        row.Low = std::min(row.Low, t.price);
        row.High = std::max(row.High, t.price);
        volume += t.volume;
    }
    r.LastVolume += volume;
    row.Volume = r.LastVolume;
    if (row.Open == 0)
        return;
    r.LastClose = row.Close;
    r.LastLow = row.Low;
    r.LastHigh = row.High;
    // The row carries the day's running volume, the last argument this run's share. With 300
    // traded earlier and 50 now, a daily bar is set to 350 while a weekly bar grows by 50.
    MergeBar({row}, -1, true, volume);
}

void TGrafFrissThread::MergeHourly(const QStringList &triples)
{
    const TradeList trades = ParseTrades(triples);
    MergeRows(AggregateHourly(trades), trades.front().price);
}

void TGrafFrissThread::MergeMinutes(const QStringList &triples, int period)
{
    const TradeList trades = ParseTrades(triples);
    MergeRows(AggregateMinutes(trades, period), trades.front().price);
}

void TGrafFrissThread::MergeTicks(const QStringList &triples)
{
    Rows rows;
    for (const Trade &t : ParseTrades(triples))
        rows.push_back({.Date = DayNumber::fromMsecs(t.msecs), .Close = t.price, .Volume = t.volume});
    if (!rows.empty())
        MergeBar(rows, -1, true, -1);
}

void TGrafFrissThread::MergeRows(const Rows &rows, double firstPrice)
{
    TReszveny &r = m_chart.refreshInstrument();
    for (size_t i = 0; i < rows.size(); ++i) {
        TReszvenyData row = rows[i];
        const bool isLast = i + 1 == rows.size();
        const int lastDay = DayNumber::dayOf(r.LastDate);
        // A newest bar of an earlier day than the server's today takes the first row of the new day.
        const bool sameBar = sameStamp(row.Date, r.LastDate) || lastDay < m_referenceDay();
        if (!sameBar) {
            // Copied before SetLastBar overwrites it: mode 2 needs the final values of the old bar
            // beside the new row.
            const TReszvenyData finished = r.LastBar();
            r.SetLastBar(row);
            MergeBar({finished, row}, 2, isLast, -1);
            continue;
        }
        // A bar of the current day is extended. Low 100, high 105, volume 200 and a row with 99,
        // 103, 50 give 99, 105, 250, in the row and the Last values alike.
        if (lastDay == int(m_endDay)) {
            row.Open = r.LastOpen;
            row.Volume += r.LastVolume;
            r.LastVolume = row.Volume;
            if (row.Low > r.LastLow)
                row.Low = r.LastLow;
            else
                r.LastLow = row.Low;
            if (row.High >= r.LastHigh)
                r.LastHigh = row.High;
            else
                row.High = r.LastHigh;
        } else {
            // The stored bar is of another day than m_endDay, so its values are replaced, not
            // widened.
            r.LastOpen = firstPrice;
            r.LastLow = row.Low;
            r.LastHigh = row.High;
            r.LastVolume = row.Volume;
        }
        r.LastClose = row.Close;
        r.LastDate = row.Date;
        MergeBar({row}, 1, isLast, -1);
    }
}

void TGrafFrissThread::MergeBar(const Rows &rows, int mode, bool isLast, double volume)
{
    const int period = m_chart.refreshPeriod();
    if (period == 0) {
        for (const TReszvenyData &row : rows)
            Append(row);
    } else if (period == 7) {
        mergeDailyBar(rows.front());
    } else if (period >= 8) {
        mergeWeekMonthBar(rows.front(), period, volume);
    } else {
        mergeIntraday(rows, mode);
    }
    const TReszveny &r = m_chart.refreshInstrument();
    // Held back until the last row, so a run with several rows redraws once.
    if (isLast && r.LoadedCount != 0)
        m_chart.UpdateSeries();
}

void TGrafFrissThread::mergeIntraday(const Rows &rows, int mode)
{
    const TReszveny &r = m_chart.refreshInstrument();
    const qsizetype last = r.DataList.count() - 1;
    // INT_MIN makes an empty list older than the end day, so its rows are appended. A newest bar
    // later than m_endDay leaves the list unchanged.
    const int lastDay = last < 0 ? INT_MIN : DayNumber::dayOf(r.DataList.GetDate(last));
    if (lastDay == int(m_endDay)) {
        takeValues(last, rows.front());
        if (mode == 2 && rows.size() > 1)
            Append(rows[1]);
    } else if (lastDay < int(m_endDay)) {
        for (const TReszvenyData &row : rows)
            Append(row);
    }
}

// The row's day, not the remembered end day, decides: a run after midnight starts the new day's bar.
void TGrafFrissThread::mergeDailyBar(const TReszvenyData &row)
{
    const TReszveny &r = m_chart.refreshInstrument();
    const qsizetype last = r.DataList.count() - 1;
    const int rowDay = DayNumber::dayOf(row.Date);
    if (last < 0 || rowDay > DayNumber::dayOf(r.DataList.GetDate(last)))
        Append(row);
    else if (rowDay == DayNumber::dayOf(r.DataList.GetDate(last)))
        takeValues(last, row);
}

void TGrafFrissThread::mergeWeekMonthBar(const TReszvenyData &row, int period, double volume)
{
    TReszveny &r = m_chart.refreshInstrument();
    const qsizetype last = r.DataList.count() - 1;
    const int rowDay = DayNumber::dayOf(row.Date);
    if (last < 0 ||
        PeriodKey(DayNumber::dayOf(r.DataList.GetDate(last)), period) != PeriodKey(rowDay, period)) {
        if (last < 0 || rowDay > DayNumber::dayOf(r.DataList.GetDate(last)))
            Append(row);
        return;
    }
    // Open and date stay those of the period's first row. Adding row.Volume instead would count
    // the day's earlier trades again.
    r.DataList.SetClose(last, row.Close);
    r.DataList.SetLow(last, std::min(r.DataList.GetLow(last), row.Low));
    r.DataList.SetHigh(last, std::max(r.DataList.GetHigh(last), row.High));
    r.DataList.SetVolume(last, r.DataList.GetVolume(last) + volume);
}

void TGrafFrissThread::takeValues(qsizetype index, const TReszvenyData &row)
{
    TDataList &bars = m_chart.refreshInstrument().DataList;
    bars.SetOpen(index, row.Open);
    bars.SetClose(index, row.Close);
    bars.SetLow(index, row.Low);
    bars.SetHigh(index, row.High);
    bars.SetVolume(index, row.Volume);
}

void TGrafFrissThread::Append(const TReszvenyData &row)
{
    TReszveny &r = m_chart.refreshInstrument();
    // Positions go on from the last one, 41 giving 42, and an empty list starts at Count. DataList
    // and XValueList grow together, so that a bar and its position share an index.
    const qint32 x = r.XValueList.isEmpty() ? r.Count : r.XValueList.GetValue(r.XValueList.count() - 1) + 1;
    r.XValueList.AddValue(x);
    r.DataList.AddData(row);
    ++r.LoadedCount;
    ++r.SeriesCount;
    ++r.Count;
    m_endDay = DayNumber::dayOf(row.Date);
}
