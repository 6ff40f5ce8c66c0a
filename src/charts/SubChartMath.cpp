/*
 * Calculates sub-chart indicators from the price and volume bars and writes them as line points or
 * as scaled running totals. Recursive averages run from bar 0, so that the first shown bar already
 * carries its history, while VolumeAverage, Cci, ChaikinMoneyFlow and Atr begin just one window
 * back. Signal lines are computed from the entries of the main line, whose writer therefore has to
 * be finished or out of scope first. A zero denominator repeats the last value, leaves the point
 * out or gives 0, depending on the indicator. Nothing is kept between calls.
 */
#include "charts/SubChartMath.h"

#include "charts/WindowExtreme.h"
#include "platform/HunFormat.h"
#include "platform/Rounding.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace {

// 10 to the power (length - 5) for lengths 6 .. longest, else 1.
int scaleOfLength(qsizetype length, int longest)
{
    if (length < 6 || length > longest)
        return 1;
    // At length 14, the largest limit passed here, the loop runs nine times and gives
    // 1,000,000,000, which still fits an int; one digit more would overflow it.
    int scale = 1;
    for (qsizetype i = 5; i < length; ++i)
        scale *= 10;
    return scale;
}

// Where bar b closed within its range, from -1 at the low to 1 at the high.
[[gnu::always_inline]] inline double closeLocation(const IndicatorInput &in, int b)
{
    const double close = in.close[b], low = in.low[b], high = in.high[b];
    // With low 10, high 20 and close 18 this is (8 - 2) / 10 = 0.6. It divides by the range, so
    // callers check that high and low differ before they use it.
    return ((close - low) - (high - close)) / (high - low);
}

// The bar's range widened to include a gap from the previous close: previous close 10, high 15 and
// low 13 give 5, not 2. Bar 0 has no previous close and counts just its own range.
[[gnu::always_inline]] inline double trueRange(const IndicatorInput &in, int b)
{
    const double high = in.high[b], low = in.low[b];
    if (b == 0)
        return high - low;
    const double previous = in.close[b - 1];
    return std::max({high - low, std::fabs(high - previous), std::fabs(low - previous)});
}

// An average of the close for the MACD family, bar after bar from bar 0; an undefined one is 0.
class RunningAverage
{
public:
    // The closes are not copied, so the array has to outlive the object. The sum of the weights 1
    // to length is worked out in double, which keeps a long period from overflowing an int.
    RunningAverage(SubChartMath::Average kind, int length, const double *closes)
        : m_kind(kind), m_length(length), m_closes(closes), m_weights(double(length) * (length + 1.0) / 2),
          m_k(2.0 / (length + 1.0))
    {}

    // Each call builds on the one before, so b must start at 0 and rise by one without skipping
    // bars, even those that are not shown.
    double next(int b)
    {
        const double v = m_closes[b];
        switch (m_kind) {
        case SubChartMath::Average::Simple:
            m_sum += v;
            if (b >= m_length)
                m_sum -= m_closes[b - m_length];
            return b >= m_length - 1 ? m_sum / m_length : 0.0;
        case SubChartMath::Average::Weighted:
            // Every weight drops by one as the window moves on and the new bar comes in with the length.
            if (b < m_length) {
                m_sum += v;
                m_weighted += (b + 1) * v;
            } else {
                // This has to come before m_sum changes, because it needs the sum of the old
                // window. With length 3 and closes 1, 2, 3, 4, the weighted sum 14 becomes 14 + 3
                // * 4 - 6 = 20, which is 1 * 2 + 2 * 3 + 3 * 4.
                m_weighted += m_length * v - m_sum;
                m_sum += v - m_closes[b - m_length];
            }
            return b >= m_length - 1 ? m_weighted / m_weights : 0.0;
        case SubChartMath::Average::Exponential:
            // Here m_sum holds the average itself, not a sum; the first close seeds it, so it is
            // defined from bar 0 on.
            m_sum = b == 0 ? v : m_k * v + (1 - m_k) * m_sum;
            return m_sum;
        }
        return 0.0;
    }

private:
    SubChartMath::Average m_kind;
    int m_length;
    const double *m_closes;
    double m_weights, m_k;
    double m_sum = 0, m_weighted = 0;
};

