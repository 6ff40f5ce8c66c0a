#pragma once

#include "chartengine/BlockExtremes.h"
#include "chartengine/ScaleMap.h"
#include "platform/HugePageAllocator.h"

#include <QColor>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

class Chart;
class ChartAxis;
class PaintScratch;
class PointLabels;
class QPainter;

// Which vertical axis a series is measured on.
enum class VerticalAxis
{
    Left,
    Right,
    Both,
    Custom
};

// What a series draws with: painter, its two scale maps, the plot rectangle (device pixels)
// and the visible index range [from, to).
struct SeriesPaintContext
{
    QPainter *painter = nullptr;
    const ScaleMap *xMap = nullptr;
    const ScaleMap *yMap = nullptr;
    QRectF plot;
    int from = 0;
    int to = 0;
    // A repaint of the plot's right part only: the points before this one cannot reach it. Drawing by
    // pixel columns may start here; how a series draws is still decided on [from, to).
    int paintFrom = 0;
    PaintScratch *scratch = nullptr;
};

// The x values of a series' points by index: an array, or for points at consecutive x (first, first + 1,
// ...), as the bars of an instrument stand, computed from the index.
struct PointXs
{
    const double *values = nullptr; // null: x = first + index
    double first = 0.0;

    double operator[](int index) const { return values ? values[index] : first + double(index); }
};

// Base of every series: points held in contiguous arrays (x, y, optional labels and colours),
// kept in ascending x order by appending so the visible range is found by binary search. While the points
// stand at consecutive x no x array is held: a million bars and every indicator over them would otherwise
// each keep the same x values again.
// A y value of NaN is an empty (null) point. The object's parent is its owner; chart() is the
// chart that shows it, which may be none.
class ChartSeries : public QObject
{
    Q_OBJECT
public:
    explicit ChartSeries(QObject *owner = nullptr);
    ~ChartSeries() override;

    Chart *chart() const { return m_chart; }

    int count() const { return int(m_y.size()); }
    double xValue(int index) const { return m_xDense ? m_x0 + double(index) : m_x[size_t(index)]; }
    double yValue(int index) const { return m_y[size_t(index)]; }
    bool isNull(int index) const;
    // The point's own label, else the shared labels' text for its x.
    QString label(int index) const;
    bool hasLabels() const { return !m_labels.empty() || m_sharedLabels; }
    // Labels by x for the points that have none of their own; none clears them.
    void setSharedLabels(std::shared_ptr<const PointLabels> labels);
    // Invalid when the point takes the series colour.
    QColor pointColor(int index) const;
    // The same as stored, opaque, or 0 when the point takes the series colour: for reading many points.
    QRgb rawPointColor(int index) const { return m_colors.empty() ? 0 : m_colors[size_t(index)]; }
    PointXs xData() const { return {m_xDense ? nullptr : m_x.data(), m_x0}; }
    const double *yData() const { return m_y.data(); }

    int addXY(double x, double y, const QString &label = QString(), const QColor &color = QColor());
    int addNullXY(double x, const QString &label = QString());
    // One new point of appendPoints; a colour of 0 takes the series colour.
    struct Point
    {
        double x, y;
        QRgb color = 0;
    };
    // Appends count points, point(i) giving the i-th new one: the same points as count addXY calls, as
    // one change and without their per-point cost.
    template <typename F> void appendPoints(int count, F &&point);
    void clear();
    // Replaces every point by the x and y values given, in ascending x order, without copying: the
    // arrays trade places, so the caller gets the old points' storage back for its next fill (none for x
    // when the old points stood at consecutive x; consecutive new x are not kept). Own labels and colours
    // go. Only for series that hold no values beside x and y.
    void swapPoints(HugePageVector<double> &x, HugePageVector<double> &y);
    // The same for points at consecutive x from firstX, which needs no x array.
    void swapPoints(double firstX, HugePageVector<double> &y);
    // Keeps the first count points; the later ones go.
    void truncate(int count);
    // Capacity hint for a following run of appends.
    virtual void reserve(int points);

    // Extremes over all points; for a candle series y covers lows and highs.
    double minXValue() const;
    double maxXValue() const;
    double minYValue() const;
    double maxYValue() const;
    // Lowest and highest value over [from, to); false when there is no value there.
    virtual bool valueRange(int from, int to, double &low, double &high) const;

    // valueRange, remembered for the last range and data state (axis scaling asks every frame). After
    // appends only the new points are read: extremes of a longer range are those of its two parts.
    bool cachedValueRange(int from, int to, double &low, double &high) const;

