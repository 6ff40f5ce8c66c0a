/*
 * Works out where an axis puts its major and minor ticks. niceStep() or dateTimeStep() picks a
 * step from range, pixel length and least spacing, and the other functions list the ticks for it.
 * dateTime() passes steps below a month to linear(), and logarithmic() falls back to it. Range
 * ends may come in either order, and a range that cannot be stepped through leaves the output
 * empty.
 */
#include "chartengine/AxisTicks.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cmath>

namespace AxisTicks {

namespace {

constexpr double Second = 1.0 / 86400.0;
constexpr double Minute = 60 * Second;
constexpr double Hour = 60 * Minute;
// A mean month, 365.25 / 12 days. It serves to compare steps; dateTime() turns it back into
// calendar months.
constexpr double MonthDays = 30.4375;
constexpr int MaxTicks = 2000;
constexpr int MaxMinorTicks = 20000;
// Day numbers further out than this (some 270,000 years) are no calendar dates to step through.
constexpr double MaxDays = 1e8;

// Must stay in ascending order: dateTimeStep() takes the first entry that is large enough.
constexpr std::array<double, 27> TimeSteps = {
    Second,
    2 * Second,
    5 * Second,
    10 * Second,
    15 * Second,
    30 * Second,
    Minute,
    2 * Minute,
    5 * Minute,
    10 * Minute,
    15 * Minute,
    30 * Minute,
    Hour,
    2 * Hour,
    3 * Hour,
    4 * Hour,
    6 * Hour,
    12 * Hour,
    1,
    2,
    7,
    14,
    MonthDays,
    2 * MonthDays,
    3 * MonthDays,
    6 * MonthDays,
    12 * MonthDays,
};

// Tolerance so a tick that sits on the range end by rounding is kept.
double eps(double step)
{
    return step * 1e-9;
}

const QDate Epoch(1899, 12, 30);

} // namespace

double niceStep(double range, double pixelLength, double minSpacing)
{
    range = std::fabs(range);
    pixelLength = std::fabs(pixelLength);
    if (!(range > 0) || !(pixelLength > 0) || !std::isfinite(range))
        return 1.0;
    const double maxTicks = std::max(1.0, pixelLength / std::max(minSpacing, 1.0));
    const double raw = range / maxTicks;
    // A range of 100 over 500 pixels with spacing 60 gives raw 12 and mag 10; 10 is too small, so
    // the step is 20. The tolerance keeps rounding noise from pushing an exact fit to the next
    // step.
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * mag >= raw * (1 - 1e-12))
            return m * mag;
    }
    return 10 * mag;
}

double dateTimeStep(double rangeDays, double pixelLength, double minSpacing)
{
    rangeDays = std::fabs(rangeDays);
    const double maxTicks = std::max(1.0, std::fabs(pixelLength) / std::max(minSpacing, 1.0));
    const double raw = rangeDays / maxTicks;
    for (double s : TimeSteps) {
        if (s >= raw)
            return s;
    }
    // Whole years, then rounded up to 1-2-5 by asking niceStep() for a single tick: 2.3 years
    // become 3, then 5.
    const double years = std::ceil(raw / (12 * MonthDays));
    return niceStep(years, 1, 1) * 12 * MonthDays;
}

void linear(double min, double max, double step, int minorCount, TickSet &out)
{
    out.clear();
    if (min > max)
        std::swap(min, max);
    // The negated tests also reject NaN, and the last one bounds the number of majors.
    if (!(step > 0) || !std::isfinite(min) || !std::isfinite(max) || !((max - min) / step <= MaxTicks))
        return;
    out.step = step;
    // Counted, not only compared: a step finer than the doubles at this magnitude never moves a tick on.
    const double steps = std::floor((max - min) / step) + 2;
    const double first = std::ceil((min - eps(step)) / step) * step;
    // Each tick is computed from first, not from the tick before, so rounding errors do not add
    // up.
    for (double k = 0, v = first; k < steps && v <= max + eps(step); ++k, v = first + k * step) {
        // Only rising values are kept, which drops repeats from too fine a step. A value within
        // rounding of zero becomes exactly 0.
        if (out.major.empty() || v > out.major.back())
            out.major.push_back(std::fabs(v) < eps(step) ? 0.0 : v);
    }
    // Fewer minors per gap when there are many gaps: 2002 steps leave room for 9 each.
    minorCount = std::min(minorCount, int(MaxMinorTicks / steps));
    if (minorCount <= 0)
        return;
    const double minorStep = step / (minorCount + 1);
    // Starts one step early to fill the gap before the first major. With min 3, step 5 and four
    // minors, base 0 gives 3 and 4.
    double base = first - step;
    for (double k = 0; k < steps && base <= max; ++k, base += step) {
        for (int m = 1; m <= minorCount; ++m) {
            const double v = base + m * minorStep;
            if (v >= min && v <= max)
                out.minor.push_back(v);
        }
    }
}

