/*
 * Stores a series' points, answers range and hit queries on them and tells the chart what to
 * repaint. The x values are either computed from m_x0 or held in m_x; a point that breaks the
 * consecutive run switches the series to the array. An unsorted series always holds the array, so
 * the unsorted branches can read m_x directly. Point edits lower m_damagedFrom, axis and activity
 * changes mark the whole look as changed, and both end in notifyChart, which waits while an update
 * is open. In the other direction, paint passes the visible index range to the subclass's draw.
 */
#include "chartengine/ChartSeries.h"

#include "chartengine/Chart.h"
#include "chartengine/ChartAxis.h"
#include "chartengine/PointLabels.h"

#include <algorithm>
#include <cmath>
#include <limits>

ChartSeries::ChartSeries(QObject *owner) : QObject(owner) {}

ChartSeries::~ChartSeries()
{
    // Raised while m_chart is still set, so listeners can still ask for the chart. The subclass
    // part is already destroyed here, so they may use only what this base holds.
    Q_EMIT removing(this);
    if (m_chart)
        m_chart->detachSeries(this);
}

bool ChartSeries::isNull(int index) const
{
    return std::isnan(m_y[size_t(index)]);
}

QString ChartSeries::label(int index) const
{
    if (index < 0 || index >= count())
        return QString();
    if (size_t(index) < m_labels.size() && !m_labels[size_t(index)].isEmpty())
        return m_labels[size_t(index)];
    return m_sharedLabels ? m_sharedLabels->labelAt(xValue(index)) : QString();
}

void ChartSeries::setSharedLabels(std::shared_ptr<const PointLabels> labels)
{
    m_sharedLabels = std::move(labels);
}

QColor ChartSeries::pointColor(int index) const
{
    const QRgb c = rawPointColor(index);
    return c == 0 ? QColor() : QColor::fromRgba(c);
}

int ChartSeries::appendPoint(double x, double y, const QString &label, const QColor &color)
{
    const int index = count();
    m_damagedFrom = std::min(m_damagedFrom, index);
    m_y.push_back(y);
    // An existing x array needs its new slot before storeX writes to it. m_y grows first because
    // materializeX sizes m_x from it.
    if (!m_xDense)
        m_x.push_back(x);
    storeX(index, x);
    // Labels and colours are kept only once a point has one; earlier points get empty entries.
    if (!label.isEmpty() || !m_labels.empty()) {
        m_labels.resize(m_y.size() - 1);
        m_labels.push_back(label);
    }
    if (color.isValid() || !m_colors.empty()) {
        m_colors.resize(m_y.size() - 1, 0);
        // 0 stands for the series colour, so an own colour gets full alpha: black is stored as
        // 0xFF000000.
        m_colors.push_back(color.isValid() ? (color.rgba() | 0xFF000000u) : 0u);
    }
    return index;
}

int ChartSeries::beginAppend(int count)
{
    const int first = this->count();
    const size_t size = size_t(first) + size_t(std::max(count, 0));
    m_damagedFrom = std::min(m_damagedFrom, first);
    m_y.resize(size);
    if (!m_xDense)
        m_x.resize(size);
    if (!m_labels.empty())
        m_labels.resize(size);
    if (!m_colors.empty())
        m_colors.resize(size, 0);
    return first;
}

void ChartSeries::endAppend(int first)
{
    if (count() > first)
        pointsAppended();
}

// With x 5, 6, 7 held and 9 appended, index is 3: slots 0 to 2 are filled from m_x0 = 5, and
// storeX then writes 9 into slot 3.
void ChartSeries::materializeX(int index)
{
    m_x.reserve(m_y.capacity());
    m_x.resize(m_y.size());
    for (int i = 0; i < index; ++i)
        m_x[size_t(i)] = m_x0 + double(i);
    m_xDense = false;
}

int ChartSeries::addXY(double x, double y, const QString &label, const QColor &color)
{
    const int index = appendPoint(x, y, label, color);
    pointsAppended();
    return index;
}

int ChartSeries::addNullXY(double x, const QString &label)
{
    return addXY(x, std::numeric_limits<double>::quiet_NaN(), label);
}

void ChartSeries::clear()
{
    truncate(0);
}

void ChartSeries::swapPoints(HugePageVector<double> &x, HugePageVector<double> &y)
{
    const size_t n = x.size();
    bool dense = n == 0 || denseStart(x[0]);
    // The comparison is exact, because xValue will later compute these values back from the index.
    for (size_t i = 1; dense && i < n; ++i)
        dense = x[i] == x[0] + double(i);
    if (dense) {
        const double firstX = n > 0 ? x[0] : 0.0;
        // Gives the caller the old x storage; the overload called next frees the consecutive array
        // that came in.
        m_x.swap(x);
        swapPoints(firstX, y);
        return;
    }
    m_x.swap(x);
    m_xDense = false;
    swapValues(y, n);
}

void ChartSeries::swapPoints(double firstX, HugePageVector<double> &y)
{
    Q_ASSERT(y.empty() || denseStart(firstX));
    HugePageVector<double>().swap(m_x);
    m_xDense = true;
    m_x0 = y.empty() ? 0.0 : firstX;
    swapValues(y, y.size());
}

