#pragma once

// Bars as a market gives them, for every benchmark that takes prices: the log price walks with a slight
// pull back towards where it started (so a million bars neither die out nor run away), every price is whole
// cents, a bar opens near the previous close, its wicks vary and its volume grows with the size of the move.
// Rising and falling bars come in no pattern a branch predictor could learn. A seed always gives the same
// bars: the generator and the normal deviates are our own, not the standard library's distributions,
// whose output differs between library versions.

#include <algorithm>
#include <cmath>
#include <cstdint>

struct WalkBar
{
    double open, high, low, close, volume;
};

class RandomWalkBars
{
public:
    // volatility: the standard deviation of a bar's log move (0.015 is a daily bar's, 0.001 a minute's).
    explicit RandomWalkBars(std::uint64_t seed, double startPrice = 1000.0, double volatility = 0.015)
        : m_state(seed), m_home(std::log(startPrice)), m_log(m_home), m_close(cents(startPrice)),
          m_volatility(volatility)
    {}

    WalkBar next()
    {
        const double open = std::max(MinPrice, cents(m_close * std::exp(0.2 * m_volatility * normal())));
        const double before = m_log;
        m_log += Pull * (m_home - m_log) + m_volatility * normal();
        const double close = std::max(MinPrice, cents(std::exp(m_log)));
        const double wick = 0.4 * m_volatility;
        const double high =
            std::ceil(std::max(open, close) * std::exp(wick * std::fabs(normal())) * 100) / 100;
        const double low = std::max(
            MinPrice, std::floor(std::min(open, close) * std::exp(-wick * std::fabs(normal())) * 100) / 100);
        const double surprise = std::fabs(m_log - before) / m_volatility;
        const double volume = std::round(500'000 * std::exp(0.4 * normal() + 0.3 * surprise));
        m_close = close;
        return {open, high, low, close, volume};
    }

private:
    static constexpr double Pull = 0.001;
    static constexpr double MinPrice = 0.01;

    static double cents(double price) { return std::round(price * 100) / 100; }

    // splitmix64: small, fast and fully determined by its seed.
    std::uint64_t nextBits()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In (0, 1]: never 0, so its logarithm is finite.
    double uniform() { return (double(nextBits() >> 11) + 1.0) * 0x1.0p-53; }
    // A standard normal deviate by Box and Muller, the second of each pair kept for the next call.
    double normal()
    {
        if (m_haveSpare) {
            m_haveSpare = false;
            return m_spare;
        }
        const double radius = std::sqrt(-2 * std::log(uniform()));
        const double angle = 2 * 3.14159265358979323846 * uniform();
        m_spare = radius * std::sin(angle);
        m_haveSpare = true;
        return radius * std::cos(angle);
    }

    std::uint64_t m_state;
    double m_home, m_log, m_close, m_volatility;
    double m_spare = 0;
    bool m_haveSpare = false;
};
