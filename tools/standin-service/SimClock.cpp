/*
 * Computes the time on demand as a base plus the scaled real time since a reference point, without
 * any timer.
 */
#include "SimClock.h"

#include <algorithm>

SimClock::SimClock(int startSeconds, double speed)
    : m_base(startSeconds), m_since(std::chrono::steady_clock::now()), m_speed(speed)
{}

double SimClock::elapsed() const
{
    const std::chrono::duration<double> real = std::chrono::steady_clock::now() - m_since;
    return real.count() * m_speed;
}

int SimClock::nowSeconds() const
{
    // The clock stops at 86399, which is 23:59:59, and does not wrap into a new day.
    return static_cast<int>(std::min(m_base + elapsed(), 86399.0));
}

void SimClock::set(int seconds)
{
    m_base = seconds;
    m_since = std::chrono::steady_clock::now();
}

void SimClock::advance(double seconds)
{
    m_base = std::min(m_base + elapsed() + seconds, 86399.0);
    m_since = std::chrono::steady_clock::now();
}

void SimClock::setSpeed(double speed)
{
    // Time run at the old speed must be banked before m_speed changes, or the new speed would
    // rescale it.
    m_base += elapsed();
    m_since = std::chrono::steady_clock::now();
    m_speed = speed;
}