// The exponential signal of the MACDexp: s(1) from m(1) and m(0), a point for u >= 1 and u >= period - 1.
void expSignal(const IndicatorLine &line, int period, IndicatorLine &out)
{
    const int count = line.size();
    // With 20 entries and period 9, points exist for u = 8 to 19, which is 20 - 8 = 12. Entry 0
    // only seeds the average and gets no point, even with period 1.
    LineWriter signal(out, count < 2 ? 0 : count - std::max(1, period - 1));
    if (count < 2)
        return;
    const double k = 2.0 / (period + 1.0);
    double s = line.y[0];
    for (int u = 1; u < count; ++u) {
        s = k * line.y[size_t(u)] + (1 - k) * s;
        if (u >= period - 1)
            signal.add(line.xAt(u), s);
    }
}

// The sum of |mean - v| over values, in four partial sums: one running sum would make every value wait
// for the one before.
double absoluteDeviations(const std::vector<double> &values, double mean)
{
    const double *v = values.data();
    const size_t count = values.size();
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    size_t k = 0;
    for (; k + 4 <= count; k += 4) {
        s0 += std::fabs(mean - v[k]);
        s1 += std::fabs(mean - v[k + 1]);
        s2 += std::fabs(mean - v[k + 2]);
        s3 += std::fabs(mean - v[k + 3]);
    }
    // The one to three values that do not fill a group of four go into the first partial sum; of
    // ten values, the last two end up here.
    for (; k < count; ++k)
        s0 += std::fabs(mean - v[k]);
    return (s0 + s1) + (s2 + s3);
}

} // namespace

int SubChartMath::VolumeScale(const IndicatorInput &in)
{
    double largest = 0;
    // A NaN volume never wins this comparison and is ignored, while an infinite one gets through
    // and leads to the scale 1 below.
    for (const double volume : in.volume)
        largest = std::max(largest, std::fabs(volume));
    if (!std::isfinite(largest))
        return 1;
    return scaleOfLength(HunFormat::formatFloat(u"0", largest).size(), 14);
}

int SubChartMath::TotalScale(double largest)
{
    if (!std::isfinite(largest))
        return 1;
    // A minus sign counts as a character, so a largest total of -12345 has length 6 and gives 10,
    // while 12345 has length 5 and gives 1.
    return scaleOfLength(QString::number(roundHalfEven(largest)).size(), 12);
}
void SubChartMath::VolumeAverage(const IndicatorInput &in, int period, int scale, IndicatorLine &out)
{
    const int p = ValidPeriod(period);
    const int n = in.n();
    // The first bar that is both shown and has a full window behind it. With period 3 and all bars
    // shown this is bar 2, summed over bars 0 to 2; bar 3 then adds its own volume and drops that
    // of bar 0.
    const int first = std::max(in.firstShown(), p - 1);
    LineWriter line(out, n - first, in.xOffset());
    if (first >= n)
        return;
    const double *volume = in.volume.data();
    double sum = 0;
    for (int k = first - p + 1; k <= first; ++k)
        sum += volume[k];
    for (int b = first; b < n; ++b) {
        if (b > first)
            sum += volume[b] - volume[b - p];
        line.addBar(b, sum / p / scale);
    }
}

void SubChartMath::Rsi(const IndicatorInput &in, int period, int signal, IndicatorLine &rsi,
                       IndicatorLine &average)
{
    const int p = ValidPeriod(period);
    const int n = in.n();
    const int shown = in.firstShown();
    const double *const close = in.prices(0);
    LineWriter line(rsi, n - shown, in.xOffset());
    // The gain and the loss average side by side, each (previous * (p - 1) + move) / p taken as
    // previous * ((p - 1) / p) + move * (1 / p): a division in every step would make each bar wait for it.
    const DoublePair kept{(p - 1.0) / p, (p - 1.0) / p}, added{1.0 / p, 1.0 / p};
    DoublePair averages{0, 0};
    // 100 - 100 / (1 + RS) with RS = gain / loss average, as 100 * gain / (gain + loss); without a loss
    // average RS and the value stay as they were.
    double value = 0;
    // The averages start at 0 and need every earlier bar, so the loop begins at bar 0 and only the
    // writing waits for the first shown bar.
    for (int b = 0; b < n; ++b) {
        const double change = b == 0 ? 0.0 : close[b] - close[b - 1];
        const DoublePair moves{change > 0 ? change : 0.0, change < 0 ? -change : 0.0};
        averages = averages * kept + moves * added;
        // With period 2 and closes 10, 12, 11 the averages are 1 and 0 at bar 1, where the value
        // stays at its initial 0, then 0.5 and 0.5 at bar 2, which gives 50.
        if (averages[1] > 0)
            value = 100 * averages[0] / (averages[0] + averages[1]);
        if (b >= shown)
            line.addBar(b, value);
    }
    // SimpleSignal reads the entries of rsi, so the writer must be done with them first.
    line.finish();
    SimpleSignal(rsi, signal, average);
}

