#include "charts/OverlayMath.h"

#include "charts/WindowExtreme.h"

#include <cmath>
#include <functional>

bool OverlayResume::fits(const IndicatorInput &in, int from, int period_, int source_, double factor_) const
{
    return bar >= 0 && from == bar + 1 && bar + 1 < in.n() && period == period_ && source == source_ &&
           factor == factor_ && firstShown == in.firstShown() && xOffset == in.count - in.n();
}

namespace {

// Where a calculation starts: after the resume's bar when it fits, else at first; the resume is set up for
// this calculation either way.
int startBar(const IndicatorInput &in, int first, int period, int source, double factor,
             OverlayResume *resume, bool &resumed)
{
    resumed = resume && resume->fits(in, resume->bar + 1, period, source, factor);
    if (resume)
        resume->resumed = resumed;
    if (resumed)
        return resume->bar + 1;
    if (resume) {
        *resume = OverlayResume();
        resume->period = period;
        resume->source = source;
        resume->factor = factor;
        resume->firstShown = in.firstShown();
        resume->xOffset = in.count - in.n();
    }
    return first;
}

// The first bar with a point: shown, and its window of period bars inside the list.
int firstWindowBar(const IndicatorInput &in, int period)
{
    return std::max(in.firstShown(), period - 1);
}

template <typename Better>
void windowExtreme(const IndicatorInput &in, int period, std::span<const double> prices, Better better,
                   IndicatorLine &out, OverlayResume *resume)
{
    const int p = ValidPeriod(period);
    const int n = in.n();
    bool resumed;
    const int first = startBar(in, firstWindowBar(in, p), p, 0, 0, resume, resumed);
    LineWriter line(out, n - first, in.xOffset());
    if (first >= n)
        return;
    const double *price = prices.data();
    WindowExtreme extreme([price](int k) { return price[k]; }, p, better);
    for (int b = first; b < n; ++b)
        line.addBar(b, extreme.at(b));
    if (resume && n - 1 >= firstWindowBar(in, p))
        resume->bar = n - 2;
}

// Running window sums start over from the window's own prices at every bar a multiple of this: their
// rounding errors would pile up over a long history otherwise. A live refresh restarts at the same bars.
constexpr int ReseedBars = 1024;

// Runs a running formula over the bars from .. n - 1: seed(b) starts it over from bar b's window, on the
// first bar unless resumed and on every multiple of ReseedBars; step(b) goes on by one bar; keep() is
// called with the state after bar n - 2 when that bar was computed here.
template <typename Seed, typename Step, typename Keep>
[[gnu::always_inline]] inline void runBars(int from, int n, bool resumed, Seed seed, Step step, Keep keep)
{
    int b = from;
    while (b < n) {
        if (b == n - 1 && b > from)
            keep();
        if ((b == from && !resumed) || b % ReseedBars == 0)
            seed(b);
        else
            step(b);
        ++b;
        const int end = std::min(n - 1, (b + ReseedBars - 1) / ReseedBars * ReseedBars);
        // Unrolled: the loop's own counting and tests would otherwise cost a short step as much as
        // its arithmetic.
#pragma GCC unroll 4
        for (; b < end; ++b)
            step(b);
    }
}

} // namespace

void OverlayMath::MovingAverage(const IndicatorInput &in, int period, int source, IndicatorLine &out,
                                OverlayResume *resume)
{
    const int p = ValidPeriod(period);
    const int n = in.n();
    bool resumed;
    const int first = startBar(in, firstWindowBar(in, p), p, source, 0, resume, resumed);
    LineWriter line(out, n - first, in.xOffset());
    if (first >= n)
        return;
    const double perBar = 1.0 / p;
    const double *const price = in.prices(source);
    double *const average = line.addBars(first, n - first);
    double sum = resumed ? resume->sum : 0;
    const auto seed = [&](int b) {
        sum = 0;
        for (int k = b - p + 1; k <= b; ++k)
            sum += price[k];
        average[b - first] = sum * perBar;
    };
    const auto step = [&](int b) {
        sum += price[b] - price[b - p];
        average[b - first] = sum * perBar;
    };
    runBars(first, n, resumed, seed, step, [&] {
        if (resume)
            resume->bar = n - 2, resume->sum = sum;
    });
}

