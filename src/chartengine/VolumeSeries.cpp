#include "chartengine/VolumeSeries.h"

#include "chartengine/PaintScratch.h"

#include <QPainter>
#include <array>
#include <cmath>
#include <limits>

VolumeSeries::VolumeSeries(QObject *owner) : ChartSeries(owner)
{
    setColor(Qt::blue);
}

void VolumeSeries::setPenWidth(int pixels)
{
    m_penWidth = pixels;
    pointsChanged();
}
void VolumeSeries::setUseYOrigin(bool on)
{
    m_useOrigin = on;
    pointsChanged();
}
void VolumeSeries::setYOrigin(double value)
{
    m_origin = value;
    pointsChanged();
}

int VolumeSeries::paintReach() const
{
    return std::max(m_penWidth, 1) / 2 + 2;
}

bool VolumeSeries::valueRange(int from, int to, double &low, double &high) const
{
    if (!ChartSeries::valueRange(from, to, low, high))
        return false;
    if (m_useOrigin) {
        low = std::min(low, m_origin);
        high = std::max(high, m_origin);
    }
    return true;
}

double VolumeSeries::basePixel(const SeriesPaintContext &c) const
{
    if (m_useOrigin)
        return c.yMap->transform(m_origin);
    // The axis minimum sits at the map's first pixel.
    return c.yMap->p1();
}

void VolumeSeries::draw(const SeriesPaintContext &c) const
{
    QPainter &p = *c.painter;
    PaintScratch &s = *c.scratch;
    s.beginBatches();
    const double base = basePixel(c);
    const int width = std::max(m_penWidth, 1);
    const QRgb own = color().rgba();
    int lastCol = std::numeric_limits<int>::min();
    const auto paintColumn = [&](const Column &column) {
        const double a = c.yMap->transform(column.high), b = c.yMap->transform(column.low);
        const QRgb point = rawPointColor(column.top);
        const QRect bar = columnSpan(column.col, width, std::min({a, b, base}), std::max({a, b, base}));
        const QRgb fill = point ? point : own;
        // Wider bars may overlap their neighbours and keep their painting order.
        if (width > 1) {
            p.fillRect(bar, QColor::fromRgba(fill));
            return;
        }
        // One pixel wide in ascending columns they never overlap and are filled a colour at a time; a column
        // met again (unsorted x) first paints what came before it.
        if (column.col <= lastCol) {
            s.drawFills(p);
            s.beginBatches();
        }
        lastCol = column.col;
        s.addFill(fill, bar);
    };
    // A column takes the colour of its highest bar, which may lie anywhere in its run: the colour is asked of
    // memory when the run is read and used some columns later, so no column waits for it.
    constexpr int Lag = 8;
    std::array<Column, Lag> pending;
    int read = 0;
    const QRgb *colors = pointColors();
    forEachPixelColumn(c, [&](int col, int first, int end) {
        const BlockExtremes::Range range = yExtremes(first, end);
        if (range.highIndex < 0)
            return;
        if (colors)
            __builtin_prefetch(colors + range.highIndex);
        if (read >= Lag)
            paintColumn(pending[size_t(read % Lag)]);
        pending[size_t(read++ % Lag)] = {col, range.low, range.high, range.highIndex};
    });
    for (int i = std::max(read - Lag, 0); i < read; ++i)
        paintColumn(pending[size_t(i % Lag)]);
    s.drawFills(p);
}

bool VolumeSeries::hitPoint(int index, const QPointF &pixel, const ScaleMap &xMap, const ScaleMap &yMap) const
{
    if (isNull(index))
        return false;
    if (std::fabs(xMap.transform(xValue(index)) - pixel.x()) > std::max(m_penWidth / 2.0, 2.0))
        return false;
    const double base = m_useOrigin ? yMap.transform(m_origin) : yMap.p1();
    const double py = yMap.transform(yValue(index));
    return pixel.y() >= std::min(base, py) - 2 && pixel.y() <= std::max(base, py) + 2;
}