    // Indices [first, last) of the points whose x lies within [xMin, xMax].
    std::pair<int, int> visibleRange(double xMin, double xMax) const;
    // Index of the first point whose x is not below x (as std::lower_bound over sorted x); count() when none.
    int lowerBound(double x) const;
    // Index of the point whose x is nearest to x; -1 when empty.
    int nearestIndex(double x) const;

    bool isActive() const { return m_active; }
    void setActive(bool on);
    QColor color() const { return m_color; }
    virtual void setColor(const QColor &color);
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    VerticalAxis verticalAxis() const { return m_vertAxis; }
    void setVerticalAxis(VerticalAxis axis);
    ChartAxis *customAxis() const { return m_customAxis; }
    void setCustomAxis(ChartAxis *axis);
    bool onTopAxis() const { return m_topAxis; }
    void setOnTopAxis(bool on);

    // Repaints are held back between begin and end.
    void beginUpdate();
    void endUpdate();
    // Grows on every change of the points; lets painters cache per data state.
    quint64 dataVersion() const { return m_version; }
    // The first point whose data changed since the chart last painted from its frame cache; count()
    // or more when none did. Points from there on were appended or rewritten; those before it are as
    // painted.
    int damagedFrom() const { return m_damagedFrom; }
    // The x of the last point when the damage was last cleared (points taken away since lay up to there);
    // NaN when the series was empty.
    double paintedLastX() const { return m_paintedLastX; }
    void clearDamage()
    {
        m_damagedFrom = std::numeric_limits<int>::max();
        m_paintedLastX = m_y.empty() ? std::numeric_limits<double>::quiet_NaN() : xValue(count() - 1);
    }
    // How far, in pixels, the drawing of a point reaches to either side of its x.
    virtual int paintReach() const { return 2; }

    // Index of the point under a pixel of the chart, -1 for none.
    int clicked(const QPointF &pixel) const;

    void paint(const SeriesPaintContext &context);

Q_SIGNALS:
    // After the series has drawn its points; the painter is the chart's.
    void valuesDrawn(QPainter *painter);
    // The series is about to leave its chart (removed or destroyed).
    void removing(ChartSeries *series);

protected:
    virtual void draw(const SeriesPaintContext &context) const = 0;
    // Hook after the points are drawn; the default raises valuesDrawn.
    virtual void drawAfterValues(const SeriesPaintContext &context);
    virtual bool hitPoint(int index, const QPointF &pixel, const ScaleMap &xMap, const ScaleMap &yMap) const;
    // Series with values of their own beside x and y keep the first count of them.
    virtual void truncateValues(size_t count);
    int appendPoint(double x, double y, const QString &label, const QColor &color);
    // A run of appends in one go: beginAppend makes room for count more points and returns the first new
    // index; each new point then gets its x by storeX, in index order, its y in yValues(); endAppend makes
    // the run one change.
    int beginAppend(int count);
    void storeX(int index, double x)
    {
        if (m_xDense) {
            if (index == 0 && denseStart(x)) {
                m_x0 = x;
                return;
            }
            if (index > 0 && x == m_x0 + double(index))
                return;
            materializeX(index);
        }
        if (index > 0 && x < m_x[size_t(index - 1)])
            m_sorted = false;
        m_x[size_t(index)] = x;
    }
    void storeColor(int index, QRgb color)
    {
        if (color == 0 && m_colors.empty())
            return;
        m_colors.resize(m_y.size(), 0);
        m_colors[size_t(index)] = color != 0 ? (color | 0xFF000000u) : 0u;
    }
    double *yValues() { return m_y.data(); }
    void endAppend(int first);
    // Calls f(column, first, last) for each run [first, last) of the visible points that fall
    // into one pixel column, finding each run's end by binary search, so dense data costs
    // one comparison per point and no value -> pixel conversion.
    template <typename F> void forEachPixelColumn(const SeriesPaintContext &c, F &&f) const;
    // The pixels of a vertical span between two pixel y values in one column, width pixels
    // wide and centred on it; filled rectangles take the painter's fastest path.
    static QRect columnSpan(int column, int width, double y1, double y2);
    // std::lower_bound over the sorted x[from, to), probing outwards from `from`: a pixel column's run is
    // short, so the search stays in the memory the column's points are read from anyway.
    static int lowerBoundNear(const PointXs &x, int from, int to, double edge)
    {
        int low = from;
        int step = 1;
        while (step < to - low && x[low + step] < edge) {
            low += step;
            step *= 2;
        }
        return lowerBoundIn(x, low, step < to - low ? low + step : to, edge);
    }
    // The same over x[low, high), probing outwards from a guess in [low, high]: pixel columns over a long
    // history hold runs of about the same length, so the next run's end guessed from the last one is found
    // after a probe or two near it, not by a search through the memory in between.
    static int lowerBoundFrom(const PointXs &x, int low, int high, double edge, int guess)
    {
        guess = std::clamp(guess, low, high);
        if (guess < high && x[guess] < edge)
            return lowerBoundNear(x, guess + 1, high, edge);
        int top = guess;
        int step = 1;
        while (top - step >= low && x[top - step] >= edge) {
            top -= step;
            step *= 2;
        }
        return lowerBoundIn(x, std::max(low, top - step), top, edge);
    }
    // std::lower_bound over the sorted x[low, high).
    static int lowerBoundIn(const PointXs &x, int low, int high, double edge)
    {
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (x[middle] < edge)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }
    // Extremes of the y values [first, end), NaN skipped (see BlockExtremes::of).
    BlockExtremes::Range yExtremes(int first, int end, int wanted = BlockExtremes::All) const
    {
        return m_yBlocks.of(m_y.data(), count(), first, end, wanted);
    }
    // A change of the look or of points anywhere: the chart is painted whole.
    void pointsChanged();
    // After appendPoint: a change that leaves the earlier points and settings as they were.
    void pointsAppended();
    bool hasPointColors() const { return !m_colors.empty(); }
    // The points' own colours by index (0: the series colour); null when no point has one.
    const QRgb *pointColors() const { return m_colors.empty() ? nullptr : m_colors.data(); }

private:
    friend class Chart;
    void attach(Chart *chart) { m_chart = chart; }