void OverlayMath::ExpAverage(const IndicatorInput &in, int period, int source, IndicatorLine &out,
                             OverlayResume *resume)
{
    const int n = in.n();
    const int p = ValidPeriod(period);
    bool resumed;
    const int first = startBar(in, 1, p, source, 0, resume, resumed);
    const int shown = in.firstShown();
    LineWriter line(out, n < 2 ? 0 : n - std::max(shown, first), in.xOffset());
    if (n < 2)
        return;
    const double k = 2.0 / (p + 1.0);
    const double *const price = in.prices(source);
    double e = resumed ? resume->value : price[0];
    for (int b = first; b < n; ++b) {
        e = k * price[b] + (1 - k) * e;
        if (resume && b == n - 2)
            resume->bar = b, resume->value = e;
        if (b >= shown)
            line.addBar(b, e);
    }
}

void OverlayMath::WeightedAverage(const IndicatorInput &in, int period, int source, IndicatorLine &out,
                                  OverlayResume *resume)
{
    const int p = ValidPeriod(period);
    const int n = in.n();
    bool resumed;
    const int first = startBar(in, firstWindowBar(in, p), p, source, 0, resume, resumed);
    LineWriter line(out, n - first, in.xOffset());
    if (first >= n)
        return;
    const double perWeight = 2 / (double(p) * (p + 1.0));
    const double *const price = in.prices(source);
    double *const average = line.addBars(first, n - first);
    // The window's plain sum and its weighted sum; one step on, every weight drops by one and the new
    // bar comes in with weight p.
    double sum = resumed ? resume->sum : 0, weighted = resumed ? resume->weighted : 0;
    const auto seed = [&](int b) {
        sum = weighted = 0;
        for (int m = 1; m <= p; ++m) {
            const double v = price[b - p + m];
            sum += v;
            weighted += m * v;
        }
        average[b - first] = weighted * perWeight;
    };
    const auto step = [&](int b) {
        const double v = price[b];
        const double previousSum = sum;
        sum += v - price[b - p];
        // Kept apart from the sum: paired in one register, each bar would also wait for the moves
        // between its halves.
#if defined(__GNUC__) && defined(__x86_64__)
        asm("" : "+x"(sum));
#endif
        weighted += p * v - previousSum;
        average[b - first] = weighted * perWeight;
    };
    runBars(first, n, resumed, seed, step, [&] {
        if (resume)
            resume->bar = n - 2, resume->sum = sum, resume->weighted = weighted;
    });
}

void OverlayMath::Bollinger(const IndicatorInput &in, int period, double width, IndicatorLine &middle,
                            IndicatorLine &upper, IndicatorLine &lower, OverlayResume *resume)
{
    if (resume && resume->bandWidth != width)
        resume->bar = -1;
    const int p = ValidPeriod(period);
    const double perBar = 1.0 / p;
    // The state after the bar before the first one this calculation computes, should it go on from there;
    // the mean as the moving average takes it.
    const double keptMean = resume ? resume->sum * perBar : 0;
    const double keptSquares = resume ? resume->squares : 0;
    MovingAverage(in, period, 0, middle, resume);
    const bool resumed = resume && resume->resumed;
    if (resume)
        resume->bandWidth = width;
    const int count = middle.size();
    LineWriter up(upper, count, in.xOffset()), down(lower, count, in.xOffset());
    if (count == 0)
        return;
    const double *const close = in.prices(0);
    const double *mean = middle.y.data();
    const int n = in.n();
    const int first = n - count;
    // The window's sum of squared deviations from its mean. One bar on, the new price comes in and the
    // oldest goes: the sum changes by (new - old) * (new - mean + old - previous mean), which needs no
    // pass over the window.
    double squares = resumed ? keptSquares : 0;
    double *const above = up.addBars(first, count), *const below = down.addBars(first, count);
    const auto addBands = [&](int i) {
        const double deviation = std::sqrt(squares * perBar);
        above[i] = mean[i] + width * deviation;
        below[i] = mean[i] - width * deviation;
    };
    const auto windowSquares = [&](int b, int i) {
        double sum = 0;
        for (int k = b - p + 1; k <= b; ++k) {
            const double d = close[k] - mean[i];
            sum += d * d;
        }
        return sum;
    };
    const auto seed = [&](int b) {
        squares = windowSquares(b, b - first);
        addBands(b - first);
    };
    // The rounding left in the running sum is tiny beside the sums of the bars before, not beside an
    // almost flat window's: such a window takes its own sum.
    const double almostFlat = 1e-10 * p;
    const auto step = [&](int b) {
        const int i = b - first;
        const double previousMean = i > 0 ? mean[i - 1] : keptMean;
        const double incoming = close[b], outgoing = close[b - p];
        squares += (incoming - outgoing) * ((incoming - mean[i]) + (outgoing - previousMean));
        if (squares < almostFlat * mean[i] * mean[i])
            squares = windowSquares(b, i);
        addBands(i);
    };
    runBars(first, n, resumed, seed, step, [&] {
        if (resume)
            resume->squares = squares;
    });
}

