/*
 * Clamps a polling interval to between half a second and the most milliseconds an int can hold, so
 * that ToMsecs can convert it without overflow.
 */
#include "dataservice/FreshInt.h"

#include "platform/Rounding.h"

#include <cmath>
#include <limits>

namespace {

constexpr double ShortestInterval = 0.5;
constexpr double LongestInterval = std::numeric_limits<int>::max() / 1000.0;

} // namespace

double TFreshInt::Sanitized(double seconds)
{
    // NaN fails every comparison, so only the finite test catches it; infinity gives 0.5 too, not
    // the cap.
    if (!std::isfinite(seconds) || seconds < ShortestInterval)
        return ShortestInterval;
    return seconds > LongestInterval ? LongestInterval : seconds;
}

int TFreshInt::ToMsecs(double seconds)
{
    return int(roundHalfEven(Sanitized(seconds) * 1000.0));
}
