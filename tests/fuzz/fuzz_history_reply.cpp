// A "getdata.php" reply as the chart loader reads it: header, rows, the count fix-up after the rows read,
// and the weekly and monthly regrouping. The first byte picks the period.
#include "core/BarAggregation.h"
#include "core/ConvertError.h"
#include "core/Reszveny.h"
#include "dataservice/HistoryReply.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int period = data[0] % 10;
    HistoryReply reply;
    reply.load(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    reply.serviceError();
    HistoryReply::Header header;
    try {
        header = reply.header();
    } catch (const ConvertError &) {
        return 0;
    }
    TReszveny instrument;
    instrument.Count = header.count;
    instrument.LoadedCount = header.loadedCount;
    instrument.SeriesCount = header.seriesCount;
    try {
        reply.readBars(period, instrument.DataList);
    } catch (const ConvertError &) {
        // A bad row ends the reading; the bars before it stay.
    }
    instrument.SettleToBars();
    if (period >= 8)
        AggregateWeeksMonths(instrument, period);
    return 0;
}
