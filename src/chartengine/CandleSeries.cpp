/*
 * Keeps the open, high and low of each bar in arrays beside the x, close and colour held by the
 * base class, and paints them as candlesticks or OHLC bars. The arrays share one index, so
 * whatever adds or cuts points changes them together, and a cut also reaches the block summaries
 * of highs and lows. Painting enters through draw, which picks one of three paths by bar spacing
 * and outline function: merged pixel columns, batched bars or bars painted singly. The summaries
 * serve both the value range and the merged columns.
 */
#include "chartengine/CandleSeries.h"

#include "chartengine/Chart.h"
#include "chartengine/PaintScratch.h"

#include <QPainter>
#include <cmath>
#include <limits>

namespace {

// Bars closer than this many pixels are merged into pixel columns.
constexpr double MergeSpacing = 2.0;

// Mean distance in pixels between neighbouring bars of [from, to), taken from the first and last
// bar only. For 101 bars over 150 pixels it is 150 / 100 = 1.5, which is below MergeSpacing, so
// they are merged.
double barSpacing(const SeriesPaintContext &c, const PointXs &x)
{
    // A lone bar has no neighbour to run into; infinity keeps it out of the merged path, and the
    // division below never sees zero.
    if (c.to - c.from < 2)
        return std::numeric_limits<double>::infinity();
    return std::fabs(c.xMap->transform(x[c.to - 1]) - c.xMap->transform(x[c.from])) / (c.to - c.from - 1);
}

} // namespace

CandleSeries::CandleSeries(QObject *owner) : ChartSeries(owner) {}

int CandleSeries::addOHLC(double x, double open, double high, double low, double close, const QString &label,
                          const QColor &color)
{
    // The three arrays grow before the base class adds the point, so they already cover the new
    // index when pointsAppended runs.
    m_open.push_back(open);
    m_high.push_back(high);
    m_low.push_back(low);
    const int index = appendPoint(x, close, label, color);
    pointsAppended();
    return index;
}

// Sizes the array to hold count values from index first on and returns its start, not the address
// of first, so appendBars can index it by bar number. A negative count adds nothing. The pointer
// holds only until the array is next resized.
double *CandleSeries::valuesFrom(HugePageVector<double> &values, int first, int count)
{
    values.resize(size_t(first) + size_t(std::max(count, 0)));
    return values.data();
}

void CandleSeries::truncateValues(size_t count)
{
    m_open.resize(count);
    m_high.resize(count);
    m_low.resize(count);
    // The summaries are cut with the values; otherwise later questions could be answered from
    // blocks of values that are gone or replaced.
    m_highBlocks.truncate(int(count));
    m_lowBlocks.truncate(int(count));
}

void CandleSeries::reserve(int points)
{
    ChartSeries::reserve(points);
    m_open.reserve(size_t(points));
    m_high.reserve(size_t(points));
    m_low.reserve(size_t(points));
}

// Each summary keeps one side only, so low and high are asked for separately. With no value in
// [from, to), or only NaN, low stays +infinity and high -infinity, and the comparison returns
// false.
bool CandleSeries::valueRange(int from, int to, double &low, double &high) const
{
    const int n = int(m_low.size());
    low = m_lowBlocks.of(m_low.data(), n, from, to, BlockExtremes::Low).low;
    high = m_highBlocks.of(m_high.data(), n, from, to, BlockExtremes::High).high;
    return low <= high;
}

// Half the body, the wider of the two pens rounded up, and two spare pixels. A width of 6 with
// pens of 1 gives 3 + 1 + 2 = 6.
int CandleSeries::paintReach() const
{
    return std::max(m_width, 1) / 2 + int(std::ceil(std::max(m_highLowPen.widthF(), m_outlinePen.widthF()))) +
           2;
}

void CandleSeries::setStyle(CandleStyle style)
{
    m_style = style;
    pointsChanged();
}
void CandleSeries::setCandleWidth(int pixels)
{
    m_width = pixels;
    pointsChanged();
}
void CandleSeries::setUpCloseColor(const QColor &color)
{
    m_up = color;
    pointsChanged();
}
void CandleSeries::setDownCloseColor(const QColor &color)
{
    m_down = color;
    pointsChanged();
}
void CandleSeries::setHighLowPen(const QPen &pen)
{
    m_highLowPen = pen;
    pointsChanged();
}
void CandleSeries::setCandlePen(const QPen &pen)
{
    m_outlinePen = pen;
    pointsChanged();
}

// An empty function puts draw back on the batched path and dashColor on the candle pen's colour.
void CandleSeries::setOutlineColorFunction(OutlineColorFunction function)
{
    m_outlineColor = std::move(function);
    pointsChanged();
}

QColor CandleSeries::barColor(int index) const
{
    // A raw colour of 0 stands for no colour of its own, so fully transparent black cannot be
    // given to a bar.
    const QRgb own = rawPointColor(index);
    if (own != 0)
        return QColor::fromRgba(own);
    // A bar closing where it opened counts as up.
    return closeValue(index) >= openValue(index) ? m_up : m_down;
}

