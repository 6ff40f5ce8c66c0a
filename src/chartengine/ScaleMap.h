/*
 * Converts between axis values and pixels with an offset and a factor, which every setter
 * recomputes, so the setters may come in any order. With values 0 to 10 on pixels 100 to 0 the
 * factor is -10, and 3 lands on 70.
 */
#pragma once

#include <cmath>

// Maps values of one axis to pixels and back: linear or logarithmic, either direction.
class ScaleMap
{
public:
    void setPaintInterval(double p1, double p2)
    {
        m_p1 = p1;
        m_p2 = p2;
        update();
    }
    void setScaleInterval(double s1, double s2)
    {
        m_s1 = s1;
        m_s2 = s2;
        update();
    }
    void setLogarithmic(bool on)
    {
        m_log = on;
        update();
    }

    double p1() const { return m_p1; }
    double p2() const { return m_p2; }
    double s1() const { return m_s1; }
    double s2() const { return m_s2; }
    bool isLogarithmic() const { return m_log; }

    // value -> pixel
    double transform(double v) const
    {
        // Zero and negative values have no logarithm, so they are taken as a tiny positive one and
        // the pixel stays finite.
        const double t = m_log ? std::log(v > 0 ? v : minPositive) : v;
        return m_p1 + (t - m_ts1) * m_cnv;
    }
    // pixel -> value
    double invTransform(double p) const
    {
        const double t = m_ts1 + (p - m_p1) / m_cnv;
        return m_log ? std::exp(t) : t;
    }

private:
    static constexpr double minPositive = 1e-100;

    void update()
    {
        m_ts1 = m_log ? std::log(m_s1 > 0 ? m_s1 : minPositive) : m_s1;
        const double ts2 = m_log ? std::log(m_s2 > 0 ? m_s2 : minPositive) : m_s2;
        // An interval without extent would divide by zero; a factor of 1 stands in.
        m_cnv = (ts2 != m_ts1) ? (m_p2 - m_p1) / (ts2 - m_ts1) : 1.0;
    }

    double m_p1 = 0.0, m_p2 = 1.0;
    double m_s1 = 0.0, m_s2 = 1.0;
    double m_ts1 = 0.0, m_cnv = 1.0;
    bool m_log = false;
};
