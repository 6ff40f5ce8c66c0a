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
void windowExtreme(const IndicatorInput &in, int period, double TReszvenyData::*price, Better better,
                   IndicatorLine &out, OverlayResume *resume)
{
    const int p = ValidPeriod(period);
    const int n = in.n();
    bool resumed;
    const int first = startBar(in, firstWindowBar(in, p), p, 0, 0, resume, resumed);
    LineWriter line(out, n - first);
    if (first >= n)
        return;
    const TReszvenyData *bars = in.bars.data();
    WindowExtreme extreme([bars, price](int k) { return bars[k].*price; }, better);
    for (int b = first; b < n; ++b)
        line.add(in.x(b), extreme.over(b - p + 1, b));
    if (resume && n - 1 >= firstWindowBar(in, p))
        resume->bar = n - 2;
}

// Four doubles that every operation takes lane by lane, each lane rounded as the same operation on one
// double would be. Held as two pairs, the width every x86-64 processor computes at once.
struct Lanes
{
    static constexpr int Width = 4;
    using Pair = double __attribute__((vector_size(2 * sizeof(double))));
    Pair low, high;

    static Lanes load(const double *p) { return {Pair{p[0], p[1]}, Pair{p[2], p[3]}}; }
    // The prices of four consecutive bars from the first.
    static Lanes at(const PriceColumn &price, int first)
    {
        return {Pair{price[first], price[first + 1]}, Pair{price[first + 2], price[first + 3]}};
    }
    double operator[](int lane) const { return lane < 2 ? low[lane] : high[lane - 2]; }
    Lanes operator-(const Lanes &o) const { return {low - o.low, high - o.high}; }
    Lanes operator+(const Lanes &o) const { return {low + o.low, high + o.high}; }
    Lanes operator*(const Lanes &o) const { return {low * o.low, high * o.high}; }
};

} // namespace

void OverlayMath::MovingAverage(const IndicatorInput &in, int period, int source, IndicatorLine &out,
                                OverlayResume *resume)
{
    const int p = ValidPeriod(period);
    const int n = in.n();
    bool resumed;
    const int first = startBar(in, firstWindowBar(in, p), p, source, 0, resume, resumed);
    LineWriter line(out, n - first);
    if (first >= n)
        return;
    const PriceColumn price = in.prices(source);
    double sum = 0;
    if (resumed) {
        sum = resume->sum + (price[first] - price[first - p]);
    } else {
        for (int k = first - p + 1; k <= first; ++k)
            sum += price[k];
    }
    if (resume && first == n - 2)
        resume->bar = first, resume->sum = sum;
    line.add(in.x(first), sum / p);
    for (int b = first + 1; b < n; ++b) {
        sum += price[b] - price[b - p];
        if (resume && b == n - 2)
            resume->bar = b, resume->sum = sum;
        line.add(in.x(b), sum / p);
    }
}

void OverlayMath::ExpAverage(const IndicatorInput &in, int period, int source, IndicatorLine &out,
                             OverlayResume *resume)
{
    const int n = in.n();
    const int p = ValidPeriod(period);
    bool resumed;
    const int first = startBar(in, 1, p, source, 0, resume, resumed);
    const int shown = in.firstShown();
    LineWriter line(out, n < 2 ? 0 : n - std::max(shown, first));
    if (n < 2)
        return;
    const double k = 2.0 / (p + 1.0);
    const PriceColumn price = in.prices(source);
    double e = resumed ? resume->value : price[0];
    for (int b = first; b < n; ++b) {
        e = k * price[b] + (1 - k) * e;
        if (resume && b == n - 2)
            resume->bar = b, resume->value = e;
        if (b >= shown)
            line.add(in.x(b), e);
    }
}

void OverlayMath::WeightedAverage(const IndicatorInput &in, int period, int source, IndicatorLine &out,
                                  OverlayResume *resume)
{
    const int p = ValidPeriod(period);
    const int n = in.n();
    bool resumed;
    const int first = startBar(in, firstWindowBar(in, p), p, source, 0, resume, resumed);
    LineWriter line(out, n - first);
    if (first >= n)
        return;
    const double weights = double(p) * (p + 1.0) / 2;
    const PriceColumn price = in.prices(source);
    // The window's plain sum and its weighted sum; one step on, every weight drops by one and the new
    // bar comes in with weight p.
    double sum = 0, weighted = 0;
    int from = first;
    if (resumed) {
        sum = resume->sum;
        weighted = resume->weighted;
    } else {
        for (int m = 1; m <= p; ++m) {
            const double v = price[first - p + m];
            sum += v;
            weighted += m * v;
        }
        if (resume && first == n - 2)
            resume->bar = first, resume->sum = sum, resume->weighted = weighted;
        line.add(in.x(first), weighted / weights);
        ++from;
    }
    for (int b = from; b < n; ++b) {
        const double v = price[b];
        weighted += p * v - sum;
        sum += v - price[b - p];
        if (resume && b == n - 2)
            resume->bar = b, resume->sum = sum, resume->weighted = weighted;
        line.add(in.x(b), weighted / weights);
    }
}

