#pragma once

#include "charts/IndicatorInput.h"

// The arithmetic of the indicator sub-charts. Each routine empties its outputs and adds a point per shown
// bar that has a value, at that bar's x, unless it says otherwise. Periods below 1 count as 1; no point
// is ever infinite or NaN.
class SubChartMath
{
public:
    // The divisor of shown volumes: 10 to the power (digits of the largest absolute volume - 5) for 6 to
    // 14 digits, else 1.
    static int VolumeScale(const IndicatorInput &in);
    // The divisor of the OBV and A/D totals: 10 to the power (characters of the largest total, rounded,
    // sign included, - 5) for 6 to 12 characters, else 1.
    static int TotalScale(double largest);
    // The volume's average over period bars, divided by scale.
    static void VolumeAverage(const IndicatorInput &in, int period, int scale, IndicatorLine &out);

    // Wilder-style RSI with averages that start at 0 on bar 0; signal: the mean of the last signal RSI
    // points.
    static void Rsi(const IndicatorInput &in, int period, int signal, IndicatorLine &rsi,
                    IndicatorLine &average);
    // %K over period bars smoothed over two bars, its mean over smooth bars (the previous value repeated
    // while not all of them exist), and the mean of that over signal points.
    static void Stochastic(const IndicatorInput &in, int period, int smooth, int signal, IndicatorLine &main,
                           IndicatorLine &average);
    // Commodity channel index; a mean deviation of (almost) 0 repeats the previous value.
    static void Cci(const IndicatorInput &in, int period, IndicatorLine &out);
    // The close against the close period - 1 bars back, times 100; a zero close back there gives no point.
    static void Momentum(const IndicatorInput &in, int period, IndicatorLine &out);
    // On-balance volume and accumulation/distribution of the shown bars, each total times factor. Each
    // returns the largest total before the factor as std::max_element finds it (0 for none), for
    // TotalScale.
    static double OnBalanceVolume(const IndicatorInput &in, double factor, HugePageVector<double> &totals);
    static double AccumulationDistribution(const IndicatorInput &in, double factor,
                                           HugePageVector<double> &totals);
    // Chaikin money flow over period bars.
    static void ChaikinMoneyFlow(const IndicatorInput &in, int period, IndicatorLine &out);
    // Percentage volume oscillator of the two exponential volume averages; none when the periods are equal.
    static void Pvo(const IndicatorInput &in, int period1, int period2, IndicatorLine &out);

    enum class Average
    {
        Simple,
        Exponential,
        Weighted
    };
    // The shorter minus the longer average of the close (an undefined simple or weighted one counts as 0;
    // equal periods give 0 everywhere, bar 0 included, else bar 0 has no point), and its signal line.
    static void Macd(const IndicatorInput &in, Average kind, int period1, int period2, int period3,
                     IndicatorLine &macd, IndicatorLine &signal);
    // The MACD of exponential averages minus its signal: the first entry is an empty bar (NaN).
    static void MacdHistogram(const IndicatorInput &in, int period1, int period2, int period3,
                              IndicatorLine &out);
    // (shorter - longer) / longer of exponential averages of the close, and its simple average over period3.
    static void Ppo(const IndicatorInput &in, int period1, int period2, int period3, IndicatorLine &ppo,
                    IndicatorLine &signal);
    // Change of the triple exponential average in percent and its simple average over period2.
    static void Trix(const IndicatorInput &in, int period1, int period2, IndicatorLine &trix,
                     IndicatorLine &signal);
    // The simple average of the true range over period bars; in percent of the close with percent set.
    static void Atr(const IndicatorInput &in, int period, bool percent, IndicatorLine &out);
    // ADX with +DI and -DI; nothing unless period > 1 and there are 2 * period bars.
    static void Adx(const IndicatorInput &in, int period, IndicatorLine &adx, IndicatorLine &plusDi,
                    IndicatorLine &minusDi);
    // Accumulated upper minus lower range of the shown candles and its weighted average over period points.
    static void TrendCandle(const IndicatorInput &in, int period, IndicatorLine &trend,
                            IndicatorLine &signal);

    // Signal lines over the points of a line (at the points' x): simple and weighted averages over period
    // points from point period - 1 on.
    static void SimpleSignal(const IndicatorLine &line, int period, IndicatorLine &out);
    static void WeightedSignal(const IndicatorLine &line, int period, IndicatorLine &out);
};
