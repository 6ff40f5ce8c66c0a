// Parsing a 1,000,000-row "getdata.php" reply from its received bytes into the bar lists (ms per reply), and
// aggregating a million trades into minute bars (ms per run).
#include "RandomWalkBars.h"
#include "core/BarAggregation.h"
#include "core/DataList.h"
#include "core/XValueList.h"
#include "dataservice/HistoryReply.h"
#include "platform/DayNumber.h"
#include "platform/HttpRequest.h"

#include <QDate>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>

namespace {

constexpr int Rows = 1'000'000;

// A daily reply byte for byte as the stand-in service sends it: its header, then rows of
// "yyyy.MM.dd;open;close;low;high;volume" of random-walk bars, prices in hundredths with a decimal comma,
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
    RandomWalkBars walk(5);
    const auto cents = [](double price) { return std::llround(price * 100); };
    for (int i = 0; i < Rows; ++i) {
        const WalkBar bar = walk.next();
        const QDate day = today.addDays(-((Rows - 1 - i) % 300'000));
        text += day.toString(QStringLiteral("yyyy.MM.dd")).toStdString() + ';' + hundredths(cents(bar.open)) +
                ';' + hundredths(cents(bar.close)) + ';' + hundredths(cents(bar.low)) + ';' +
                hundredths(cents(bar.high)) + ';' + std::to_string(std::llround(bar.volume)) + '\n';
    }
    return QByteArray::fromStdString(text);
}

// From the reply's received bytes to the filled bar list and x positions, as the chart loader goes.
// First arg 0: into new lists, as a chart's first load. 1: into the lists of the previous load, cleared, as
// the loader refills an instrument's lists on every later load; their memory is already mapped, so this
// shows the parsing alone, without the cost of first touching 50 MB of fresh pages.
// Second arg 0: the same received buffer every time, read many times over. 1: freshly received bytes, as a
// new download's reply arrives: a new buffer each time, copied in (untimed) just before it is parsed.
void BM_ParseDailyReply(benchmark::State &state)
{
    HttpResult received;
    received.failure = HttpResult::NoFailure;
    received.contentType = "text/plain; charset=utf-8";
    static const QByteArray wireText = dailyReplyBytes();
    received.body = wireText;
    const bool reuse = state.range(0) != 0;
    const bool fresh = state.range(1) != 0;
    HistoryReply kept;
    TDataList keptBars;
    TXValueList keptXs;
    if (reuse) {
        kept.load(received.utf8());
        kept.readBars(7, keptBars);
    }
    size_t bytesPerBar = 0;
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            received.body = QByteArray(wireText.constData(), wireText.size());
            state.ResumeTiming();
        }
        HistoryReply newReply;
        TDataList newBars;
        TXValueList newXs;
        HistoryReply &reply = reuse ? kept : newReply;
        TDataList &bars = reuse ? keptBars : newBars;
        TXValueList &xs = reuse ? keptXs : newXs;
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
    state.SetLabel(std::string(reuse ? "reused lists, " : "new lists, ") +
                   (fresh ? "freshly received bytes" : "the same buffer again"));
    state.SetItemsProcessed(state.iterations() * Rows);
    state.counters["rows/s"] =
        benchmark::Counter(double(state.iterations()) * Rows, benchmark::Counter::kIsRate);
    state.counters["bytes/bar"] = double(bytesPerBar);
    state.counters["reply MB"] = double(received.body.size()) / 1e6;
}
// A run takes about half a second: enough runs per repetition to give a steady mean.
BENCHMARK(BM_ParseDailyReply)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->MinTime(4.0)
    ->Unit(benchmark::kMillisecond);

void BM_AggregateOneMinute(benchmark::State &state)
{
    // A million trades over a week of trading days, a few per second.
    TradeList trades;
    trades.reserve(Rows);
    const qint64 start = DayNumber::toMsecs(DayNumber::fromDateTime(QDate(2011, 1, 3), QTime(9, 0)));
    RandomWalkBars walk(6, 1000, 0.0002);
    for (int i = 0; i < Rows; ++i) {
        const WalkBar trade = walk.next();
        trades.push_back(Trade{start + qint64(i) * 250, trade.close, std::round(trade.volume / 50'000) + 1});
    }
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