void ChartSeries::swapValues(HugePageVector<double> &y, size_t n)
{
    m_y.swap(y);
    // Cuts y to the number of x values, so both arrays keep the same length.
    m_y.resize(n);
    m_yBlocks.truncate(0);
    m_labels.clear();
    m_colors.clear();
    truncateValues(0);
    m_sorted = true;
    ++m_rewrites;
    dataChanged(0);
}

void ChartSeries::truncate(int count)
{
    const size_t kept = size_t(std::clamp(count, 0, this->count()));
    // An emptied series returns to computed x, so its next first point can start a new consecutive
    // run.
    if (kept == 0) {
        HugePageVector<double>().swap(m_x);
        m_xDense = true;
    }
    if (!m_xDense)
        m_x.resize(kept);
    m_y.resize(kept);
    m_yBlocks.truncate(int(kept));
    m_labels.resize(std::min(m_labels.size(), kept));
    m_colors.resize(std::min(m_colors.size(), kept));
    truncateValues(kept);
    // Dropping the tail can restore the order: x 1, 2, 5, 3 cut to three points is sorted again,
    // and binary search may be used.
    m_sorted = m_sorted || std::is_sorted(m_x.begin(), m_x.end());
    ++m_rewrites;
    dataChanged(int(kept));
}

void ChartSeries::truncateValues(size_t) {}

void ChartSeries::reserve(int points)
{
    if (!m_xDense)
        m_x.reserve(size_t(points));
    m_y.reserve(size_t(points));
}

double ChartSeries::minXValue() const
{
    if (m_y.empty())
        return 0.0;
    return m_sorted ? xValue(0) : *std::min_element(m_x.begin(), m_x.end());
}

double ChartSeries::maxXValue() const
{
    if (m_y.empty())
        return 0.0;
    return m_sorted ? xValue(count() - 1) : *std::max_element(m_x.begin(), m_x.end());
}

double ChartSeries::minYValue() const
{
    double lo, hi;
    return valueRange(0, count(), lo, hi) ? lo : 0.0;
}

double ChartSeries::maxYValue() const
{
    double lo, hi;
    return valueRange(0, count(), lo, hi) ? hi : 0.0;
}

bool ChartSeries::valueRange(int from, int to, double &low, double &high) const
{
    const BlockExtremes::Range range = yExtremes(from, to, BlockExtremes::Low | BlockExtremes::High);
    low = range.low;
    high = range.high;
    return low <= high;
}

// Keyed on m_rewrites, which appends leave alone. After [0, 1000) was read and three points were
// appended, asking for [0, 1003) reads only 1000 to 1002. An override of valueRange must fill low
// and high even when it returns false, since they are merged here unchecked.
bool ChartSeries::cachedValueRange(int from, int to, double &low, double &high) const
{
    RangeCache &c = m_rangeCache;
    if (c.rewrites == m_rewrites && c.from == from && c.to <= to) {
        double a, b;
        valueRange(c.to, to, a, b);
        c.low = std::min(c.low, a);
        c.high = std::max(c.high, b);
    } else {
        valueRange(from, to, c.low, c.high);
        c.rewrites = m_rewrites;
        c.from = from;
    }
    c.to = to;
    low = c.low;
    high = c.high;
    return low <= high;
}

std::pair<int, int> ChartSeries::visibleRange(double xMin, double xMax) const
{
    // Without order no index range can be bounded, so all points count as visible.
    if (!m_sorted)
        return {0, count()};
    const int first = lowerBound(xMin);
    return {first, std::max(first, upperBound(xMax))};
}

int ChartSeries::lowerBound(double x) const
{
    if (!m_xDense)
        return int(std::lower_bound(m_x.begin(), m_x.end(), x) - m_x.begin());
    // The index from the distance, then corrected by the comparisons a search would make.
    const int n = count();
    // Written as a negation so that NaN also gives 0, as std::lower_bound would.
    if (!(x > m_x0))
        return 0;
    // With m_x0 = 10 and x = 12.5 the guess is 3, the point at 13. It is compared with n as a
    // double, so a far x cannot overflow the int. The loops then correct any rounding in the
    // subtraction.
    const double guess = std::ceil(x - m_x0);
    int i = guess >= n ? n : int(guess);
    while (i > 0 && !(xValue(i - 1) < x))
        --i;
    while (i < n && xValue(i) < x)
        ++i;
    return i;
}

int ChartSeries::upperBound(double x) const
{
    if (!m_xDense)
        return int(std::upper_bound(m_x.begin(), m_x.end(), x) - m_x.begin());
    const int n = count();
    if (std::isnan(x))
        return n;
    if (x < m_x0)
        return 0;
    // One past the last point not above x: with m_x0 = 10, x = 12 gives 3.
    const double guess = std::floor(x - m_x0) + 1;
    int i = guess >= n ? n : int(guess);
    while (i > 0 && x < xValue(i - 1))
        --i;
    while (i < n && !(x < xValue(i)))
        ++i;
    return i;
}

