// Parsing a 1,000,000-row "getdata.php" reply from its received bytes into the bar lists (ms per reply), and
// aggregating a million trades into minute bars (ms per run).
#include "core/BarAggregation.h"
#include "core/DataList.h"
#include "core/XValueList.h"
#include "dataservice/HistoryReply.h"
#include "platform/DayNumber.h"
#include "platform/HttpRequest.h"

#include <QDate>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int Rows = 1'000'000;

// A daily reply byte for byte as the stand-in service sends it: its header, then rows of
// "yyyy.MM.dd;open;close;low;high;volume" with prices in hundredths and a decimal comma and 7-digit volumes,
// oldest first. The dates go back a day a row from today; since a million days reach back before the year
// 1, they start again from today every 300,000 rows, so each stays a date the service can send.
QByteArray dailyReplyBytes()
{
    std::string text = "STATUS:ok\nCOUNT:" + std::to_string(Rows) + "\nLOADED:" + std::to_string(Rows) +
                       "\nSERIES:" + std::to_string(Rows) + '\n';
    text.reserve(size_t(Rows) * 48);
    const auto hundredths = [](qint64 value) {
        std::string out = std::to_string(value / 100);
        if (const int fraction = int(value % 100); fraction != 0) {
            out += ',';
            out += char('0' + fraction / 10);
            if (fraction % 10 != 0)
                out += char('0' + fraction % 10);
        }
        return out;
    };
    const QDate today = QDate::currentDate();
    qint64 price = 100'000;
    for (int i = 0; i < Rows; ++i) {
        price = std::max<qint64>(1'000, price + (qint64(i) * 7919) % 201 - 100);
        const QDate day = today.addDays(-((Rows - 1 - i) % 300'000));
        text += day.toString(QStringLiteral("yyyy.MM.dd")).toStdString() + ';' + hundredths(price) + ';' +
                hundredths(price + 37) + ';' + hundredths(price - 125) + ';' + hundredths(price + 150) + ';' +
                std::to_string(1'000'000 + (qint64(i) * 104'729) % 9'000'000) + '\n';
    }
    return QByteArray::fromStdString(text);
}

// From the reply's received bytes to the filled bar list and x positions, as the chart loader goes.
// Arg 0: into new lists, as a chart's first load. Arg 1: into the lists of the previous load, cleared, as
// the loader refills an instrument's lists on every later load; their memory is already mapped, so this
// shows the parsing alone, without the cost of first touching 50 MB of fresh pages.
void BM_ParseDailyReply(benchmark::State &state)
{
    HttpResult received;
    received.failure = HttpResult::NoFailure;
    received.contentType = "text/plain; charset=utf-8";
    static const QByteArray wireText = dailyReplyBytes();
    received.body = wireText;
    const bool reuse = state.range(0) != 0;
    HistoryReply kept;
    TDataList keptBars;
    TXValueList keptXs;
    if (reuse) {
        kept.load(received.utf8());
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
        reply.load(received.utf8());
        const auto header = reply.header();
        reply.readBars(7, bars);
        xs.addRange(header.count - qint32(bars.count()), bars.count());
        benchmark::DoNotOptimize(bars.closes().data());
        size_t bytes = xs.items().size_bytes();
        for (const auto column :
             {bars.dates(), bars.lows(), bars.highs(), bars.opens(), bars.closes(), bars.volumes()})
            bytes += column.size_bytes();
        bytesPerBar = bytes / size_t(bars.count());
    }
    state.SetLabel(reuse ? "reused lists" : "new lists");
    state.SetItemsProcessed(state.iterations() * Rows);
    state.counters["rows/s"] =
        benchmark::Counter(double(state.iterations()) * Rows, benchmark::Counter::kIsRate);
    state.counters["bytes/bar"] = double(bytesPerBar);
    state.counters["reply MB"] = double(received.body.size()) / 1e6;
}
// A run takes about half a second: enough runs per repetition to give a steady mean.
BENCHMARK(BM_ParseDailyReply)->Arg(0)->Arg(1)->MinTime(4.0)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_AggregateOneMinute)->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