QRgb CandleSeries::dashColor(int index) const
{
    if (m_style == CandleStyle::OpenClose)
        return m_highLowPen.color().rgba();
    if (m_outlineColor) {
        const QColor own = m_outlineColor(index);
        if (own.isValid())
            return own.rgba();
    }
    return m_outlinePen.color().rgba();
}

// Stops at the first bar that spans a pixel or more. A NaN high or low compares false in isQuiet,
// so such a bar is not quiet.
bool CandleSeries::allQuiet(const ScaleMap &yMap, int first, int end) const
{
    for (int i = first; i < end; ++i) {
        if (!isQuiet(yMap.transform(m_high[size_t(i)]), yMap.transform(m_low[size_t(i)])))
            return false;
    }
    return true;
}

void CandleSeries::draw(const SeriesPaintContext &c) const
{
    c.painter->save();
    c.painter->setRenderHint(QPainter::Antialiasing, false);
    // The merged path comes first, so crowded bars are merged even with an outline function, which
    // then gives the colour of the column's last bar. Wider bars with such a function go one by
    // one, because the batched bodies share a single outline pen.
    if (barSpacing(c, xData()) < MergeSpacing)
        drawMerged(c);
    else if (m_outlineColor)
        for (int i = c.from; i < c.to; ++i)
            drawOne(c, i);
    else
        drawBars(c);
    c.painter->restore();
}

void CandleSeries::drawMerged(const SeriesPaintContext &c) const
{
    QPainter &p = *c.painter;
    PaintScratch &s = *c.scratch;
    s.beginBatches();
    const double *close = yData();
    const double *high = m_high.data();
    const double *low = m_low.data();
    const ScaleMap &ym = *c.yMap;
    const bool bodies = m_style == CandleStyle::CandleStick;
    // Starts below every column, so the first one is never taken for a column met again.
    int lastCol = std::numeric_limits<int>::min();
    forEachPixelColumn(c, [&](int col, int first, int end) {
        // A column met again (unsorted x) is painted over what came before it, as it would be one by one.
        if (col <= lastCol) {
            s.drawFills(p);
            s.beginBatches();
        }
        lastCol = col;
        // A first value that is empty (NaN) makes the column's extreme empty, as a plain running maximum
        // starting from it would.
        const int n = count();
        const double hi = std::isnan(high[first])
                              ? high[first]
                              : m_highBlocks.of(high, n, first, end, BlockExtremes::High).high;
        const double lo =
            std::isnan(low[first]) ? low[first] : m_lowBlocks.of(low, n, first, end, BlockExtremes::Low).low;
        const double top = ym.transform(hi), bottom = ym.transform(lo);
        const QRect range = columnSpan(col, 1, top, bottom);
        // A candle a pixel wide is all outline. OHLC bars keep their rising or falling colour, except where
        // they are quiet, also where they drift a row at a time: those are dashes.
        if (bodies || isQuiet(top, bottom) || allQuiet(ym, first, end)) {
            s.addFill(dashColor(end - 1), range);
            return;
        }
        const QRgb own = rawPointColor(end - 1);
        // The column is judged as one bar, by its first open and last close. Bars 10 to 12 and 12
        // to 9 give 9 against 10, a falling column, whatever its single bars did.
        const bool rising = close[end - 1] >= m_open[size_t(first)];
        s.addFill(own != 0 ? own : (rising ? m_up : m_down).rgba(), range);
    });
    s.drawFills(p);
}

