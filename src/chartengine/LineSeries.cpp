/*
 * Paints a series as a line with optional pointers at its points, and tests whether a pixel lies
 * on it. draw() decides once whether the points are denser than the pixels: drawLine() then
 * connects them one by one, or drawLineMerged() reduces each pixel column to a vertical span and
 * gathers rectangles in the context's scratch buffers, cut into dashes by addDashes() where the
 * style asks for it. NaN values break the line on both paths. Pointers are painted last, over the
 * line, and the setters report their changes through pointsChanged().
 */
#include "chartengine/LineSeries.h"

#include "chartengine/PaintScratch.h"

#include <QPainter>
#include <cmath>
#include <limits>
#include <numeric>

LineSeries::LineSeries(QObject *owner) : ChartSeries(owner) {}

void LineSeries::setLineWidth(int pixels)
{
    // Only the upper limit is applied here; painting raises a width below 1 to 1.
    m_width = std::min(pixels, MaxPixels);
    pointsChanged();
}
void LineSeries::setLineStyle(Qt::PenStyle style)
{
    m_style = style;
    pointsChanged();
}
void LineSeries::setLineVisible(bool on)
{
    m_lineVisible = on;
    pointsChanged();
}
void LineSeries::setPointerVisible(bool on)
{
    m_pointerVisible = on;
    pointsChanged();
}
void LineSeries::setPointerSize(int pixels)
{
    m_pointerSize = std::min(pixels, MaxPixels);
    pointsChanged();
}
void LineSeries::setPointerStyle(PointerStyle style)
{
    m_pointerStyle = style;
    pointsChanged();
}
void LineSeries::setPointerFrameVisible(bool on)
{
    m_pointerFrame = on;
    pointsChanged();
}

int LineSeries::paintReach() const
{
    // A mitred join sticks out up to the pen's width beyond the point.
    const int line = 2 * std::max(m_width, 1) + 2;
    // A pointer extends its full size to each side of the point, plus room for its frame. Width 3
    // gives 8 pixels, and a visible pointer of size 10 raises that to 12.
    return m_pointerVisible ? std::max(line, std::max(m_pointerSize, 1) + 2) : line;
}

