// A local bar text file, as the chart window opens it.
#include "FuzzInput.h"
#include "charts/BarTextFile.h"
#include "core/DataList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    BarTextFile reader;
    TDataList bars;
    reader.Read(FuzzInput::file(data, size, QStringLiteral("bars.txt")), bars);
    return 0;
}