void dateTime(double min, double max, double step, int minorCount, TickSet &out)
{
    if (step < MonthDays * 0.99) {
        linear(min, max, step, minorCount, out);
        return;
    }
    out.clear();
    if (min > max)
        std::swap(min, max);
    if (!(std::fabs(min) <= MaxDays && std::fabs(max) <= MaxDays && step <= MaxDays))
        return;
    out.step = step;
    const int months = std::max(1, int(std::lround(step / MonthDays)));
    const QDate lo = Epoch.addDays(qint64(std::floor(min)));
    // Counting from January keeps quarters on their usual months. For 15 May and a three-month
    // step, the search stops at April, which lies before min, so July is the first tick.
    QDate d(lo.year(), 1, 1);
    while (d.addMonths(months) <= lo)
        d = d.addMonths(months);
    for (int guard = 0; guard < MaxTicks; ++guard, d = d.addMonths(months)) {
        const double v = double(Epoch.daysTo(d));
        if (v > max)
            break;
        if (v >= min)
            out.major.push_back(v);
    }
}

void logarithmic(double min, double max, double base, double pixelLength, double minSpacing, int minorCount,
                 TickSet &out)
{
    out.clear();
    if (min > max)
        std::swap(min, max);
    if (!(base > 1.0))
        base = 10.0;
    if (!(min > 0) || !(max > 0) || !std::isfinite(max)) {
        linear(min, max, niceStep(max - min, pixelLength, minSpacing), minorCount, out);
        return;
    }
    const double lb = std::log(base);
    const double kLo = std::ceil(std::log(min) / lb - 1e-9);
    // log(1000) / log(10) comes out just under 3 in doubles; without the tolerance the power at
    // the range's end would be lost.
    const double kHi = std::floor(std::log(max) / lb + 1e-9);
    if (!(kHi - kLo >= 1)) {
        linear(min, max, niceStep(max - min, pixelLength, minSpacing), minorCount, out);
        return;
    }
    const double decades = (std::log(max) - std::log(min)) / lb;
    // At 25 pixels per power and a spacing of 60, every third power gets a major.
    const double pxPerDecade = std::fabs(pixelLength) / std::max(decades, 1e-9);
    // Every so many powers, so the labels keep apart and their number stays within bounds.
    const double every = std::max({1.0, std::ceil(std::max(minSpacing, 1.0) / std::max(pxPerDecade, 1e-9)),
                                   std::ceil((kHi - kLo) / MaxTicks)});
    // Holds the factor between powers here, not a distance.
    out.step = base;
    for (double j = 0, k = kLo; k <= kHi && j < MaxTicks; ++j, k = kLo + j * every)
        out.major.push_back(std::pow(base, k));
    // minorCount only switches minors on or off here; the base sets how many there are. Where
    // powers are skipped there are none.
    if (minorCount <= 0 || every > 1)
        return;
    const int multiples = int(std::min(base, double(MaxTicks)));
    // Starts one power below the first major: a range from 30 gets 30 to 90 before the major at
    // 100.
    for (int j = -1; j <= int(kHi - kLo); ++j) {
        const double p = std::pow(base, kLo + j);
        for (int m = 2; m < multiples && out.minor.size() < MaxTicks; ++m) {
            const double v = m * p;
            if (v >= min && v <= max)
                out.minor.push_back(v);
        }
    }
}

} // namespace AxisTicks