QPen LineSeries::linePen() const
{
    QPen pen(color(), std::max(m_width, 1), m_style);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

namespace {

bool mergeColumns(const SeriesPaintContext &c, const PointXs &x)
{
    if (c.to - c.from < 3)
        return false;
    const double span = std::fabs(c.xMap->transform(x[c.to - 1]) - c.xMap->transform(x[c.from]));
    // Merging starts when there are more points than pixels between the first and the last: 1000
    // points over 400 pixels merge, over 1200 they do not.
    return span < double(c.to - c.from);
}

} // namespace

void LineSeries::draw(const SeriesPaintContext &c) const
{
    const bool merged = mergeColumns(c, xData());
    if (m_lineVisible && m_style != Qt::NoPen) {
        c.painter->setPen(linePen());
        c.painter->setBrush(Qt::NoBrush);
        if (merged)
            drawLineMerged(c);
        else
            drawLine(c);
    }
    if (m_pointerVisible)
        drawPointers(c, merged);
}

void LineSeries::drawLine(const SeriesPaintContext &c) const
{
    QPolygonF &poly = c.scratch->polygon;
    poly.clear();
    const PointXs x = xData();
    const double *y = yData();
    const bool ownColors = hasPointColors();
    auto flush = [&] {
        // A lone point between two gaps has no segment, so just its pointer can show it.
        if (poly.size() > 1)
            c.painter->drawPolyline(poly);
        poly.clear();
    };
    for (int i = c.from; i < c.to; ++i) {
        if (std::isnan(y[i])) {
            flush();
            continue;
        }
        const QPointF pt(c.xMap->transform(x[i]), c.yMap->transform(y[i]));
        // With point colours each segment is drawn alone, in the colour of the point it ends at; 0
        // stands for the series colour. The polygon then holds no more than the segment's start,
        // so the final flush draws nothing.
        if (ownColors && !poly.isEmpty()) {
            const QRgb own = rawPointColor(i);
            QPen pen = linePen();
            if (own != 0)
                pen.setColor(QColor::fromRgba(own));
            c.painter->setPen(pen);
            c.painter->drawLine(poly.last(), pt);
            poly.clear();
        }
        poly.append(pt);
    }
    flush();
}

void LineSeries::drawLineMerged(const SeriesPaintContext &c) const
{
    PaintScratch &s = *c.scratch;
    s.beginBatches();
    const double *y = yData();
    const ScaleMap &ym = *c.yMap;
    const QRgb colour = color().rgba();
    const int width = std::max(m_width, 1);
    const std::vector<int> dashes = dashLengths();
    const int period = std::accumulate(dashes.begin(), dashes.end(), 0);
    std::vector<QRect> &fills = s.fills(colour);
    bool joined = false;
    double previous = 0.0;
    // Each column is one span from its lowest to its highest pixel, stretched to meet the
    // previous column's last point: the pixels a polyline through the points would set.
    forEachPixelColumn(c, [&](int col, int first, int end) {
        const BlockExtremes::Range range = yExtremes(first, end, BlockExtremes::Low | BlockExtremes::High);
        const double lo = range.low, hi = range.high;
        // Written as a negation so that NaN limits count as empty too. The next column then starts
        // afresh instead of bridging the gap.
        if (!(lo <= hi)) {
            joined = false;
            return;
        }
        const double a = ym.transform(lo), b = ym.transform(hi);
        // With the previous point at pixel 50 and this column reaching from 60 to 80, the span
        // runs from 50 to 80; a width of 3 then widens it to 49 to 81.
        const double top = joined ? std::min({a, b, previous}) : std::min(a, b);
        const double bottom = joined ? std::max({a, b, previous}) : std::max(a, b);
        // A flat stretch keeps the pen's thickness too.
        const QRect span = columnSpan(col, width, top - (width - 1) / 2, bottom + width / 2);
        if (dashes.empty()) {
            fills.push_back(span);
        } else {
            addDashes(fills, span, col, dashes, period);
            // Dashes can add many rectangles per column, so the list is drained in portions
            // instead of growing with the whole history.
            if (fills.size() >= DrainDashesAt)
                s.drainFills(*c.painter);
        }
        // The column's last point that is not empty; there is one, as the column has a value.
        int last = end - 1;
        while (std::isnan(y[last]))
            --last;
        // The line leaves the column from its last point, not from its lowest or highest.
        previous = ym.transform(y[last]);
        joined = true;
    });
    // One colour: the spans may overlap in any order.
    s.drawFills(*c.painter);
}

std::vector<int> LineSeries::dashLengths() const
{
    // An empty list tells the caller to fill whole spans.
    if (m_style == Qt::SolidLine)
        return {};
    const int width = std::max(m_width, 1);
    std::vector<int> lengths;
    // Qt gives dash patterns in units of the pen width: a dash of 4 at width 2 is 8 pixels. The
    // minimum of 1 also keeps the period above zero for the remainder in addDashes().
    for (const qreal unit : linePen().dashPattern())
        lengths.push_back(std::max(1, int(std::lround(unit * width))));
    return lengths;
}

// The pattern runs down each column's span from where the column's place on it starts, so a column looks the
// same whichever frame paints it: along a flat stretch the dashes run from column to column. A long history
// has many dashes a column: no division per dash.
void LineSeries::addDashes(std::vector<QRect> &fills, const QRect &span, int column,
                           const std::vector<int> &dashes, int period)
{
    // The remainder is negative for columns left of zero: with period 12, column -1 gives -1 and
    // is moved to 11.
    int at = column % period;
    if (at < 0)
        at += period;
    size_t dash = 0;
    // Finds the entry the column starts in. For dashes of 8 and 4, column 9 starts one pixel into
    // the gap, so its first dash begins three rows below the top of the span.
    while (at >= dashes[dash]) {
        at -= dashes[dash];
        ++dash;
    }
    for (int row = span.top(); row <= span.bottom();) {
        // The last entry is cut at the end of the span.
        const int rows = std::min(dashes[dash] - at, span.bottom() - row + 1);
        // Even entries are dashes, odd ones gaps.
        if (dash % 2 == 0)
            fills.emplace_back(span.left(), row, span.width(), rows);
        row += rows;
        at = 0;
        if (++dash == dashes.size())
            dash = 0;
    }
}

void LineSeries::drawPointers(const SeriesPaintContext &c, bool merged) const
{
    QPainter &p = *c.painter;
    p.save();
    // Rectangles have only straight upright and level edges and are drawn without smoothing.
    p.setRenderHint(QPainter::Antialiasing, m_pointerStyle != PointerStyle::Rectangle);
    p.setPen(m_pointerFrame ? QPen(color().darker(160), 1) : QPen(Qt::NoPen));
    const PointXs x = xData();
    const double *y = yData();
    const double r = std::max(m_pointerSize, 1);
    int lastCol = std::numeric_limits<int>::min();
    for (int i = c.paintFrom; i < c.to; ++i) {
        if (std::isnan(y[i]))
            continue;
        const double px = c.xMap->transform(x[i]);
        // When merged, the first point with a value in each column gets the pointer: points at 9.6
        // and 10.4 both fall in column 10, and the second is skipped. Empty points were passed
        // over before, so they do not use up a column.
        if (merged) {
            const int col = int(std::floor(px + 0.5));
            if (col == lastCol)
                continue;
            lastCol = col;
        }
        const QRgb own = rawPointColor(i);
        p.setBrush(own != 0 ? QColor::fromRgba(own) : color());
        const QPointF pt(px, c.yMap->transform(y[i]));
        const QRectF box(pt.x() - r, pt.y() - r, 2 * r, 2 * r);
        switch (m_pointerStyle) {
        case PointerStyle::Rectangle:
            p.drawRect(box);
            break;
        case PointerStyle::Circle:
            p.drawEllipse(box);
            break;
        case PointerStyle::Triangle: {
            const QPointF tri[3] = {{pt.x(), box.top()}, box.bottomRight(), box.bottomLeft()};
            p.drawPolygon(tri, 3);
            break;
        }
        case PointerStyle::Diamond: {
            const QPointF dia[4] = {
                {pt.x(), box.top()}, {box.right(), pt.y()}, {pt.x(), box.bottom()}, {box.left(), pt.y()}};
            p.drawPolygon(dia, 4);
            break;
        }
        }
    }
    p.restore();
}

bool LineSeries::hitPoint(int index, const QPointF &pixel, const ScaleMap &xMap, const ScaleMap &yMap) const
{
    if (isNull(index))
        return false;
    const QPointF a(xMap.transform(xValue(index)), yMap.transform(yValue(index)));
    // Thin lines keep a reach of 3 pixels; a width of 4 gives 4.
    const double reach = std::max(3.0, m_width / 2.0 + 2.0);
    // A large pointer widens the target around the point itself, not along the segment.
    if (QLineF(a, pixel).length() <= std::max(reach, m_pointerVisible ? double(m_pointerSize) : 0.0))
        return true;
    // A point also answers for the segment to its successor, which is absent after the last point
    // and before an empty one.
    if (!m_lineVisible || index + 1 >= count() || isNull(index + 1))
        return false;
    const QPointF b(xMap.transform(xValue(index + 1)), yMap.transform(yValue(index + 1)));
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    // Takes the nearest place on the segment, clamped to its ends. From (0,0) to (10,0), pixel
    // (4,2) gives t = 0.4 and a distance of 2, a hit. Coinciding points have no direction, so t
    // stays 0.
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(pixel - a, ab) / len2, 0.0, 1.0) : 0.0;
    return QLineF(a + t * ab, pixel).length() <= reach;
}
