// The number and date readers of downloaded and stored text; what the number writer gives reads back.
#include "FuzzInput.h"
#include "core/DateParse.h"
#include "platform/HunFormat.h"

#include <cmath>
#include <cstring>
#include <exception>

// Runs one input twice: as text through the float, integer, date and date-time readers, and, when
// it is long enough, as the raw bytes of a double through the number writer and back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    double value = 0;
    if (HunFormat::tryStrToFloat(text, value) && std::isfinite(value)) {
        double back = 0;
        // Readability and finiteness are checked, not equality, so a value that the writer rounds
        // still passes.
        if (!HunFormat::tryStrToFloat(HunFormat::floatToStr(value), back) || !std::isfinite(back))
            __builtin_trap();
    }
    int whole = 0;
    HunFormat::tryStrToInt(text, whole);
    // A std::exception is an accepted answer here; each reader has its own try, so the second runs
    // even when the first throws.
    try {
        MyStrToDate(text);
    } catch (const std::exception &) {
    }
    try {
        MyStrToDateTime(text);
    } catch (const std::exception &) {
    }
    if (size >= sizeof(double)) {
        double raw = 0;
        // Copying the bytes avoids a misaligned read of data.
        std::memcpy(&raw, data, sizeof raw);
        if (std::isfinite(raw)) {
            double back = 0;
            if (!HunFormat::tryStrToFloat(HunFormat::floatToStr(raw), back) || !std::isfinite(back))
                __builtin_trap();
        }
    }
    return 0;
}
