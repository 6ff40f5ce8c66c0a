#pragma once

#include <vector>

// Tick positions in axis values. Pure arithmetic: no painting, no fonts.
struct TickSet
{
    std::vector<double> major;
    std::vector<double> minor;
    double step = 0.0;

    void clear()
    {
        major.clear();
        minor.clear();
        step = 0.0;
    }
};

namespace AxisTicks {

// The smallest 1-2-5 step whose ticks lie at least minSpacing pixels apart.
double niceStep(double range, double pixelLength, double minSpacing);

// As niceStep for day numbers: seconds, minutes, hours, days, weeks, months or years.
double dateTimeStep(double rangeDays, double pixelLength, double minSpacing);

// Majors at multiples of step inside [min, max]; minorCount ticks between neighbours.
// The output's buffers are reused.
void linear(double min, double max, double step, int minorCount, TickSet &out);

// Month and year steps (from dateTimeStep) start at calendar month boundaries.
void dateTime(double min, double max, double step, int minorCount, TickSet &out);

// Majors at powers of base, thinned to minSpacing; falls back to linear ticks when
// fewer than two powers lie inside the range. Minors at 2..base-1 times each power.
void logarithmic(double min, double max, double base, double pixelLength, double minSpacing, int minorCount,
                 TickSet &out);

} // namespace AxisTicks
