#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>

// SplitMix64: small, fast and identical on every platform, so a seed always gives the same market.
class Rng
{
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    // A generator for one stream of the market: the seed mixed with the keys that name the stream.
    static Rng forKeys(std::uint64_t seed, std::initializer_list<std::int64_t> keys)
    {
        Rng rng(seed ^ 0x5DEECE66DULL);
        for (std::int64_t key : keys)
            rng = Rng(rng.next() ^ static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL);
        return rng;
    }

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

    // Uniform whole number in [low, high].
    std::int64_t between(std::int64_t low, std::int64_t high)
    {
        return low + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(high - low + 1));
    }

    // Standard normal (Box-Muller).
    double normal()
    {
        const double u1 = 1.0 - uniform();
        const double u2 = uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

private:
    std::uint64_t m_state;
};
