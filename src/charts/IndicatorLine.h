#pragma once

#include "platform/HugePageAllocator.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

class ChartSeries;

// The points of one indicator line, x ascending. Kept between calculations, so its storage is reused.
// While the points stand at consecutive x (x0, x0 + 1, ...), as the bars they come from do, x holds
// nothing: writing a million x values that the index already gives costs a long line a third of its time.
struct IndicatorLine
{
    HugePageVector<double> x, y;
    double x0 = 0;
    bool dense = true;

    int size() const { return int(y.size()); }
    double xAt(int i) const { return dense ? x0 + double(i) : x[size_t(i)]; }
    // The line holds y as its values, at consecutive x from firstX.
    void setConsecutiveX(double firstX);
    // Gives the points to the series, which gives its old storage back for the next calculation.
    void swapInto(ChartSeries &series);
    // Gives the series only the points from the first that differs from its own on: those before it
    // stay as they are, and as painted.
    void updateInto(ChartSeries &series) const;
    // A first x from which consecutive x can be computed back exactly.
    static bool denseStart(double firstX)
    {
        return std::isfinite(firstX) && !(firstX == 0.0 && std::signbit(firstX));
    }

private:
    friend class LineWriter;
    // Room for x while a line is being written: allocated but not touched until a point leaves the run,
    // so a line that never does costs no memory for it. A large one goes back when the line stays at
    // consecutive x; a small one stays for the live refreshes. (Allocating it only when needed would put
    // a call in every kernel's loop.)
    static constexpr size_t KeptScratch = 4096;
    std::unique_ptr<double[]> m_xScratch;
    size_t m_xScratchSize = 0;
};

// Fills a line with at most a known number of points through plain pointers: a push_back stores the
// vectors' ends at every point, which costs the long calculations more than their arithmetic. The line
// keeps the points written when the writer goes. Storage of the same size, as a recalculation finds it,
// is taken as it is; only a longer line has its new part zeroed first. Everything here is inline: a call
// in the loop would make the compiler keep a kernel's running sums in memory.
class LineWriter
{
public:
    // Points added by bar stand at x = bar + xOffset.
    LineWriter(IndicatorLine &line, int most, int xOffset = 0)
        : m_line(line), m_most(std::max(most, 0)), m_xOffset(xOffset)
    {
        // With room for the bars live refreshes append (an eighth more), so they do not move every
        // point of a long history to grow the storage.
        const size_t room = size_t(m_most) + size_t(m_most) / 8 + 256;
        line.y.reserve(room);
        line.y.resize(size_t(m_most));
        if (line.m_xScratchSize < size_t(m_most)) {
            line.m_xScratch = std::make_unique_for_overwrite<double[]>(room);
            line.m_xScratchSize = room;
        }
        m_x = line.m_xScratch.get();
        m_y = line.y.data();
    }
    ~LineWriter() { finish(); }
    LineWriter(const LineWriter &) = delete;
    LineWriter &operator=(const LineWriter &) = delete;

    void add(double px, double py)
    {
        assert(m_count < m_most);
        if (!m_dense)
            m_x[m_count] = px;
        else if (px != m_x0 + double(m_count)) [[unlikely]]
            leaveRun(px);
        m_y[m_count] = py;
        ++m_count;
    }
    // The point of a bar: while the bars come one after the other no x is even computed. Off the run
    // no bar matches the expected one, so one test serves both.
    void addBar(int bar, double py)
    {
        assert(m_count < m_most);
        if (bar != m_firstBar + m_count) [[unlikely]]
            storeBarX(bar);
        m_y[m_count] = py;
        ++m_count;
    }
    // The points of count bars in a row from bar on, one each: their values are the caller's to write
    // through the pointer returned, before the writer goes. The x are settled here once for all of them,
    // so a kernel's loop does no test or count per point.
    double *addBars(int bar, int count)
    {
        assert(count >= 0 && m_count + count <= m_most);
        if (count > 0 && bar != m_firstBar + m_count)
            storeBarX(bar);
        if (!m_dense) {
            for (int k = 1; k < count; ++k)
                m_x[m_count + k] = double(bar + k + m_xOffset);
        }
        double *values = m_y + m_count;
        m_count += count;
        return values;
    }
    // The line holds the points written; no more come.
    void finish()
    {
        m_line.dense = m_dense;
        if (m_dense) {
            m_line.x.clear();
            m_line.x0 = m_count > 0 ? m_x0 : 0.0;
            if (m_line.m_xScratchSize > IndicatorLine::KeptScratch) {
                m_line.m_xScratch.reset();
                m_line.m_xScratchSize = 0;
            }
        } else {
            m_line.x.assign(m_x, m_x + m_count);
        }
        m_line.y.resize(size_t(m_count));
        m_most = m_count;
    }

private:
    // The first point starts the run; a point off it makes every x stored from here on.
    void leaveRun(double px)
    {
        if (m_count == 0 && IndicatorLine::denseStart(px)) {
            m_x0 = px;
            return;
        }
        for (int i = 0; i < m_count; ++i)
            m_x[i] = m_x0 + double(i);
        m_x[m_count] = px;
        m_dense = false;
        m_firstBar = NoBar;
    }

    void storeBarX(int bar)
    {
        const double px = double(bar + m_xOffset);
        if (!m_dense) {
            m_x[m_count] = px;
            return;
        }
        if (m_count == 0)
            m_firstBar = bar;
        leaveRun(px);
    }

    static constexpr int NoBar = std::numeric_limits<int>::min();

    IndicatorLine &m_line;
    double *m_x, *m_y;
    double m_x0 = std::nan("");
    bool m_dense = true;
    int m_most;
    int m_xOffset;
    // The bar of the first point added by bar while the points run on by one; NoBar matches none.
    int m_firstBar = NoBar;
    int m_count = 0;
};
