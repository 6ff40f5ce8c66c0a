// The indicator settings file, read by the settings dialog and by the charts.
#include "FuzzInput.h"
#include "charts/IndicatorSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    IndicatorSettingsFile file;
    if (file.load(FuzzInput::file(data, size, QStringLiteral("SetupIndikator.xml"))) !=
        IndicatorSettingsFile::Status::Loaded)
        return 0;
    file.lists(IndicatorSettingsFile::Reader::Dialog);
    file.lists(IndicatorSettingsFile::Reader::Chart);
    for (int indicator = 0; indicator < 40; ++indicator) {
        for (int period = 0; period < 10; ++period)
            file.periodElement(indicator, period);
    }
    return 0;
}
