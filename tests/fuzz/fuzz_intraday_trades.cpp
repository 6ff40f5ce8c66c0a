// Several "intraday.php" replies of one session, pieces of the input split at "\x01", then the readers
// of the trade list the charts use.
#include "FuzzInput.h"
#include "core/BarAggregation.h"
#include "dataservice/IntradayTrades.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    IntradayTrades trades;
    for (const QByteArray &reply : FuzzInput::pieces(data, size))
        trades.HandleReply(QString::fromUtf8(reply));
    QStringList lines;
    trades.KoteslistGet(lines);
    trades.GetOsszesForg();
    trades.GetUtolsoKotes(1);
    QStringList triples;
    CollectTrades(lines, 1, triples);
    try {
        const TradeList parsed = ParseTrades(triples);
        AggregateMinutes(parsed, 4);
        AggregateHourly(parsed);
        DailyRowText(triples);
    } catch (const std::exception &) {
        // A trade the aggregations cannot read raises its error to the loader.
    }
    return 0;
}
