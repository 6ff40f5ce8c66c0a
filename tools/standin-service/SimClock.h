#pragma once

#include <chrono>

// The exchange's simulated clock: starts at a time of day and runs at a multiple of real time (0 stops it).
class SimClock
{
public:
    SimClock(int startSeconds, double speed);

    // Seconds of the exchange day, at most 23:59:59.
    int nowSeconds() const;
    void set(int seconds);
    void advance(double seconds);
    void setSpeed(double speed);

private:
    double elapsed() const;

    double m_base;
    std::chrono::steady_clock::time_point m_since;
    double m_speed;
};