void SubChartMath::Stochastic(const IndicatorInput &in, int period, int smooth, int signal,
                              IndicatorLine &main, IndicatorLine &average)
{
    const int p = ValidPeriod(period);
    const int n = in.n();
    // A longer smoothing than there are bars never completes; no need to hold more slots.
    const int q = std::min(ValidPeriod(smooth), n + 1);
    const int shown = in.firstShown();
    const double *high = in.high.data();
    const double *low = in.low.data();
    LineWriter line(main, n - shown, in.xOffset());
    WindowExtreme highest([high](int k) { return high[k]; }, p, std::greater<double>());
    WindowExtreme lowest([low](int k) { return low[k]; }, p, std::less<double>());
    // K of the last q bars, by bar modulo q, and their sum.
    std::vector<double> recent(size_t(q), 0.0);
    // The first K belongs to bar p, so the ring starts at that bar's slot. Stepping the index with
    // a wrap keeps it equal to b % q without a division for each bar.
    int slotOfBar = p % q;
    const double perSlot = 1.0 / q;
    double recentSum = 0;
    double k = 0, previousRange = 0, previousAbove = 0, value = 0;
    for (int b = 0; b < n; ++b) {
        if (b >= p - 1) {
            const double hh = highest.at(b);
            const double ll = lowest.at(b);
            const double range = hh - ll;
            const double above = in.close[b] - ll;
            // K pools this bar with the one before: both distances above the low over both ranges.
            // Bar p - 1 has no predecessor with a full window, so it only fills the previous
            // values. If both ranges are 0, K keeps its last value.
            if (b >= p) {
                const double den = range + previousRange;
                if (den != 0)
                    k = (above + previousAbove) / den * 100;
                double &slot = recent[size_t(slotOfBar)];
                slotOfBar = slotOfBar + 1 == q ? 0 : slotOfBar + 1;
                // Slots not yet used hold 0, so the same update serves both while the ring fills
                // and once it is full.
                recentSum += k - slot;
                slot = k;
            }
            previousRange = range;
            previousAbove = above;
        }
        if (b < shown)
            continue;
        // From here on all q slots hold a K value. With period 5 and smoothing 3 the first K is at
        // bar 5 and the first smoothed value at bar 7; shown bars before that are written as 0.
        if (b - q + 1 >= p)
            value = recentSum * perSlot;
        line.addBar(b, value);
    }
    line.finish();
    SimpleSignal(main, signal, average);
}

void SubChartMath::Cci(const IndicatorInput &in, int period, IndicatorLine &out)
{
    const int n = in.n();
    // A period longer than the data is cut to n + 1, which puts the first bar at n, so no point is
    // written and no window is allocated.
    const int p = std::min(ValidPeriod(period), n + 1);
    const int first = std::max(in.firstShown(), p - 1);
    LineWriter line(out, n - first, in.xOffset());
    if (first >= n)
        return;
    const double *high = in.high.data();
    const double *low = in.low.data();
    const double *close = in.close.data();
    const auto typical = [high, low, close](int k) { return (high[k] + low[k] + close[k]) * (1.0 / 3); };
    const double perBar = 1.0 / p;
    // The window's typical prices, bar first - p + 1 in slot 0, each new one in place of the oldest.
    std::vector<double> window(static_cast<size_t>(p));
    double sum = 0;
    for (int k = 0; k < p; ++k) {
        window[size_t(k)] = typical(first - p + 1 + k);
        sum += window[size_t(k)];
    }
    int newest = p - 1;
    double cci = 0;
    for (int b = first; b < n; ++b) {
        if (b > first) {
            // The index wraps, with period 3 as 2, 0, 1, 2, so the slots are not in bar order;
            // neither the sum nor the deviation depends on that order.
            newest = newest + 1 == p ? 0 : newest + 1;
            double &slot = window[size_t(newest)];
            const double tp = typical(b);
            sum += tp - slot;
            slot = tp;
        }
        const double mean = sum * perBar;
        // Each new bar shifts the mean, which changes the distance of every value in the window,
        // so the deviation is summed afresh and cannot be carried along like the sum.
        const double deviation = absoluteDeviations(window, mean) * perBar;
        // A flat price leaves rounding noise in the deviation, which must not count as a move.
        if (deviation > 1e-9 * std::fabs(mean))
            cci = (window[size_t(newest)] - mean) / (0.015 * deviation);
        // When the deviation is too small to count, the last value is written again, or 0 if there
        // has been none.
        line.addBar(b, cci);
    }
}