void OverlayMath::ParabolicSar(const IndicatorInput &in, int step, double limit, IndicatorLine &out,
                               OverlayResume *resume)
{
    const int n = in.n();
    bool resumed;
    const int first = startBar(in, 2, step, 0, limit, resume, resumed);
    const int shown = in.firstShown();
    // Bars 0 and 1 have their points only in a calculation from the start.
    LineWriter line(out, n <= 2 ? 0 : n - (resumed ? std::max(shown, first) : shown), in.xOffset());
    if (n <= 2)
        return;
    const double acceleration = step / 100.0;
    const double maximum = limit / 10.0;
    const double *high = in.high.data();
    const double *low = in.low.data();
    bool rising = true;
    double extremeHigh = high[0];
    double extremeLow = low[0];
    double af = acceleration;
    double sar = high[1];
    if (resumed) {
        rising = resume->rising;
        extremeHigh = resume->extremeHigh;
        extremeLow = resume->extremeLow;
        af = resume->acceleration;
        sar = resume->value;
    } else {
        if (shown == 0)
            line.addBar(0, in.close[0]);
        if (shown <= 1)
            line.addBar(1, sar);
    }
    for (int b = first; b < n; ++b) {
        sar += af * ((rising ? extremeHigh : extremeLow) - sar);
        if (rising) {
            if (low[b] < sar) {
                rising = false;
                sar = extremeHigh;
                extremeLow = low[b];
                af = acceleration;
            } else {
                // A bar reaches a new extreme as often as not, in no order a branch could learn.
                const bool higher = high[b] > extremeHigh;
                extremeHigh = higher ? high[b] : extremeHigh;
                af = Pick(higher, std::min(af + acceleration, maximum), af);
                sar = std::min({sar, low[b - 1], low[b - 2]});
            }
        } else {
            if (high[b] > sar) {
                rising = true;
                sar = extremeLow;
                extremeHigh = high[b];
                af = acceleration;
            } else {
                const bool lower = low[b] < extremeLow;
                extremeLow = lower ? low[b] : extremeLow;
                af = Pick(lower, std::min(af + acceleration, maximum), af);
                sar = std::max({sar, high[b - 1], high[b - 2]});
            }
        }
        if (resume && b == n - 2) {
            resume->bar = b;
            resume->rising = rising;
            resume->extremeHigh = extremeHigh;
            resume->extremeLow = extremeLow;
            resume->acceleration = af;
            resume->value = sar;
        }
        if (b >= shown)
            line.addBar(b, sar);
    }
}

void OverlayMath::HighestHigh(const IndicatorInput &in, int period, IndicatorLine &out, OverlayResume *resume)
{
    windowExtreme(in, period, in.high, std::greater<double>(), out, resume);
}

void OverlayMath::LowestLow(const IndicatorInput &in, int period, IndicatorLine &out, OverlayResume *resume)
{
    windowExtreme(in, period, in.low, std::less<double>(), out, resume);
}
