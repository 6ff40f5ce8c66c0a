#pragma once

#include "core/DataList.h"

#include <QString>
#include <QStringList>
#include <vector>

// Turns the day's trades into bar rows of a chart's period and regroups daily bars into weeks or months.
// Times are whole milliseconds since 1899-12-30 00:00, so interval boundaries compare exactly.

// One trade: its time, price and volume.
struct Trade
{
    qint64 msecs = 0;
    double price = 0;
    double volume = 0;
};
using TradeList = std::vector<Trade>;

// The triple list the loader and live refresh collect: entries 3k, 3k+1, 3k+2 are the texts of one
// trade's date-time (a day number), price and volume. A last incomplete group is ignored.
// Raises ConvertError when a text of a complete triple is not a number.
TradeList ParseTrades(const QStringList &triples);

// Appends to triples the date-time, price and volume texts of every stored trade line ("x;date-time;id;
// price;volume;...") of the instrument. Raises ListIndexError on a line too short, ConvertError on an id
// that is no integer.
void CollectTrades(const QStringList &tradeLines, int instrumentId, QStringList &triples);

// Group key of a day for the weekly (8: ISO week with its ISO year) and monthly (9: month with its year)
// regrouping; -1 for every other period.
int PeriodKey(int day, int period);

// Bars of period 1..5 (1, 5, 10, 15, 30 minutes), each stamped with the end of its interval.
std::vector<TReszvenyData> AggregateMinutes(const TradeList &trades, int period);
// 60-minute bars, keyed by the hour of the day and stamped with the next full hour.
std::vector<TReszvenyData> AggregateHourly(const TradeList &trades);

// The bar as a row of the service's candle reply, "date-time;open;close;low;high;volume;" in the general
// number format (note the trailing ";").
QString BarRowText(const TReszvenyData &bar);

// Today's daily row of the triple list, "day;open;close;low;high;volume" (no trailing ";"); open and close
// are copied as the triples hold them. Empty for a list without a complete triple. Raises ConvertError on a
// text that is not a number.
QString DailyRowText(const QStringList &triples);

// Weekly (8) or monthly (9) bars of daily bars, oldest first: date and close of a group's last bar, open
// of its first, lowest low, highest high, summed volume. seriesCount counts the groups whose last daily
// bar index is greater than firstShownIndex (the first daily bar of the price series).
struct WeekMonthGroups
{
    TDataList bars;
    int seriesCount = 0;
};
WeekMonthGroups GroupWeeksMonths(const TDataList &daily, int period, qsizetype firstShownIndex);

class TReszveny;

// Replaces the daily bars of the instrument by weekly (8) or monthly (9) bars in place: LoadedCount and
// SeriesCount follow the groups, the x positions are renumbered below Count (set beforehand).
void AggregateWeeksMonths(TReszveny &instrument, int period);