    // A first x from which consecutive x can be computed back exactly.
    static bool denseStart(double x) { return std::isfinite(x) && !(x == 0.0 && std::signbit(x)); }
    // Index of the first point whose x is above x (as std::upper_bound).
    int upperBound(double x) const;
    // From consecutive x to an x array: m_x holds the x of the points before index, room for the rest.
    void materializeX(int index);
    // The y half of swapPoints: n values come in, everything held beside them goes.
    void swapValues(HugePageVector<double> &y, size_t n);

    Chart *m_chart = nullptr;
    // m_x is empty while m_xDense: point i stands at m_x0 + i.
    HugePageVector<double> m_x, m_y;
    double m_x0 = 0.0;
    bool m_xDense = true;
    mutable BlockExtremes m_yBlocks;
    std::vector<QString> m_labels;
    std::shared_ptr<const PointLabels> m_sharedLabels;
    HugePageVector<QRgb> m_colors; // 0: the series colour
    bool m_sorted = true;
    bool m_active = true;
    bool m_topAxis = false;
    QColor m_color = Qt::red;
    QString m_title;
    VerticalAxis m_vertAxis = VerticalAxis::Left;
    ChartAxis *m_customAxis = nullptr;
    // Only data changed since the last notice: the chart may repaint just the damaged points.
    void dataChanged(int fromIndex);
    void notifyChart();

    int m_updateDepth = 0;
    bool m_lookChanged = false;
    int m_damagedFrom = 0;
    double m_paintedLastX = std::numeric_limits<double>::quiet_NaN();
    quint64 m_version = 0;
    quint64 m_rewrites = 0; // changes other than appends
    struct RangeCache
    {
        quint64 rewrites = ~quint64(0);
        int from = 0, to = 0;
        double low = 0, high = 0;
    };
    mutable RangeCache m_rangeCache;
};

template <typename F> void ChartSeries::appendPoints(int count, F &&point)
{
    const int first = beginAppend(count);
    for (int i = first; i < first + count; ++i) {
        const Point p = point(i - first);
        storeX(i, p.x);
        m_y[size_t(i)] = p.y;
        storeColor(i, p.color);
    }
    endAppend(first);
}

template <typename F> void ChartSeries::forEachPixelColumn(const SeriesPaintContext &c, F &&f) const
{
    const PointXs x = xData();
    int i = std::max(c.from, c.paintFrom);
    int run = 1;
    while (i < c.to) {
        const int col = int(std::floor(c.xMap->transform(x[i]) + 0.5));
        int j = i + 1;
        if (m_sorted) {
            const double edge = std::max(c.xMap->invTransform(col + 0.5), c.xMap->invTransform(col - 0.5));
            j = lowerBoundFrom(x, j, c.to, edge, i + run);
        }
        f(col, i, j);
        run = j - i;
        i = j;
    }
}