void SubChartMath::Momentum(const IndicatorInput &in, int period, IndicatorLine &out)
{
    const int p = ValidPeriod(period);
    const int n = in.n();
    const double *close = in.close.data();
    const int first = std::max(in.firstShown(), p - 1);
    LineWriter line(out, n - first, in.xOffset());
    for (int b = first; b < n; ++b) {
        // The period counts both ends, so period 10 compares with the close nine bars back. A
        // close of 110 against 100 gives 110; a bar whose earlier close is 0 gets no point.
        const double back = close[b - p + 1];
        if (back != 0)
            line.addBar(b, close[b] / back * 100);
    }
}

namespace {

// The largest of the totals as std::max_element finds it, kept as they are written: the first, then only
// a strictly larger one (so a NaN counts only in front). Written as total > largest ? total : largest, it
// is one instruction and no branch.
[[gnu::always_inline]] inline double largerTotal(double total, double largest)
{
    return total > largest ? total : largest;
}

// The volume, negative unless the close rose: flipping the sign bit by the comparison takes no branch,
// which on real prices would go wrong half the time.
[[gnu::always_inline]] inline double signedVolume(double previousClose, double close, double volume)
{
    // An unchanged close counts as a fall, so its volume is subtracted.
    const std::uint64_t sign = previousClose >= close ? std::uint64_t(1) << 63 : 0;
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(volume) ^ sign);
}

} // namespace

double SubChartMath::OnBalanceVolume(const IndicatorInput &in, double factor, HugePageVector<double> &totals)
{
    const double *close = in.close.data();
    const double *volume = in.volume.data();
    const int n = in.n();
    const int shown = in.firstShown();
    // One total for each shown bar, stored from index 0. The first shown bar must not lie beyond
    // n, or the difference would turn into a huge size.
    totals.resize(size_t(n - shown));
    if (shown == n)
        return 0;
    double *out = totals.data();
    // The totals start at the first shown bar; bar 0 adds nothing.
    double total = 0;
    if (shown > 0)
        total += signedVolume(close[shown - 1], close[shown], volume[shown]);
    out[0] = total * factor;
    double largest = total;
    // With all bars shown, closes 10, 11, 11, 12 and volumes 5, 3, 4, 2 give the totals 0, 3, -1,
    // 1. The factor applies only to the stored totals; the returned largest, here 3, is unscaled.
    for (int b = shown + 1; b < n; ++b) {
        total += signedVolume(close[b - 1], close[b], volume[b]);
        out[b - shown] = total * factor;
        largest = largerTotal(total, largest);
    }
    return largest;
}