int ChartSeries::nearestIndex(double x) const
{
    if (m_y.empty())
        return -1;
    if (!m_sorted) {
        int best = 0;
        for (int i = 1; i < count(); ++i) {
            if (std::fabs(m_x[size_t(i)] - x) < std::fabs(m_x[size_t(best)] - x))
                best = i;
        }
        return best;
    }
    const int i = lowerBound(x);
    if (i == 0)
        return 0;
    if (i == count())
        return count() - 1;
    // A tie goes to the earlier point, as in the unsorted scan.
    return (x - xValue(i - 1) <= xValue(i) - x) ? i - 1 : i;
}

// Clamps before converting, so far-off values fit an int. Both end rows are included: y 10.2 to
// 12.7 covers rows 10 to 13. An even width extends further right: width 4 at column 10 covers 9 to
// 12.
QRect ChartSeries::columnSpan(int column, int width, double y1, double y2)
{
    const double top = std::clamp(std::min(y1, y2), -1e6, 1e6);
    const double bottom = std::clamp(std::max(y1, y2), -1e6, 1e6);
    const int t = int(std::floor(top + 0.5));
    const int b = int(std::floor(bottom + 0.5));
    return QRect(column - (width - 1) / 2, t, width, b - t + 1);
}

void ChartSeries::setActive(bool on)
{
    m_active = on;
    pointsChanged();
}

void ChartSeries::setColor(const QColor &color)
{
    m_color = color;
    // Goes straight to the chart, so an open update does not hold it back and the data version
    // stays the same.
    if (m_chart)
        m_chart->invalidate();
}

void ChartSeries::setVerticalAxis(VerticalAxis axis)
{
    m_vertAxis = axis;
    pointsChanged();
}

void ChartSeries::setCustomAxis(ChartAxis *axis)
{
    m_customAxis = axis;
    m_vertAxis = axis ? VerticalAxis::Custom : VerticalAxis::Left;
    pointsChanged();
}

void ChartSeries::setOnTopAxis(bool on)
{
    m_topAxis = on;
    pointsChanged();
}

void ChartSeries::beginUpdate()
{
    ++m_updateDepth;
}

void ChartSeries::endUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        notifyChart();
}

void ChartSeries::pointsChanged()
{
    ++m_rewrites;
    ++m_version;
    m_lookChanged = true;
    notifyChart();
}

void ChartSeries::pointsAppended()
{
    // Adds no damage of its own: appendPoint or beginAppend has already lowered m_damagedFrom to
    // the first new index.
    dataChanged(count());
}

void ChartSeries::dataChanged(int fromIndex)
{
    ++m_version;
    m_damagedFrom = std::min(m_damagedFrom, fromIndex);
    notifyChart();
}

void ChartSeries::notifyChart()
{
    // Returning here keeps m_lookChanged set, so the notice sent by the outermost endUpdate still
    // invalidates the whole chart.
    if (!m_chart || m_updateDepth > 0)
        return;
    if (m_lookChanged)
        m_chart->invalidate();
    else
        m_chart->requestRepaint();
    m_lookChanged = false;
}

void ChartSeries::paint(const SeriesPaintContext &context)
{
    if (context.from < context.to)
        draw(context);
    // Runs even when no point is visible, so valuesDrawn listeners still get their turn.
    drawAfterValues(context);
}

void ChartSeries::drawAfterValues(const SeriesPaintContext &context)
{
    Q_EMIT valuesDrawn(context.painter);
}

bool ChartSeries::hitPoint(int index, const QPointF &pixel, const ScaleMap &xMap, const ScaleMap &yMap) const
{
    if (isNull(index))
        return false;
    const double dx = xMap.transform(xValue(index)) - pixel.x();
    const double dy = yMap.transform(yValue(index)) - pixel.y();
    // A radius of 4 pixels, compared squared: offsets 3 and 2 give 13 and hit, 3 and 3 give 18 and
    // miss.
    return dx * dx + dy * dy <= 16.0;
}

int ChartSeries::clicked(const QPointF &pixel) const
{
    if (!m_chart || !m_active || m_y.empty())
        return -1;
    const ScaleMap &xMap = m_chart->horizontalAxisOf(this)->map();
    const ScaleMap &yMap = m_chart->verticalAxisOf(this)->map();
    // Limits the candidates by x, so a hitPoint override cannot match a point whose x lies further
    // away than this.
    constexpr double Reach = 8.0;
    double a = xMap.invTransform(pixel.x() - Reach);
    double b = xMap.invTransform(pixel.x() + Reach);
    // On an inverted axis the left pixel has the larger value.
    if (a > b)
        std::swap(a, b);
    const auto [from, to] = visibleRange(a, b);
    int best = -1;
    double bestDist = std::numeric_limits<double>::infinity();
    for (int i = from; i < to; ++i) {
        if (!hitPoint(i, pixel, xMap, yMap))
            continue;
        const double d = std::fabs(xMap.transform(xValue(i)) - pixel.x());
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}
