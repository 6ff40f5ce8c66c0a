// A "tickerlist.php" reply: every line a node of the instrument tree, then the list by id.
#include "FuzzInput.h"
#include "core/InstData.h"
#include "core/InstrumentList.h"
#include "core/InstrumentsById.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TInstrumentList list;
    for (const QString &line : FuzzInput::text(data, size).split(u'\n')) {
        if (const std::optional<TInstData> record = ParseInstData(line, u';'))
            list.Add(*record);
    }
    InstrumentsById byId;
    byId.AssignById(list);
    const int count = byId.Count();
    for (const TInstData &record : list) {
        if (byId.GetItem(record.Id).Id != record.Id && record.Id >= 0 && record.Id < count)
            __builtin_trap();
    }
    return 0;
}