double SubChartMath::AccumulationDistribution(const IndicatorInput &in, double factor,
                                              HugePageVector<double> &totals)
{
    const int n = in.n();
    const int shown = in.firstShown();
    totals.resize(size_t(n - shown));
    if (shown == n)
        return 0;
    const double *high = in.high.data(), *low = in.low.data(), *close = in.close.data();
    const double *volume = in.volume.data();
    // The flows of two bars at a time: one division gives both, the same quotients as two. A bar with
    // high = low adds nothing.
    const auto flows = [&](int b) {
        const DoublePair h = LoadPair(high + b), l = LoadPair(low + b), c = LoadPair(close + b);
        // A bar without a range divides by zero here; the selection below discards that result, so
        // it never reaches the total.
        const DoublePair location = ((c - l) - (h - c)) / (h - l);
        return h != l ? location * LoadPair(volume + b) : DoublePair{0, 0};
    };
    const auto flow = [&](int b) { return high[b] != low[b] ? closeLocation(in, b) * volume[b] : 0.0; };
    // Bar 0 contributes its volume on top of its flow, which shifts all later totals by that
    // amount.
    double a = high[0] != low[0] ? closeLocation(in, 0) * volume[0] + volume[0] : 0.0;
    // The bars up to the first shown one only accumulate.
    int b = 1;
    // Pairs are taken while both bars are at or before the first shown one, then at most one
    // single bar follows. With shown = 3 these are bars 1 and 2, then 3; either way b ends at
    // shown + 1.
    for (; b + 1 <= shown; b += 2) {
        const DoublePair f = flows(b);
        a += f[0];
        a += f[1];
    }
    if (b <= shown)
        a += flow(b++);
    double *out = totals.data();
    out[0] = a * factor;
    double largest = a;
    for (; b + 2 <= n; b += 2) {
        const DoublePair f = flows(b);
        // The two flows are added one after the other, because bar b needs its own total and
        // because adding f[0] + f[1] at once could round differently.
        a += f[0];
        out[b - shown] = a * factor;
        largest = largerTotal(a, largest);
        a += f[1];
        out[b + 1 - shown] = a * factor;
        largest = largerTotal(a, largest);
    }
    // An odd number of remaining bars leaves one, which is taken alone so that no pair is loaded
    // past the end.
    if (b < n) {
        a += flow(b);
        out[b - shown] = a * factor;
        largest = largerTotal(a, largest);
    }
    return largest;
}

void SubChartMath::ChaikinMoneyFlow(const IndicatorInput &in, int period, IndicatorLine &out)
{
    const int p = ValidPeriod(period);
    const int n = in.n();
    const int first = std::max(in.firstShown(), p - 1);
    LineWriter line(out, n - first, in.xOffset());
    if (first >= n)
        return;
    // Bars with high = low take no part.
    const auto volumeOf = [&in](int k) { return in.high[k] != in.low[k] ? in.volume[k] : 0.0; };
    // The condition matches that of volumeOf, so numerator and denominator always cover the same
    // bars. A bar skipped when it enters the window is also skipped when it leaves.
    const auto flowOf = [&in](int k) {
        return in.high[k] != in.low[k] ? closeLocation(in, k) * in.volume[k] : 0.0;
    };
    double volume = 0, flow = 0;
    for (int k = first - p + 1; k <= first; ++k) {
        volume += volumeOf(k);
        flow += flowOf(k);
    }
    for (int b = first; b < n; ++b) {
        if (b > first) {
            volume += volumeOf(b) - volumeOf(b - p);
            flow += flowOf(b) - flowOf(b - p);
        }
        // Volumes of 100 and 100 with close locations 0.6 and 0.2 give 80 / 200 = 0.4. Without
        // volume in the window the bar gets no point.
        if (volume != 0)
            line.addBar(b, flow / volume);
    }
}

void SubChartMath::Pvo(const IndicatorInput &in, int period1, int period2, IndicatorLine &out)
{
    const int p = ValidPeriod(period1);
    const int q = ValidPeriod(period2);
    const int n = in.n();
    const int shown = in.firstShown();
    LineWriter line(out, p == q ? 0 : n - shown, in.xOffset());
    // Equal periods would give a constant 0, and no line is written for them, unlike in Macd and
    // Ppo.
    if (p == q || n == 0)
        return;
    const double *volume = in.volume.data();
    const double k1 = 2.0 / (p + 1.0), k2 = 2.0 / (q + 1.0);
    double e1 = volume[0], e2 = e1, value = 0;
    for (int b = 0; b < n; ++b) {
        if (b > 0) {
            e1 = k1 * volume[b] + (1 - k1) * e1;
            e2 = k2 * volume[b] + (1 - k2) * e2;
        }
        if (b < shown)
            continue;
        // The periods may come in either order; the average with the smaller period always counts
        // as the shorter one.
        const double shorter = p < q ? e1 : e2;
        const double longer = p < q ? e2 : e1;
        // The difference is taken relative to the shorter average, where Ppo uses the longer one:
        // 120 against 100 gives 20 / 120 * 100, about 16.67. A shorter average of 0 repeats the
        // last value.
        if (shorter != 0)
            value = (shorter - longer) / shorter * 100;
        line.addBar(b, value);
    }
}

