// Parsing a large "getdata.php" reply into the bar lists, and aggregating a day's trades into minute bars.
#include "core/BarAggregation.h"
#include "core/DataList.h"
#include "core/XValueList.h"
#include "dataservice/HistoryReply.h"
#include "platform/DayNumber.h"
#include "platform/HunFormat.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 1'000'000;

// A daily reply as the service sends it: date texts, decimal-comma prices.
QString dailyReply()
{
    QStringList lines{QStringLiteral("OK"), QStringLiteral("Count:%1").arg(Rows),
                      QStringLiteral("Loaded:%1").arg(Rows), QStringLiteral("Series:%1").arg(Rows)};
    lines.reserve(Rows + 4);
    QDate day(1900, 1, 1);
    double price = 1000;
    for (int i = 0; i < Rows; ++i, day = day.addDays(1)) {
        price += (i % 21 - 10) * 0.25;
        lines << day.toString(QStringLiteral("yyyy.MM.dd")) + u';' + HunFormat::floatToStr(price) + u';' +
                     HunFormat::floatToStr(price + 1.5) + u';' + HunFormat::floatToStr(price - 2.25) + u';' +
                     HunFormat::floatToStr(price + 3) + u';' + QString::number(1000 + i % 977);
    }
    return lines.join(u'\n');
}

// Arg 0: into new lists, as a chart's first load. Arg 1: into the lists of the previous load, cleared, as
// the loader refills an instrument's lists on every later load; their memory is already mapped, so this
// shows the parsing alone, without the cost of first touching 50 MB of fresh pages.
void BM_ParseDailyReply(benchmark::State &state)
{
    static const QString text = dailyReply();
    const bool reuse = state.range(0) != 0;
    HistoryReply kept;
    TDataList keptBars;
    TXValueList keptXs;
    if (reuse) {
        kept.load(text);
        kept.readBars(7, keptBars);
    }
    size_t bytesPerBar = 0;
    for (auto _ : state) {
        HistoryReply fresh;
        TDataList freshBars;
        TXValueList freshXs;
        HistoryReply &reply = reuse ? kept : fresh;
        TDataList &bars = reuse ? keptBars : freshBars;
        TXValueList &xs = reuse ? keptXs : freshXs;
        bars.clear();
        xs.clear();
        reply.load(text);
        const auto header = reply.header();
        reply.readBars(7, bars);
        xs.addRange(header->count - qint32(bars.count()), bars.count());
        benchmark::DoNotOptimize(bars.items().data());
        bytesPerBar = (bars.items().size_bytes() + xs.items().size_bytes()) / size_t(bars.count());
    }
    state.SetLabel(reuse ? "reused lists" : "new lists");
    state.SetItemsProcessed(state.iterations() * Rows);
    state.counters["rows/s"] =
        benchmark::Counter(double(state.iterations()) * Rows, benchmark::Counter::kIsRate);
    state.counters["bytes/bar"] = double(bytesPerBar);
}
BENCHMARK(BM_ParseDailyReply)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AggregateOneMinute(benchmark::State &state)
{
    // A million trades over a week of trading days, a few per second.
    TradeList trades;
    trades.reserve(Rows);
    const qint64 start = DayNumber::toMsecs(DayNumber::fromDateTime(QDate(2011, 1, 3), QTime(9, 0)));
    for (int i = 0; i < Rows; ++i)
        trades.push_back(Trade{start + qint64(i) * 250, 1000 + (i % 37) * 0.5, double(1 + i % 13)});
    size_t rows = 0;
    for (auto _ : state) {
        const std::vector<TReszvenyData> bars = AggregateMinutes(trades, 1);
        rows = bars.size();
        benchmark::DoNotOptimize(bars.data());
    }
    state.counters["trades/s"] =
        benchmark::Counter(double(state.iterations()) * Rows, benchmark::Counter::kIsRate);
    state.counters["bars"] = double(rows);
}
BENCHMARK(BM_AggregateOneMinute)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