void OverlayMath::Bollinger(const IndicatorInput &in, int period, double width, IndicatorLine &middle,
                            IndicatorLine &upper, IndicatorLine &lower, OverlayResume *resume)
{
    if (resume && resume->bandWidth != width)
        resume->bar = -1;
    MovingAverage(in, period, 0, middle, resume);
    if (resume)
        resume->bandWidth = width;
    const int p = ValidPeriod(period);
    const int count = middle.size();
    const PriceColumn close = in.prices(0);
    const double *x = middle.x.data();
    const double *mean = middle.y.data();
    LineWriter up(upper, count), down(lower, count);
    const auto addBands = [&](int i, double squares) {
        const double deviation = std::sqrt(squares / p);
        up.add(x[i], mean[i] + width * deviation);
        down.add(x[i], mean[i] - width * deviation);
    };
    // The points are those of consecutive bars. Four of them at a time, each in a lane of its own with
    // the operations of one bar alone in the same order, so the sums are exactly the same; the lanes
    // only keep the adders busy while each bar's sum waits for its previous term.
    const int firstBar = count > 0 ? int(x[0]) - (in.count - in.n()) : 0;
    int i = 0;
    for (; i + Lanes::Width <= count; i += Lanes::Width) {
        const int window = firstBar + i - p + 1;
        const Lanes means = Lanes::load(mean + i);
        Lanes squares{};
        for (int k = 0; k < p; ++k) {
            const Lanes d = Lanes::at(close, window + k) - means;
            squares = squares + d * d;
        }
        for (int lane = 0; lane < Lanes::Width; ++lane)
            addBands(i + lane, squares[lane]);
    }
    for (; i < count; ++i) {
        const int b = firstBar + i;
        double squares = 0;
        for (int k = b - p + 1; k <= b; ++k) {
            const double d = close[k] - mean[i];
            squares += d * d;
        }
        addBands(i, squares);
    }
}

void OverlayMath::ParabolicSar(const IndicatorInput &in, int step, double limit, IndicatorLine &out,
                               OverlayResume *resume)
{
    const int n = in.n();
    bool resumed;
    const int first = startBar(in, 2, step, 0, limit, resume, resumed);
    const int shown = in.firstShown();
    // Bars 0 and 1 have their points only in a calculation from the start.
    LineWriter line(out, n <= 2 ? 0 : n - (resumed ? std::max(shown, first) : shown));
    if (n <= 2)
        return;
    const double acceleration = step / 100.0;
    const double maximum = limit / 10.0;
    const TReszvenyData *bars = in.bars.data();
    bool rising = true;
    double extremeHigh = bars[0].High;
    double extremeLow = bars[0].Low;
    double af = acceleration;
    double sar = bars[1].High;
    if (resumed) {
        rising = resume->rising;
        extremeHigh = resume->extremeHigh;
        extremeLow = resume->extremeLow;
        af = resume->acceleration;
        sar = resume->value;
    } else {
        if (shown == 0)
            line.add(in.x(0), bars[0].Close);
        if (shown <= 1)
            line.add(in.x(1), sar);
    }
    for (int b = first; b < n; ++b) {
        const TReszvenyData &bar = bars[b];
        sar += af * ((rising ? extremeHigh : extremeLow) - sar);
        if (rising) {
            if (bar.Low < sar) {
                rising = false;
                sar = extremeHigh;
                extremeLow = bar.Low;
                af = acceleration;
            } else {
                if (bar.High > extremeHigh) {
                    extremeHigh = bar.High;
                    af = std::min(af + acceleration, maximum);
                }
                sar = std::min({sar, bars[b - 1].Low, bars[b - 2].Low});
            }
        } else {
            if (bar.High > sar) {
                rising = true;
                sar = extremeLow;
                extremeHigh = bar.High;
                af = acceleration;
            } else {
                if (bar.Low < extremeLow) {
                    extremeLow = bar.Low;
                    af = std::min(af + acceleration, maximum);
                }
                sar = std::max({sar, bars[b - 1].High, bars[b - 2].High});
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
            line.add(in.x(b), sar);
    }
}

void OverlayMath::HighestHigh(const IndicatorInput &in, int period, IndicatorLine &out, OverlayResume *resume)
{
    windowExtreme(in, period, &TReszvenyData::High, std::greater<double>(), out, resume);
}

void OverlayMath::LowestLow(const IndicatorInput &in, int period, IndicatorLine &out, OverlayResume *resume)
{
    windowExtreme(in, period, &TReszvenyData::Low, std::less<double>(), out, resume);
}