void SubChartMath::Macd(const IndicatorInput &in, Average kind, int period1, int period2, int period3,
                        IndicatorLine &macd, IndicatorLine &signal)
{
    const int p = ValidPeriod(period1);
    const int q = ValidPeriod(period2);
    const int r = ValidPeriod(period3);
    const int n = in.n();
    const int shown = in.firstShown();
    {
        LineWriter line(macd, n - shown, in.xOffset());
        if (p == q) {
            for (int b = shown; b < n; ++b)
                line.addBar(b, 0.0);
        } else {
            RunningAverage shorter(kind, std::min(p, q), in.close.data());
            RunningAverage longer(kind, std::max(p, q), in.close.data());
            // Both averages must see every bar from 0 on, so the loop cannot start at the first
            // shown bar.
            for (int b = 0; b < n; ++b) {
                const double difference = shorter.next(b) - longer.next(b);
                // Bar 0 gets no point here even when it is shown, so the line can be one entry
                // shorter than the shown bars.
                if (b >= std::max(shown, 1))
                    line.addBar(b, difference);
            }
        }
    }
    // The signal uses the same kind of average as the line itself. The block above has ended the
    // writer's life by now, so the entries can be read.
    switch (kind) {
    case Average::Simple:
        SimpleSignal(macd, r, signal);
        break;
    case Average::Weighted:
        WeightedSignal(macd, r, signal);
        break;
    case Average::Exponential:
        expSignal(macd, r, signal);
        break;
    }
}