// Sorts the shapes of all bars into batches first and paints them afterwards, so pens and brushes
// need not change for each bar. Wicks of candles with a body go to s.lines, as they share one pen.
void CandleSeries::drawBars(const SeriesPaintContext &c) const
{
    PaintScratch &s = *c.scratch;
    s.beginBatches();
    s.lines.clear();
    const PointXs x = xData();
    const ScaleMap &ym = *c.yMap;
    const int half = m_width / 2;
    const bool thin = m_width <= 0;
    const bool candle = m_style == CandleStyle::CandleStick;
    for (int i = c.from; i < c.to; ++i) {
        // Snaps to the middle of a pixel so unsmoothed lines fall on one column: 10.3 becomes
        // floor(10.8) + 0.5 = 10.5.
        const double cx = std::floor(c.xMap->transform(x[i]) + 0.5) + 0.5;
        const double yo = std::round(ym.transform(m_open[size_t(i)]));
        const double yc = std::round(ym.transform(yValue(i)));
        const QLineF wick(cx, ym.transform(m_high[size_t(i)]), cx, ym.transform(m_low[size_t(i)]));
        const bool quiet = isQuiet(wick.y1(), wick.y2());
        const QRgb body = barColor(i).rgba();
        if (thin && quiet) {
            s.addFill(dashColor(i), columnSpan(int(std::floor(cx)), 1, wick.y1(), wick.y2()));
        } else if (thin) {
            // A thin candle is all outline.
            s.addLine(candle ? dashColor(i) : body, wick);
        } else if (candle) {
            // A quiet body is one pixel high: its outline makes the dash.
            s.lines.append(wick);
            // The outline adds a pixel to the rectangle's width, hence m_width - 1: at width 6 and
            // cx 10.5 it runs from 7 to 12, six pixels with a pen of 1. The height of at least 1
            // keeps a bar with equal open and close visible.
            s.addRect(body, QRectF(cx - 0.5 - half, std::min(yo, yc), std::max(m_width - 1, 1),
                                   std::max(std::fabs(yc - yo), 1.0)));
        } else {
            const QRgb ink = quiet ? dashColor(i) : body;
            s.addLine(ink, wick);
            s.addLine(ink, QLineF(cx - half - 0.5, yo + 0.5, cx, yo + 0.5));
            s.addLine(ink, QLineF(cx, yc + 0.5, cx + half + 0.5, yc + 0.5));
        }
    }
    QPainter &p = *c.painter;
    // Wicks are painted before the bodies, which then cover their middle part.
    if (!s.lines.isEmpty() && m_highLowPen.style() != Qt::NoPen) {
        QPen pen = m_highLowPen;
        // Qt's default square cap would carry the line past the high and the low.
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLines(s.lines.constData(), int(s.lines.size()));
    }
    if (thin || !candle)
        s.drawLines(p, thin ? 1.0 : std::max<qreal>(m_highLowPen.widthF(), 1.0), Qt::FlatCap);
    else
        s.drawRects(p, m_outlinePen);
    s.drawFills(p);
}

// Paints bar i at once, in the same shapes as drawBars. It calls m_outlineColor unchecked, so the
// function must be set, as draw makes sure.
void CandleSeries::drawOne(const SeriesPaintContext &c, int i) const
{
    QPainter &p = *c.painter;
    const ScaleMap &ym = *c.yMap;
    const double cx = std::floor(c.xMap->transform(xValue(i)) + 0.5) + 0.5;
    const double yo = std::round(ym.transform(m_open[size_t(i)]));
    const double yc = std::round(ym.transform(yValue(i)));
    const QLineF wick(cx, ym.transform(m_high[size_t(i)]), cx, ym.transform(m_low[size_t(i)]));
    const bool quiet = isQuiet(wick.y1(), wick.y2());
    const bool candle = m_style == CandleStyle::CandleStick;
    const QColor body = quiet && !candle ? QColor::fromRgba(dashColor(i)) : barColor(i);
    QPen outline = m_outlinePen;
    const QColor own = m_outlineColor(i);
    if (own.isValid())
        outline.setColor(own);
    const int half = m_width / 2;
    if (m_width <= 0 && quiet) {
        p.fillRect(columnSpan(int(std::floor(cx)), 1, wick.y1(), wick.y2()), QColor::fromRgba(dashColor(i)));
    } else if (m_width <= 0) {
        // A thin candle is all outline.
        p.setPen(QPen(candle ? outline.color() : body, 1));
        p.drawLine(wick);
    } else if (candle) {
        QPen wickPen = m_highLowPen;
        // A valid colour from the function recolours the wick as well as the outline.
        if (own.isValid())
            wickPen.setColor(own);
        p.setPen(wickPen);
        p.drawLine(wick);
        p.setPen(outline);
        p.setBrush(body);
        p.drawRect(QRectF(cx - 0.5 - half, std::min(yo, yc), std::max(m_width - 1, 1),
                          std::max(std::fabs(yc - yo), 1.0)));
        p.setBrush(Qt::NoBrush);
    } else {
        p.setPen(QPen(body, std::max<qreal>(m_highLowPen.widthF(), 1.0)));
        p.drawLine(wick);
        p.drawLine(QLineF(cx - half - 0.5, yo + 0.5, cx, yo + 0.5));
        p.drawLine(QLineF(cx, yc + 0.5, cx + half + 0.5, yc + 0.5));
    }
}

// Tests the whole high-low span, not just the body, with two pixels of slack above and below.
// Sideways a bar reaches half its width but at least two pixels, so thin bars can still be hit.
bool CandleSeries::hitPoint(int index, const QPointF &pixel, const ScaleMap &xMap, const ScaleMap &yMap) const
{
    const double half = std::max(m_width / 2.0, 2.0);
    if (std::fabs(xMap.transform(xValue(index)) - pixel.x()) > half)
        return false;
    double top = yMap.transform(m_high[size_t(index)]);
    double bottom = yMap.transform(m_low[size_t(index)]);
    // On an inverted axis the high lies below the low on screen.
    if (top > bottom)
        std::swap(top, bottom);
    return pixel.y() >= top - 2 && pixel.y() <= bottom + 2;
}
