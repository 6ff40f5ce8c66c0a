#pragma once

#include "charts/IndicatorInput.h"

// Where an overlay's running formula stood after the bar before the newest: a live refresh changes only
// the newest bar and appends, so the next calculation can go on from there with the same arithmetic a
// full one does, and gives the same points.
struct OverlayResume
{
    // The bar the state belongs to; -1 for none.
    int bar = -1;
    // What the state was computed with; another value makes it useless.
    int period = 0;
    int source = 0;
    double factor = 0;
    int firstShown = 0;
    int xOffset = 0;
    // The running values: window sums (squared deviations too), the average, or the SAR with its trend.
    double sum = 0, weighted = 0, value = 0, extremeHigh = 0, extremeLow = 0, acceleration = 0;
    bool rising = true;
    double bandWidth = 0, squares = 0;
    // Set by a calculation that went on from the state: its output holds only the bars after it.
    bool resumed = false;

    // Whether a calculation of in with these parameters may start at bar from.
    bool fits(const IndicatorInput &in, int from, int period, int source, double factor) const;
};

// The arithmetic of the overlay indicators drawn over the price bars. Each routine adds one point per shown
// bar that has a value, at that bar's x; a bar whose window reaches before the first bar gets no point.
// Periods below 1 count as 1.
//
// With a resume that fits (OverlayResume::fits) the routines compute only the bars after resume.bar and
// out holds just their points; otherwise they compute everything. Either way resume ends up holding the
// state after the bar before the newest.
class OverlayMath
{
public:
    // Simple average of the price source (0 close, 1 open, 2 low, 3 high) over period bars.
    static void MovingAverage(const IndicatorInput &in, int period, int source, IndicatorLine &out,
                              OverlayResume *resume = nullptr);
    // Exponential average, k = 2 / (period + 1), seeded with bar 0's price; bar 0 gets no point.
    static void ExpAverage(const IndicatorInput &in, int period, int source, IndicatorLine &out,
                           OverlayResume *resume = nullptr);
    // Weighted average: the window's oldest bar weighs 1, the newest period.
    static void WeightedAverage(const IndicatorInput &in, int period, int source, IndicatorLine &out,
                                OverlayResume *resume = nullptr);
    // The simple average of the close and the bands width standard deviations (of the window, divided by
    // period) above and below it.
    static void Bollinger(const IndicatorInput &in, int period, double width, IndicatorLine &middle,
                          IndicatorLine &upper, IndicatorLine &lower, OverlayResume *resume = nullptr);
    // Parabolic SAR with the acceleration step / 100 per new extreme up to limit / 10; every shown bar
    // gets a point, nothing with fewer than 3 bars.
    static void ParabolicSar(const IndicatorInput &in, int step, double limit, IndicatorLine &out,
                             OverlayResume *resume = nullptr);
    // Highest high and lowest low over period bars.
    static void HighestHigh(const IndicatorInput &in, int period, IndicatorLine &out,
                            OverlayResume *resume = nullptr);
    static void LowestLow(const IndicatorInput &in, int period, IndicatorLine &out,
                          OverlayResume *resume = nullptr);
};