void SubChartMath::MacdHistogram(const IndicatorInput &in, int period1, int period2, int period3,
                                 IndicatorLine &out)
{
    const int p = ValidPeriod(period1);
    const int q = ValidPeriod(period2);
    const int n = in.n();
    const int shown = in.firstShown();
    LineWriter line(out, n - shown, in.xOffset());
    if (p == q) {
        for (int b = shown; b < n; ++b)
            line.addBar(b, 0.0);
        return;
    }
    RunningAverage shorter(Average::Exponential, std::min(p, q), in.close.data());
    RunningAverage longer(Average::Exponential, std::max(p, q), in.close.data());
    const double k = 2.0 / (ValidPeriod(period3) + 1.0);
    // m(u) of the shown bars (0 for bar 0) and s(u - 1), the signal up to the entry before.
    double first = 0, s = 0;
    for (int b = 0; b < n; ++b) {
        const double difference = shorter.next(b) - longer.next(b);
        if (b < shown)
            continue;
        const double macd = b == 0 ? 0.0 : difference;
        if (b == shown) {
            first = macd;
            // The first shown bar has no signal yet. The NaN keeps its place, so that the line
            // still has one entry for each shown bar.
            line.addBar(b, std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        // The signal is seeded with the MACD of the first shown bar, so its values depend on where
        // the shown range starts. With k = 0.2 and MACD values 1 and 2 the signal is 0.4 + 0.8 =
        // 1.2 and the histogram 0.8.
        s = b == shown + 1 ? k * macd + (1 - k) * first : k * macd + (1 - k) * s;
        line.addBar(b, macd - s);
    }
}

void SubChartMath::Ppo(const IndicatorInput &in, int period1, int period2, int period3, IndicatorLine &ppo,
                       IndicatorLine &signal)
{
    const int p = ValidPeriod(period1);
    const int q = ValidPeriod(period2);
    const int n = in.n();
    const int shown = in.firstShown();
    const double *const close = in.prices(0);
    LineWriter line(ppo, n - shown, in.xOffset());
    if (n > 0) {
        const double k1 = 2.0 / (p + 1.0), k2 = 2.0 / (q + 1.0);
        double e1 = close[0], e2 = e1, value = 0;
        for (int b = 0; b < n; ++b) {
            // Bar 0 needs no special case: mixing the first close with itself gives that close
            // again, apart from rounding.
            e1 = k1 * close[b] + (1 - k1) * e1;
            e2 = k2 * close[b] + (1 - k2) * e2;
            if (b < shown)
                continue;
            // The result is a plain ratio, not a percentage: 102 against 100 gives 0.02. A longer
            // average of 0 repeats the last value.
            const double shorter = p < q ? e1 : e2;
            const double longer = p < q ? e2 : e1;
            if (p == q)
                value = 0;
            else if (longer != 0)
                value = (shorter - longer) / longer;
            line.addBar(b, value);
        }
    }
    line.finish();
    SimpleSignal(ppo, period3, signal);
}

void SubChartMath::Trix(const IndicatorInput &in, int period1, int period2, IndicatorLine &trix,
                        IndicatorLine &signal)
{
    const int n = in.n();
    const int shown = in.firstShown();
    const double *const close = in.prices(0);
    LineWriter line(trix, n - shown, in.xOffset());
    if (n > 0) {
        const double k = 2.0 / (ValidPeriod(period1) + 1.0);
        double e1 = close[0], e2 = e1, e3 = e1;
        for (int b = 0; b < n; ++b) {
            // Saved before the update, since the value is the change of the third average from bar
            // to bar. At bar 0 both are equal, so the change is 0.
            const double previous = e3;
            if (b > 0) {
                // Each average smooths the one computed just before it for the same bar, so the
                // order of these three steps matters.
                e1 = k * close[b] + (1 - k) * e1;
                e2 = k * e1 + (1 - k) * e2;
                e3 = k * e2 + (1 - k) * e3;
            }
            // A third average moving from 100 to 101 gives 1. After an average of 0 the bar is
            // left out, and the signal then runs over the remaining entries.
            if (b >= shown && previous != 0)
                line.addBar(b, (e3 - previous) / previous * 100);
        }
    }
    line.finish();
    SimpleSignal(trix, period2, signal);
}

void SubChartMath::Atr(const IndicatorInput &in, int period, bool percent, IndicatorLine &out)
{
    const int p = ValidPeriod(period);
    const int n = in.n();
    const int first = std::max(in.firstShown(), p - 1);
    LineWriter line(out, n - first, in.xOffset());
    if (first >= n)
        return;
    double sum = 0;
    // This is a plain sum over the window, not a smoothed one. When the window reaches back to bar
    // 0, that bar enters with its own high minus low.
    for (int k = first - p + 1; k <= first; ++k)
        sum += trueRange(in, k);
    for (int b = first; b < n; ++b) {
        if (b > first)
            sum += trueRange(in, b) - trueRange(in, b - p);
        // The sum moves on even when the point below is left out for a close of 0. As a
        // percentage, an average range of 2 on a close of 50 gives 4.
        const double atr = sum / p;
        if (!percent)
            line.addBar(b, atr);
        else if (in.close[b] != 0)
            line.addBar(b, atr / in.close[b] * 100);
    }
}

void SubChartMath::Adx(const IndicatorInput &in, int period, IndicatorLine &adx, IndicatorLine &plusDi,
                       IndicatorLine &minusDi)
{
    const int p = period;
    const int n = in.n();
    const int shown = in.firstShown();
    // Points from bar 2p - 2 on.
    const int most = p <= 1 || n / 2 < p ? 0 : n - std::max(shown, 2 * p - 2);
    LineWriter adxLine(adx, most, in.xOffset()), plusLine(plusDi, most, in.xOffset()),
        minusLine(minusDi, most, in.xOffset());
    // Nothing is written for a period of 1 or less, or for fewer than 2p bars. Comparing n / 2
    // with p first also keeps 2 * p from overflowing for a huge period.
    if (most == 0)
        return;
    const double *high = in.high.data();
    const double *low = in.low.data();
    // Multiplications, not divisions, carry the smoothed sums from bar to bar: a division in the chain
    // makes every bar wait several times as long.
    const double kept = 1 - 1.0 / p, averageKept = (p - 1.0) / p, perBar = 1.0 / p;
    double sumPlus = 0, sumMinus = 0, sumRange = 0, dxSum = 0, average = 0;
    for (int b = 1; b < n; ++b) {
        // Only the larger of the two moves counts, and only if it is positive. A high up by 3 and
        // a low down by 1 give 3 and 0; equal moves give 0 for both.
        const double up = high[b] - high[b - 1];
        const double down = low[b - 1] - low[b];
        // Which way a bar moved follows the prices, which a branch would guess wrong about half the time.
        const double plusDm = Pick((up > down) & (up > 0), up, 0.0);
        const double minusDm = Pick((down > up) & (down > 0), down, 0.0);
        const double range = trueRange(in, b);
        // Bars 1 to p are simply added up to start the sums. Bar p completes them and is the first
        // to go on to a direction value.
        if (b <= p) {
            sumPlus += plusDm;
            sumMinus += minusDm;
            sumRange += range;
            if (b < p)
                continue;
        } else {
            // Each later bar drops 1/p of the old sum and adds its own move in full, so these
            // remain sums, not averages; the factor cancels in the ratios below.
            sumPlus = sumPlus * kept + plusDm;
            sumMinus = sumMinus * kept + minusDm;
            sumRange = sumRange * kept + range;
        }
        // No range at all: no direction either.
        const double perRange = sumRange != 0 ? 100 / sumRange : 0.0;
        const double plus = sumPlus * perRange;
        const double minus = sumMinus * perRange;
        // Directions of 30 and 10 give 20 * 100 / 40 = 50. If both are 0, so is the result.
        const double dx = plus + minus != 0 ? std::fabs(plus - minus) * 100 / (plus + minus) : 0.0;
        if (b < 2 * p - 2) {
            dxSum += dx;
            continue;
        }
        // The first average takes the p - 1 values from bar p to bar 2p - 2; with period 14 these
        // are the 13 values of bars 14 to 26. After that each new value enters with weight 1/p.
        if (b == 2 * p - 2)
            average = (dxSum + dx) / (p - 1);
        else
            average = average * averageKept + dx * perBar;
        if (b >= shown) {
            adxLine.addBar(b, average);
            plusLine.addBar(b, plus);
            minusLine.addBar(b, minus);
        }
    }
}

void SubChartMath::TrendCandle(const IndicatorInput &in, int period, IndicatorLine &trend,
                               IndicatorLine &signal)
{
    {
        LineWriter line(trend, in.n() - in.firstShown(), in.xOffset());
        double t = 0;
        for (int b = in.firstShown(); b < in.n(); ++b) {
            // Adds the reach above the open minus the reach below it: open 10, high 14 and low 9
            // add 4 - 1 = 3. The total starts at 0 on the first shown bar, so it depends on the
            // shown range.
            t += (in.high[b] - in.open[b]) - (in.open[b] - in.low[b]);
            line.addBar(b, t);
        }
    }
    WeightedSignal(trend, period, signal);
}

// A moving mean over the entries of a line, not over bars, so bars the line left out do not count
// toward the period. Each point takes its x from the newest entry in its window.
void SubChartMath::SimpleSignal(const IndicatorLine &line, int period, IndicatorLine &out)
{
    const int r = ValidPeriod(period);
    LineWriter signal(out, line.size() - (r - 1));
    const double *y = line.y.data();
    double sum = 0;
    for (int u = 0; u < line.size(); ++u) {
        sum += y[u];
        if (u >= r)
            sum -= y[u - r];
        // With period 3 the entries 1, 2, 3, 6 give two points, 2 at the third entry and 11 / 3 at
        // the fourth. A line shorter than the period gives none.
        if (u >= r - 1)
            signal.add(line.xAt(u), sum / r);
    }
}

void SubChartMath::WeightedSignal(const IndicatorLine &line, int period, IndicatorLine &out)
{
    const int r = ValidPeriod(period);
    LineWriter signal(out, line.size() - (r - 1));
    const double weights = double(r) * (r + 1.0) / 2;
    const double *y = line.y.data();
    // Each window is summed afresh, so the cost grows with the period. The oldest entry has weight
    // 1 and the newest weight r: with period 3, entries 1, 2, 3 give 14 / 6, about 2.33.
    for (int u = r - 1; u < line.size(); ++u) {
        double weighted = 0;
        for (int m = 1; m <= r; ++m)
            weighted += m * y[u - r + m];
        signal.add(line.xAt(u), weighted / weights);
    }
}
