// The intraday feed's completion handler over a trading day: 200,000 trade lines arriving in replies of
// 100 lines, read from the received bytes as the feed does. Reports the time per line, and the heap bytes the
// trade list holds per trade, in all and beyond the UTF-16 text of its lines.
#include "dataservice/IntradayTrades.h"
#include "platform/HttpRequest.h"

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <vector>

namespace {

constexpr int DayLines = 200'000;
constexpr int LinesPerReply = 100;

std::vector<HttpResult> dayOfReplies()
{
    std::vector<HttpResult> replies;
    QString reply;
    for (int i = 0; i < DayLines; ++i) {
        const int second = 9 * 3600 + int(qint64(i) * 8 * 3600 / DayLines);
        reply += QStringLiteral("%1;2011.01.03 %2:%3:%4;%5;%6,%7;%8\n")
                     .arg(i + 1)
                     .arg(second / 3600)
                     .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                     .arg(second % 60, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 150)
                     .arg(1000 + i % 977)
                     .arg(i % 100, 2, 10, QLatin1Char('0'))
                     .arg(10 * (1 + i % 50));
        if ((i + 1) % LinesPerReply == 0) {
            replies.push_back({.failure = HttpResult::NoFailure,
                               .statusCode = 200,
                               .body = reply.toUtf8(),
                               .contentType = "text/plain; charset=utf-8"});
            reply.clear();
        }
    }
    return replies;
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

void BM_IntradayDay(benchmark::State &state)
{
    const std::vector<HttpResult> replies = dayOfReplies();
    for (auto _ : state) {
        IntradayTrades trades;
        for (const HttpResult &reply : replies)
            trades.HandleReply(reply.utf8());
        benchmark::DoNotOptimize(trades.Position());
    }
    state.SetItemsProcessed(state.iterations() * DayLines);
    state.counters["ns_per_line"] =
        benchmark::Counter(double(DayLines) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    // Memory held by a day's list, beyond the UTF-16 text of its lines.
    const size_t before = heapInUse();
    qint64 textBytes = 0;
    {
        IntradayTrades trades;
        for (const HttpResult &reply : replies)
            trades.HandleReply(reply.utf8());
        const size_t after = heapInUse();
        QStringList held;
        trades.KoteslistGet(held);
        for (const QString &line : held)
            textBytes += line.size() * qint64(sizeof(QChar));
        state.counters["bytes_per_trade"] = double(after - before) / DayLines;
        state.counters["overhead_bytes_per_line"] = (double(after - before) - double(textBytes)) / DayLines;
        state.counters["text_bytes_per_line"] = double(textBytes) / DayLines;
    }
}
BENCHMARK(BM_IntradayDay)->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
