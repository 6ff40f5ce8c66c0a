#include "chartengine/VolumeSeries.h"

#include "chartengine/PaintScratch.h"

#include <QPainter>
#include <cmath>
#include <limits>

VolumeSeries::VolumeSeries(QObject *owner)
    : ChartSeries(owner)
{
    setColor(Qt::blue);
}

void VolumeSeries::setPenWidth(int pixels) { m_penWidth = pixels; pointsChanged(); }
void VolumeSeries::setUseYOrigin(bool on) { m_useOrigin = on; pointsChanged(); }
void VolumeSeries::setYOrigin(double value) { m_origin = value; pointsChanged(); }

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
    PaintScratch &s = *c.scratch;
    s.beginBatches();
    const double *x = xData();
    const double *y = yData();
    const double base = basePixel(c);
    const QRgb own = color().rgba();
    const int width = std::max(m_penWidth, 1);
    const bool merge = width <= 2;
    int col = std::numeric_limits<int>::min();
    double top = 0, bottom = 0;
    QRgb colColor = own;
    bool pending = false;
    auto flush = [&] {
        if (pending)
            s.addLine(colColor, QLineF(col + 0.5, bottom, col + 0.5, top));
        pending = false;
    };
    for (int i = c.from; i < c.to; ++i) {
        if (std::isnan(y[i]))
            continue;
        const double px = c.xMap->transform(x[i]);
        const double py = c.yMap->transform(y[i]);
        const QRgb pc = rawPointColor(i);
        if (!merge) {
            const double cx = width % 2 ? std::floor(px + 0.5) + 0.5 : std::round(px);
            s.addLine(pc ? pc : own, QLineF(cx, base, cx, py));
            continue;
        }
        const int pcol = int(std::floor(px + 0.5));
        if (pcol != col || !pending) {
            flush();
            col = pcol;
            top = std::min(py, base);
            bottom = std::max(py, base);
            colColor = pc ? pc : own;
            pending = true;
        } else if (py < top || py > bottom) {
            top = std::min(top, py);
            bottom = std::max(bottom, py);
            colColor = pc ? pc : own;
        }
    }
    flush();
    c.painter->save();
    c.painter->setRenderHint(QPainter::Antialiasing, false);
    s.drawLines(*c.painter, merge ? 1.0 : width, Qt::FlatCap);
    c.painter->restore();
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
