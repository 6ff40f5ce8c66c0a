#include "chartengine/ChartRenderer.h"

#include "chartengine/Chart.h"
#include "chartengine/ChartSeries.h"
#include "chartengine/ChartTool.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

namespace {

constexpr qsizetype CacheLine = 64;

// More than all the screens of a desk show at once. A window made far larger than its screens, as a damaged
// file can ask for, would take gigabytes for pixels nobody sees: its chart gets no frame.
constexpr qsizetype LargestFrameBytes = qsizetype(1) << 30;

// A frame whose rows start an odd number of cache lines apart. Merged series fill pixel columns a row after
// another; at widths whose rows lie a multiple of many lines apart (1024, 1280, 1536, 1920 pixels) a
// column's rows share a few cache sets and drive each other out, and filling a column cost up to twenty
// times as much. A null image where there is no room for it.
QImage frameImage(const QSize &pixels)
{
    if (pixels.isEmpty())
        return QImage();
    qsizetype lines = (qsizetype(pixels.width()) * 4 + CacheLine - 1) / CacheLine;
    lines += 1 - lines % 2;
    const qsizetype stride = lines * CacheLine;
    const qsizetype bytes = stride * pixels.height();
    if (bytes > LargestFrameBytes)
        return QImage();
    auto *data =
        static_cast<uchar *>(::operator new(size_t(bytes), std::align_val_t(CacheLine), std::nothrow));
    if (!data)
        return QImage();
    return QImage(
        data, pixels.width(), pixels.height(), stride, QImage::Format_RGB32,
        [](void *frame) { ::operator delete(frame, std::align_val_t(CacheLine)); }, data);
}

} // namespace

ChartRenderer::ChartRenderer(Chart &chart) : m_chart(chart) {}

QFont ChartRenderer::scaledFont(const QFont &font) const
{
    if (m_scale == 1.0)
        return font;
    QFont f = font;
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * m_scale);
    else if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() * m_scale))));
    return f;
}

// Beside series, an axis none of them uses is left out whatever range it was given: a zoom gives every axis
// one. A chart without series shows the axes given a range.
bool ChartRenderer::axisInUse(const ChartAxis &axis) const
{
    bool anySeries = false;
    for (const ChartSeries *s : m_chart.seriesList()) {
        if (!s->isActive())
            continue;
        anySeries = true;
        if (m_chart.horizontalAxisOf(s) == &axis)
            return true;
        if (m_chart.verticalAxisOf(s) == &axis ||
            (s->verticalAxis() == VerticalAxis::Both && &axis == m_chart.rightAxis()))
            return true;
    }
    return !anySeries && !axis.isAutomatic();
}

const ChartSeries *ChartRenderer::textSeriesOf(const ChartAxis &axis) const
{
    if (!axis.isHorizontal() || axis.labelStyle() == AxisLabelStyle::Value)
        return nullptr;
    for (const ChartSeries *s : m_chart.seriesList()) {
        if (s->isActive() && m_chart.horizontalAxisOf(s) == &axis)
            return s->hasLabels() ? s : nullptr;
    }
    return nullptr;
}

int ChartRenderer::labelExtent(const ChartAxis &axis, const QFontMetricsF &fm) const
{
    if (!axis.look().labelsVisible)
        return 0;
    if (axis.labelsSize() > 0)
        return axis.labelsSize();
    if (!axisInUse(axis))
        return 0;
    if (axis.isHorizontal())
        return int(std::ceil(fm.height()));
    const AxisLabelFormat &f = axis.labelFormat();
    const QFont font = scaledFont(axis.look().labelFont);
    double w = 0;
    for (double v : {axis.minimum(), axis.maximum(), (axis.minimum() + axis.maximum()) / 2})
        w = std::max(w, m_chart.textWidth(font, m_device, f.format(v)));
    return int(std::ceil(w)) + 2;
}

static int lineAndTicks(const AxisLook &look)
{
    return (look.axis.visible ? look.axis.width : 0) + (look.ticks.visible ? look.tickLength : 0) + 2;
}

int ChartRenderer::verticalAreaWidth(const ChartAxis &axis) const
{
    if (!axis.isVisible())
        return 0;
    const AxisLook &look = axis.look();
    const QFontMetricsF fm(scaledFont(look.labelFont), m_device);
    int w = labelExtent(axis, fm) + lineAndTicks(look);
    if (look.titleVisible && !look.title.isEmpty())
        w += int(std::ceil(QFontMetricsF(scaledFont(look.titleFont), m_device).height())) + 2;
    return w;
}

int ChartRenderer::horizontalAreaHeight(const ChartAxis &axis) const
{
    if (!axis.isVisible())
        return 0;
    const AxisLook &look = axis.look();
    const QFontMetricsF fm(scaledFont(look.labelFont), m_device);
    int h = labelExtent(axis, fm) + lineAndTicks(look);
    if (look.titleVisible && !look.title.isEmpty())
        h += int(std::ceil(QFontMetricsF(scaledFont(look.titleFont), m_device).height())) + 2;
    return h;
}

void ChartRenderer::layout(const QRect &target, double fontScale, const QPaintDevice *device)
{
    m_prepared.reset();
    m_scale = fontScale;
    m_device = device;
    m_chart.m_fontScale = fontScale;
    m_chart.m_panel = target;
    m_chart.updateRanges();

    const ChartMargins &m = m_chart.margins();
    QRect r = target.adjusted(m.left, m.top, -m.right, -m.bottom);
    const ChartTitle &t = m_chart.title();
    if (t.visible && !t.customPosition && !t.text.isEmpty())
        r.setTop(r.top() + int(std::ceil(QFontMetricsF(scaledFont(t.font), device).height())) + 4);

    int leftW = 0, rightW = 0;
    for (ChartAxis *a : m_chart.axes()) {
        if (a->isHorizontal())
            continue;
        const bool right =
            a == m_chart.rightAxis() || (a->position() == AxisPosition::Custom && a->isOtherSide());
        (right ? rightW : leftW) = std::max(right ? rightW : leftW, verticalAreaWidth(*a));
    }
    const int bottomH = horizontalAreaHeight(*m_chart.bottomAxis());
    const int topH = axisInUse(*m_chart.topAxis()) ? horizontalAreaHeight(*m_chart.topAxis()) : 0;
    QRect plot = r.adjusted(leftW, topH, -rightW, -bottomH);
    if (plot.width() < 2)
        plot.setWidth(2);
    if (plot.height() < 2)
        plot.setHeight(2);
    m_chart.m_plot = plot;
    placeAxes();
}

void ChartRenderer::placeAxes()
{
    const QRect plot = m_chart.plotRect();
    for (ChartAxis *a : m_chart.axes()) {
        if (a->isHorizontal()) {
            a->setPixelExtent(plot.left(), plot.right());
            a->setLinePos(a == m_chart.topAxis() ? plot.top() : plot.bottom());
            continue;
        }
        const double h = plot.height() - 1;
        a->setPixelExtent(plot.top() + int(std::lround(h * a->startPosition() / 100.0)),
                          plot.top() + int(std::lround(h * a->endPosition() / 100.0)));
        const bool right =
            a == m_chart.rightAxis() || (a->position() == AxisPosition::Custom && a->isOtherSide());
        a->setLinePos(right ? plot.right() : plot.left());
    }
}

void ChartRenderer::computeTicks(AxisFrame &frame)
{
    ChartAxis &axis = *frame.axis;
    frame.ticks.clear();
    frame.textIndices.clear();
    frame.labels.clear();
    frame.textSeries = textSeriesOf(axis);
    if (frame.textSeries) {
        chooseTextLabels(frame, *frame.textSeries);
        return;
    }
    const AxisLook &look = axis.look();
    const QFont font = scaledFont(look.labelFont);
    const QFontMetricsF fm(font, m_device);
    const double length = std::abs(axis.iEndPos() - axis.iStartPos());
    const AxisLabelFormat &f = axis.labelFormat();
    double spacing;
    if (axis.isHorizontal()) {
        spacing = std::max(m_chart.textWidth(font, m_device, f.format(axis.minimum())),
                           m_chart.textWidth(font, m_device, f.format(axis.maximum()))) +
                  fm.averageCharWidth() * 3;
    } else {
        spacing = fm.height() * 1.5;
    }
    const int minors = look.minorTicks.visible ? look.minorTickCount : 0;
    const double lo = axis.minimum(), hi = axis.maximum();
    if (axis.isLogarithmic())
        AxisTicks::logarithmic(lo, hi, axis.logarithmicBase(), length, spacing, minors, frame.ticks);
    else if (axis.labelFormat().isDateTime())
        AxisTicks::dateTime(lo, hi, AxisTicks::dateTimeStep(hi - lo, length, spacing), minors, frame.ticks);
    else
        AxisTicks::linear(lo, hi, AxisTicks::niceStep(hi - lo, length, spacing), minors, frame.ticks);
}

void ChartRenderer::chooseTextLabels(AxisFrame &frame, const ChartSeries &s)
{
    const ChartAxis &axis = *frame.axis;
    double a = axis.toValue(axis.iStartPos()), b = axis.toValue(axis.iEndPos());
    if (a > b)
        std::swap(a, b);
    const auto [from, to] = s.visibleRange(a, b);
    if (from >= to)
        return;
    const QFont font = scaledFont(axis.look().labelFont);
    const QFontMetricsF fm(font, m_device);
    const double gap = fm.averageCharWidth() * 2;
    const double sample = std::max(m_chart.textWidth(font, m_device, s.label(from)),
                                   m_chart.textWidth(font, m_device, s.label(to - 1))) +
                          gap;
    const double perIndex =
        to - from > 1
            ? std::fabs(axis.toPixel(s.xValue(to - 1)) - axis.toPixel(s.xValue(from))) / (to - from - 1)
            : sample;
    // Labels at multiples of one stride stay put while the view scrolls. Points that all fall on one pixel
    // would ask for a stride beyond any index.
    const double spacing = perIndex > 1e-9 ? perIndex : 1e-9;
    const int stride = int(std::clamp(std::ceil(sample / spacing), 1.0, double(1 << 30)));
    double lastRight = -1e300;
    // A label that would stick out of the chart's panel is left out rather than cut.
    const QRect panel = m_chart.panelRect();
    for (int i = (from + stride - 1) / stride * stride; i < to; i += stride) {
        QString text = s.label(i);
        if (text.isEmpty())
            continue;
        const double px = axis.toPixel(s.xValue(i));
        const double w = m_chart.textWidth(font, m_device, text);
        if (px - w / 2 < std::max<double>(lastRight + gap, panel.left()) || px + w / 2 > panel.right() + 1)
            continue;
        frame.textIndices.push_back(i);
        frame.labels.push_back(std::move(text));
        lastRight = px + w / 2;
    }
}

int ChartRenderer::tickCount(const AxisFrame &frame) const
{
    return frame.textSeries ? int(frame.textIndices.size()) : int(frame.ticks.major.size());
}

double ChartRenderer::tickPixel(const AxisFrame &frame, int tick) const
{
    if (frame.textSeries)
        return frame.axis->toPixel(frame.textSeries->xValue(frame.textIndices[size_t(tick)]));
    return frame.axis->toPixel(frame.ticks.major[size_t(tick)]);
}

void ChartRenderer::paintBackground(QPainter &p, const QRect &target)
{
    const QRect plot = m_chart.plotRect();
    const ChartGradient &gradient = std::as_const(m_chart).gradient();
    const bool wall = gradient.visible || !m_chart.isBackWallTransparent();
    const bool opaqueWall =
        gradient.visible ? gradient.isOpaque() : wall && m_chart.backWallColor().alpha() == 255;
    // The panel colour shows only around an opaque wall: one pass over those pixels, not two.
    if (opaqueWall) {
        for (const QRect &r : QRegion(target).subtracted(plot))
            p.fillRect(r, m_chart.panelColor());
    } else {
        p.fillRect(target, m_chart.panelColor());
    }
    if (gradient.visible)
        gradient.fill(p, plot);
    else if (wall)
        p.fillRect(plot, m_chart.backWallColor());
}

static bool inExtent(const ChartAxis &axis, double px)
{
    const double a = std::min(axis.iStartPos(), axis.iEndPos()) - 0.5;
    const double b = std::max(axis.iStartPos(), axis.iEndPos()) + 0.5;
    return px >= a && px <= b;
}

void ChartRenderer::paintGrid(QPainter &p, AxisFrame &frame, size_t index)
{
    QList<QLineF> &lines = frame.gridLines;
    lines.clear();
    const ChartAxis &axis = *frame.axis;
    const AxisLine &grid = axis.look().grid;
    if (!grid.visible || grid.style == Qt::NoPen)
        return;
    const QRect plot = m_chart.plotRect();
    const double half = grid.width % 2 ? 0.5 : 0.0;
    // A partial repaint leaves out the lines that lie wholly outside it and draws the others over its part of
    // the plot only: a dotted line costs its length.
    const QRegion clip = p.hasClipping() ? p.clipRegion() : QRegion();
    const int reach = std::max(grid.width, 1) / 2 + 1;
    const QRect plotArea(plot.topLeft(), plot.bottomRight() + QPoint(1, 1));
    const QRect part = clip.isEmpty() ? plotArea : (clip & plotArea).boundingRect();
    // A thin pen's dashes run from each line's start, so a line started later by whole pixels keeps its
    // pattern when the pattern starts as much later. Thicker dashed pens draw whole lines.
    const bool cut = !clip.isEmpty() && (grid.style == Qt::SolidLine || grid.width <= 1);
    const int skipped = !cut                  ? 0
                        : axis.isHorizontal() ? std::max(0, part.top() - 1 - plot.top())
                                              : std::max(0, part.left() - 1 - plot.left());
    const int lineEnd = !cut                  ? 0
                        : axis.isHorizontal() ? std::min(plot.bottom() + 1, part.bottom() + 2)
                                              : std::min(plot.right() + 1, part.right() + 2);
    for (int k = 0, n = tickCount(frame); k < n; ++k) {
        const double px = tickPixel(frame, k);
        if (!inExtent(axis, px))
            continue;
        const double v = std::floor(px + 0.5) + half;
        const int at = int(std::floor(v));
        const QRect box = axis.isHorizontal()
                              ? QRect(QPoint(at - reach, plot.top()), QPoint(at + reach, plot.bottom() + 1))
                              : QRect(QPoint(plot.left(), at - reach), QPoint(plot.right() + 1, at + reach));
        if (!clip.isEmpty() && (part.isEmpty() || !clip.intersects(box)))
            continue;
        if (cut && axis.isHorizontal())
            lines.append(QLineF(v, plot.top() + skipped, v, lineEnd));
        else if (cut)
            lines.append(QLineF(plot.left() + skipped, v, lineEnd, v));
        else if (axis.isHorizontal())
            lines.append(QLineF(v, plot.top(), v, plot.bottom() + 1));
        else
            lines.append(QLineF(plot.left(), v, plot.right() + 1, v));
    }
    frame.gridPen = QPen(grid.color, grid.width, grid.style);
    frame.gridPen.setCapStyle(Qt::FlatCap);
    if (skipped > 0 && grid.style != Qt::SolidLine)
        frame.gridPen.setDashOffset(skipped);
    if (gridDrawnBefore(frame, index))
        return;
    p.setPen(frame.gridPen);
    p.drawLines(lines.constData(), int(lines.size()));
}

// Drawing the lines an earlier axis drew with the same opaque pen (a right axis mirroring the left)
// would only paint the same pixels again.
bool ChartRenderer::gridDrawnBefore(const AxisFrame &frame, size_t index) const
{
    if (frame.gridPen.color().alpha() != 255)
        return false;
    for (size_t i = 0; i < index; ++i) {
        const AxisFrame &earlier = m_frames[i];
        if (earlier.gridPen == frame.gridPen && earlier.gridLines == frame.gridLines)
            return true;
    }
    return false;
}

void ChartRenderer::paintSeries(QPainter &p)
{
    // Series paint inside the plot only.
    if (m_repaintFromPixel == std::numeric_limits<int>::max())
        return;
    const QRect plot = m_chart.plotRect();
    p.save();
    p.setClipRect(plot.adjusted(0, 0, 1, 1), Qt::IntersectClip);
    for (ChartSeries *s : m_chart.seriesList()) {
        if (!s->isActive())
            continue;
        const ChartAxis *xa = m_chart.horizontalAxisOf(s);
        const ChartAxis *ya = m_chart.verticalAxisOf(s);
        double a = xa->toValue(plot.left()), b = xa->toValue(plot.right());
        if (a > b)
            std::swap(a, b);
        auto [from, to] = s->visibleRange(a, b);
        // One point beyond each edge, so lines and bars run to the plot's border.
        from = std::max(0, from - 1);
        to = std::min(s->count(), to + 1);
        SeriesPaintContext ctx;
        ctx.painter = &p;
        ctx.xMap = &xa->map();
        ctx.yMap = &ya->map();
        ctx.plot = plot;
        ctx.from = from;
        ctx.to = to;
        ctx.paintFrom = from;
        if (m_repaintFromPixel > plot.left() && !xa->isInverted()) {
            // The first point of the pixel column a reach left of the repainted part: every column's run
            // of points starts at such a point, so the columns from there on are drawn as a full paint
            // draws them.
            const double column = m_repaintFromPixel - s->paintReach() - 2;
            ctx.paintFrom = std::max(from, s->visibleRange(xa->toValue(column - 0.5), b).first);
        }
        ctx.scratch = &m_scratch;
        s->paint(ctx);
    }
    p.restore();
}

void ChartRenderer::paintAxis(QPainter &p, const AxisFrame &frame)
{
    const ChartAxis &axis = *frame.axis;
    const AxisLook &look = axis.look();
    const int pos = axis.linePos();
    const bool horizontal = axis.isHorizontal();
    const bool outwardsNegative = axis.position() == AxisPosition::Left ||
                                  axis.position() == AxisPosition::Top ||
                                  (axis.position() == AxisPosition::Custom && !axis.isOtherSide());
    const int dir = outwardsNegative ? -1 : 1;
    const double half = 0.5;
    if (look.axis.visible) {
        QPen pen(look.axis.color, look.axis.width, look.axis.style);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        const double lp = pos + half + (look.axis.width > 1 ? dir * (look.axis.width - 1) / 2.0 : 0.0);
        if (horizontal)
            p.drawLine(QLineF(axis.iStartPos(), lp, axis.iEndPos() + 1, lp));
        else
            p.drawLine(QLineF(lp, axis.iStartPos(), lp, axis.iEndPos() + 1));
    }
    const int lineW = look.axis.visible ? look.axis.width : 0;
    // A partial repaint draws the ticks it reaches.
    const QRegion clip = p.hasClipping() ? p.clipRegion() : QRegion();
    auto drawTicks = [&](const AxisLine &line, int length, auto pixelAt, int n) {
        if (!line.visible || length <= 0)
            return;
        QList<QLineF> &lines = m_scratch.lines;
        lines.clear();
        const double from = pos + half + dir * lineW;
        const int reach = line.width / 2 + 1;
        for (int k = 0; k < n; ++k) {
            const double px = pixelAt(k);
            if (!inExtent(axis, px))
                continue;
            const double v = std::floor(px + 0.5) + half;
            const QLineF tick = horizontal ? QLineF(v, from, v, from + dir * length)
                                           : QLineF(from, v, from + dir * length, v);
            if (clip.isEmpty() || clip.intersects(QRectF(tick.p1(), tick.p2())
                                                      .normalized()
                                                      .toAlignedRect()
                                                      .adjusted(-reach, -reach, reach, reach)))
                lines.append(tick);
        }
        QPen pen(line.color, line.width, line.style);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLines(lines.constData(), int(lines.size()));
    };
    drawTicks(
        look.ticks, look.tickLength, [&](int k) { return tickPixel(frame, k); }, tickCount(frame));
    if (!frame.textSeries)
        drawTicks(
            look.minorTicks, look.minorTickLength,
            [&](int k) { return axis.toPixel(frame.ticks.minor[size_t(k)]); }, int(frame.ticks.minor.size()));

    if (look.labelsVisible) {
        p.setFont(scaledFont(look.labelFont));
        p.setPen(look.labelColor);
        const double h = m_chart.m_texts.lineHeight(p.font(), p.device());
        const double offset = lineW + (look.ticks.visible ? look.tickLength : 0) + 2;
        double lastEdge = -1e300;
        // A partial repaint leaves out the labels that lie wholly outside it without measuring them. A
        // vertical axis' label stands on its own, in a band of its tick's height on the axis' side; a
        // horizontal axis' labels share one row, and which of them show depends on the ones before.
        const QRect panel = m_chart.panelRect();
        const double rowTop = dir > 0 ? pos + offset : pos - offset - h;
        const QRect row(QPoint(panel.left(), int(std::floor(rowTop)) - 2),
                        QPoint(panel.right(), int(std::ceil(rowTop + h)) + 2));
        const int n = horizontal && !clip.isEmpty() && !clip.intersects(row) ? 0 : tickCount(frame);
        for (int k = 0; k < n; ++k) {
            const double px = tickPixel(frame, k);
            if (!inExtent(axis, px))
                continue;
            if (!horizontal && !clip.isEmpty()) {
                const int inner = int(std::floor(pos + dir * (offset - 2)));
                const QRect band(QPoint(dir > 0 ? inner : panel.left(), int(std::floor(px - h / 2)) - 2),
                                 QPoint(dir > 0 ? panel.right() : inner, int(std::ceil(px + h / 2)) + 2));
                if (!clip.intersects(band))
                    continue;
            }
            // A value is formatted only when its label is drawn: a partial repaint draws few.
            const QString text = frame.textSeries ? frame.labels[size_t(k)]
                                                  : axis.labelFormat().format(frame.ticks.major[size_t(k)]);
            const double w = m_chart.textWidth(p.font(), p.device(), text);
            QRectF box;
            if (horizontal) {
                const double y = dir > 0 ? pos + offset : pos - offset - h;
                box = QRectF(px - w / 2, y, w, h);
                if (box.left() < lastEdge)
                    continue;
                lastEdge = box.right() + 2;
                if (!clip.isEmpty() && !clip.intersects(box.toAlignedRect().adjusted(-2, -2, 2, 2)))
                    continue;
            } else {
                const double x = dir > 0 ? pos + offset : pos - offset - w;
                box = QRectF(x, px - h / 2, w, h);
                const auto gap = axis.labelGap();
                if (gap && box.top() < gap->second && box.bottom() > gap->first)
                    continue;
            }
            p.drawStaticText(box.topLeft(), m_chart.m_texts.laidOut(p.font(), p.device(), text));
        }
    }
    paintAxisTitle(p, axis);
}

void ChartRenderer::paintAxisTitle(QPainter &p, const ChartAxis &axis)
{
    const AxisLook &look = axis.look();
    if (!look.titleVisible || look.title.isEmpty())
        return;
    p.save();
    p.setFont(scaledFont(look.titleFont));
    p.setPen(look.titleColor);
    const QFontMetricsF fm(p.font(), p.device());
    const QRect panel = m_chart.panelRect();
    const ChartMargins &m = m_chart.margins();
    if (axis.isHorizontal()) {
        const double y = axis.position() == AxisPosition::Top ? panel.top() + m.top
                                                              : panel.bottom() - m.bottom - fm.height();
        p.drawText(QRectF(axis.iStartPos(), y, axis.iAxisSize(), fm.height()), Qt::AlignCenter, look.title);
    } else {
        const bool right = axis.linePos() >= m_chart.plotRect().right();
        const double x = right ? panel.right() - m.right - fm.height() : panel.left() + m.left;
        const double mid = (axis.iStartPos() + axis.iEndPos()) / 2.0;
        p.translate(x + fm.height() / 2, mid);
        p.rotate(right ? 90 : -90);
        p.drawText(QRectF(-axis.iAxisSize() / 2.0, -fm.height() / 2, axis.iAxisSize(), fm.height()),
                   Qt::AlignCenter, look.title);
    }
    p.restore();
}

void ChartRenderer::paintTitle(QPainter &p)
{
    const ChartTitle &t = m_chart.title();
    const QString &text = t.shownText ? *t.shownText : t.text;
    if (!t.visible || t.text.isEmpty())
        return;
    const QFont font = scaledFont(t.font);
    const double h = m_chart.m_texts.lineHeight(font, p.device());
    const QRect panel = m_chart.panelRect();
    const ChartMargins &m = m_chart.margins();
    // A partial repaint that misses the title's row leaves it out without laying it out.
    const double top = panel.top() + (t.customPosition ? t.position.y() : m.top);
    const double bottom = top + h * double(text.count(u'\n') + 1);
    const QRect row(QPoint(panel.left(), int(std::floor(top)) - 2),
                    QPoint(panel.right(), int(std::ceil(bottom)) + 2));
    if (p.hasClipping() && !p.clipRegion().intersects(row))
        return;
    p.setFont(font);
    p.setPen(t.color);
    const QFontMetricsF fm(p.font(), p.device());
    if (t.customPosition) {
        p.drawText(QRectF(panel.left() + t.position.x(), panel.top() + t.position.y(),
                          m_chart.textWidth(p.font(), p.device(), text) + 1, fm.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        return;
    }
    const QRectF box(panel.left() + m.left, panel.top() + m.top, panel.width() - m.left - m.right,
                     fm.height());
    p.drawText(box, (t.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextDontClip, text);
}

void ChartRenderer::paintRubberBand(QPainter &p)
{
    const QRect band = m_chart.zoomRubberBand();
    if (band.isEmpty())
        return;
    p.setPen(m_chart.zoomSettings().pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(band);
}

void ChartRenderer::paintAxisAgain(QPainter &p, const ChartAxis *axis)
{
    for (const AxisFrame &f : m_frames) {
        if (f.axis == axis && axis->isVisible()) {
            p.save();
            paintAxis(p, f);
            p.restore();
        }
    }
}

void ChartRenderer::paintTitleAgain(QPainter &p)
{
    p.save();
    paintTitle(p);
    p.restore();
}

void ChartRenderer::computeFrames()
{
    const QList<ChartAxis *> axes = m_chart.axes();
    m_frames.resize(size_t(axes.size()));
    for (qsizetype i = 0; i < axes.size(); ++i) {
        AxisFrame &f = m_frames[size_t(i)];
        f.axis = axes[i];
        f.inUse = f.axis->isVisible() && axisInUse(*f.axis);
        if (f.inUse) {
            computeTicks(f);
        } else {
            f.ticks.clear();
            f.textIndices.clear();
            f.labels.clear();
            f.textSeries = nullptr;
        }
        f.gridLines.clear();
    }
}

void ChartRenderer::paintBase(QPainter &p, const QRect &target)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    paintBackground(p, target);
    for (size_t i = 0; i < m_frames.size(); ++i) {
        if (m_frames[i].inUse)
            paintGrid(p, m_frames[i], i);
    }
    if (m_chart.framePen().style() != Qt::NoPen) {
        p.setPen(m_chart.framePen());
        p.setBrush(Qt::NoBrush);
        p.drawRect(m_chart.plotRect());
    }
    m_chart.drawBeforeSeries(p);
    paintSeries(p);
    for (const AxisFrame &f : m_frames) {
        if (f.axis->isVisible())
            paintAxis(p, f);
    }
    paintTools(p, false);
    paintTitle(p);
    paintRubberBand(p);
    m_chart.drawAfter(p);
    p.restore();
}

void ChartRenderer::paintOverlay(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // The chart's own overlay (readouts, a last-price line) first: the tools the user moves show above it.
    m_chart.drawOverlay(p);
    paintTools(p, true);
    p.restore();
}

void ChartRenderer::paintTools(QPainter &p, bool overlay)
{
    for (ChartTool *tool : m_chart.tools()) {
        if (!tool->isActive() || tool->inOverlay() != overlay)
            continue;
        p.save();
        tool->paint(p);
        p.restore();
    }
}

void ChartRenderer::paint(QPainter &p, const QRect &target, double fontScale)
{
    layout(target, fontScale, p.device());
    m_chart.prepareFrame();
    computeFrames();
    paintBase(p, target);
    paintOverlay(p);
}

ChartRenderer::FrameKey ChartRenderer::frameKey() const
{
    FrameKey key;
    key.panel = m_chart.panelRect();
    key.plot = m_chart.plotRect();
    key.fontScale = m_scale;
    for (const ChartAxis *a : m_chart.axes()) {
        const ScaleMap &m = a->map();
        key.axes.insert(key.axes.end(), {m.p1(), m.p2(), m.s1(), m.s2(), double(m.isLogarithmic()),
                                         double(a->isVisible()), double(a->linePos())});
    }
    for (const ChartSeries *s : m_chart.seriesList()) {
        const ChartAxis *xa = m_chart.horizontalAxisOf(s);
        const auto [from, to] = s->visibleRange(xa->toValue(key.plot.left()), xa->toValue(key.plot.right()));
        key.series.emplace_back(s, s->isActive() ? s->paintReach() : -1, from, to);
    }
    return key;
}

std::vector<ChartRenderer::AxisTickState> ChartRenderer::tickStates() const
{
    std::vector<AxisTickState> states;
    states.reserve(m_frames.size());
    for (const AxisFrame &f : m_frames)
        states.push_back(
            {f.inUse, f.textSeries, f.ticks.major, f.ticks.minor, f.textIndices, f.axis->labelGap()});
    return states;
}

std::vector<ChartRenderer::ToolBox> ChartRenderer::toolBoxes() const
{
    std::vector<ToolBox> boxes;
    for (const ChartTool *tool : m_chart.tools()) {
        if (!tool->isActive() || tool->inOverlay() || !tool->hasPaintBounds())
            continue;
        const QRectF box = tool->paintBounds();
        if (!box.isEmpty())
            boxes.push_back({tool, box.toAlignedRect().adjusted(-2, -2, 2, 2)});
    }
    return boxes;
}

// The plot's columns from the first changed point's left neighbour to the last point, now or as painted:
// lines to it, bars that share its pixel column and points appended or taken away all lie there.
QRect ChartRenderer::seriesDamage(const ChartSeries &s) const
{
    const QRect plot = m_chart.plotRect();
    const QRect all(plot.topLeft(), plot.bottomRight() + QPoint(1, 1));
    const int from = s.damagedFrom();
    if (from == std::numeric_limits<int>::max())
        return QRect();
    const ChartAxis *xa = m_chart.horizontalAxisOf(&s);
    const int index = std::min(from - 1, s.count() - 1);
    if (index < 0 || xa->isInverted() || s.maxXValue() != s.xValue(s.count() - 1))
        return all;
    const double px = xa->toPixel(s.xValue(index));
    if (!(px > plot.left()))
        return all;
    const int reach = s.paintReach() + 1;
    const int left = int(std::floor(std::min<double>(px, plot.right() + 1))) - reach;
    // Up to the last point now or as painted, whichever lies further right.
    const double lastX = std::isnan(s.paintedLastX()) ? s.xValue(s.count() - 1)
                                                      : std::max(s.paintedLastX(), s.xValue(s.count() - 1));
    const double end = std::min<double>(xa->toPixel(lastX), all.right());
    const int right = std::min(int(std::ceil(end)) + reach, all.right());
    return QRect(QPoint(left, all.top()), QPoint(right, all.bottom()));
}

QString ChartRenderer::shownTitle() const
{
    const ChartTitle &t = m_chart.title();
    return t.visible ? t.shownText.value_or(t.text) : QString();
}

QRegion ChartRenderer::damagedRegion(const std::vector<AxisTickState> &ticks,
                                     const std::vector<ToolBox> &tools, const QString &title) const
{
    const QRect plot = m_chart.plotRect();
    const QRect panel = m_chart.panelRect();
    QRegion region;
    // The title line above the plot, where its text changed: a readout in it may follow the data.
    if (title != m_cachedTitle)
        region += QRect(panel.left(), panel.top(), panel.width(), plot.top() - panel.top());
    // A tool's old and new box where it changed, moved, came or went.
    const auto same = [](const ToolBox &a, const ToolBox &b) { return a.tool == b.tool && a.box == b.box; };
    for (const ToolBox &t : tools) {
        if (t.tool->m_changed || std::none_of(m_cachedTools.begin(), m_cachedTools.end(),
                                              [&](const ToolBox &c) { return same(c, t); }))
            region += t.box;
    }
    for (const ToolBox &c : m_cachedTools) {
        if (std::none_of(tools.begin(), tools.end(),
                         [&](const ToolBox &t) { return same(c, t) && !t.tool->m_changed; }))
            region += c.box;
    }
    for (size_t i = 0; i < ticks.size(); ++i) {
        if (ticks[i].labelGap == m_cachedTicks[i].labelGap)
            continue;
        // The labels beside the plot on that axis' side that the old or the new gap hides: a label of height
        // h centred on its tick is left out when it meets the gap.
        const ChartAxis *a = m_frames[i].axis;
        const bool right = a->linePos() >= plot.right();
        const double h = m_chart.m_texts.lineHeight(scaledFont(a->look().labelFont), m_device);
        for (const auto &gap : {ticks[i].labelGap, m_cachedTicks[i].labelGap}) {
            if (!gap)
                continue;
            const int top = int(std::floor(gap->first - h)) - 2, bottom = int(std::ceil(gap->second + h)) + 2;
            if (right)
                region += QRect(QPoint(plot.right() + 1, top), QPoint(panel.right(), bottom));
            else
                region += QRect(QPoint(panel.left(), top), QPoint(plot.left() - 1, bottom));
        }
    }
    for (const ChartSeries *s : m_chart.seriesList()) {
        if (s->isActive())
            region += seriesDamage(*s);
    }
    return region & panel;
}

bool ChartRenderer::prepareCache(const QRect &target, qreal dpr)
{
    const QSize pixels = (QSizeF(target.size()) * dpr).toSize();
    if (m_cache.size() == pixels && m_cache.devicePixelRatio() == dpr)
        return true;
    m_cache = frameImage(pixels);
    m_cache.setDevicePixelRatio(dpr);
    // Text is measured and drawn for the widget's resolution, as when painting the widget itself.
    m_cache.setDotsPerMeterX(int(std::lround(m_chart.logicalDpiX() / 0.0254)));
    m_cache.setDotsPerMeterY(int(std::lround(m_chart.logicalDpiY() / 0.0254)));
    m_cachedKey = FrameKey();
    return false;
}

ChartRenderer::Frame ChartRenderer::prepareFrame(const QRect &target, bool partial)
{
    layout(target, 1.0, &m_chart);
    m_chart.prepareFrame();
    computeFrames();
    Frame f{frameKey(), tickStates(), toolBoxes(), shownTitle(), false, QRegion()};
    f.partial = partial && f.key == m_cachedKey && f.ticks.size() == m_cachedTicks.size();
    for (size_t i = 0; f.partial && i < f.ticks.size(); ++i) {
        const AxisTickState &now = f.ticks[i], &then = m_cachedTicks[i];
        f.partial = now.inUse == then.inUse && now.textSeries == then.textSeries && now.major == then.major &&
                    now.minor == then.minor && now.textIndices == then.textIndices;
    }
    f.damage = f.partial ? damagedRegion(f.ticks, f.tools, f.title) : QRegion(target);
    return f;
}

QRegion ChartRenderer::overlayArea() const
{
    QRegion area = m_chart.overlayArea();
    for (const ChartTool *tool : m_chart.tools()) {
        if (tool->isActive() && tool->inOverlay())
            area += tool->overlayArea();
    }
    return area;
}

QRegion ChartRenderer::pendingRepaint(const QRect &target)
{
    const qreal dpr = m_chart.devicePixelRatio();
    if (m_cache.size() != (QSizeF(target.size()) * dpr).toSize() || m_cache.devicePixelRatio() != dpr)
        return target;
    Frame f = prepareFrame(target, true);
    const QRegion area = f.partial ? f.damage + overlayArea() + m_overlay : QRegion(target);
    // The paint that follows paints this frame unless the chart hears of a change first.
    m_prepared = std::move(f);
    m_preparedTarget = target;
    m_preparedAt = m_chart.m_changes;
    return area;
}

// The region as at most MaxDamageParts rectangles, those that continue one another downwards joined (QRegion
// cuts a column in bands wherever a rectangle beside it starts or ends); none when it takes more.
std::optional<std::vector<QRect>> ChartRenderer::fewRects(const QRegion &region)
{
    std::vector<QRect> rects;
    for (const QRect &r : region) {
        const auto above = std::find_if(rects.begin(), rects.end(), [&r](const QRect &q) {
            return q.left() == r.left() && q.right() == r.right() && q.bottom() + 1 == r.top();
        });
        if (above != rects.end())
            above->setBottom(r.bottom());
        else if (rects.size() == MaxDamageParts)
            return std::nullopt;
        else
            rects.push_back(r);
    }
    return rects;
}

void ChartRenderer::paintIntoCache(const QRect &target, const QRegion &clip)
{
    const QRect plotDamage = (clip & m_chart.plotRect().adjusted(0, 0, 1, 1)).boundingRect();
    m_repaintFromPixel = clip.isEmpty()         ? std::numeric_limits<int>::min()
                         : plotDamage.isEmpty() ? std::numeric_limits<int>::max()
                                                : plotDamage.left();
    QPainter cache(&m_cache);
    // The state a painter opened on the widget starts with.
    cache.setFont(m_chart.font());
    cache.setPen(QPen(m_chart.palette().brush(m_chart.foregroundRole()), 1));
    cache.setBackground(m_chart.palette().brush(m_chart.backgroundRole()));
    cache.translate(-target.topLeft());
    if (!clip.isEmpty())
        cache.setClipRegion(clip);
    paintBase(cache, target);
    m_repaintFromPixel = std::numeric_limits<int>::min();
}

// The chart's background where the window asks for it, and nothing more until a frame can be had.
QRegion ChartRenderer::paintWithoutFrame(QPainter &p, const QRect &target, const QRegion &exposed)
{
    const QRegion shown = exposed & target;
    for (const QRect &r : shown)
        p.fillRect(r, m_chart.panelColor());
    m_prepared.reset();
    m_repainted = QRegion();
    m_overlay = QRegion();
    return QRegion();
}

QRegion ChartRenderer::paintCached(QPainter &p, const QRect &target, const QRegion &exposed, bool partial)
{
    const bool kept = prepareCache(target, m_chart.devicePixelRatio());
    if (m_cache.isNull())
        return paintWithoutFrame(p, target, exposed);
    // A prepared whole frame serves a partial paint too.
    const bool prepared = kept && m_prepared && (partial || !m_prepared->partial) &&
                          m_preparedTarget == target && m_preparedAt == m_chart.m_changes;
    Frame f = prepared ? std::move(*m_prepared) : prepareFrame(target, partial);
    m_prepared.reset();
    if (!f.partial) {
        paintIntoCache(target, QRegion());
    } else {
        // Painting under a clip of many rectangles costs every line, fill and text its share of the whole
        // clip: a damage of a few rectangles (a tick's bar columns, a label's band) is painted one rectangle
        // at a time.
        if (const auto parts = fewRects(f.damage)) {
            for (const QRect &part : *parts)
                paintIntoCache(target, part);
        } else {
            paintIntoCache(target, f.damage);
        }
    }
    m_repainted = f.damage;
    m_cachedKey = std::move(f.key);
    m_cachedTicks = std::move(f.ticks);
    m_cachedTools = std::move(f.tools);
    m_cachedTitle = std::move(f.title);
    // Only what the window asks for is copied from the frame: the rest of it shows the frame already.
    const QRegion shown = exposed & target;
    const qreal dpr = m_cache.devicePixelRatio();
    for (const QRect &r : shown) {
        const QRect from = r.translated(-target.topLeft());
        p.drawImage(r, m_cache,
                    QRectF(from.left() * dpr, from.top() * dpr, from.width() * dpr, from.height() * dpr));
    }
    paintOverlay(p);
    // The overlay asks for the window again only after a change: a paint that merely shows what an earlier
    // one left outside its region would otherwise ask for the overlay's other part, and so on for ever.
    const QRegion overlay = overlayArea();
    const bool overlayChanged = overlay != m_overlay || m_paintedAt != m_chart.m_changes;
    const QRegion changed = overlayChanged ? f.damage + overlay + m_overlay : f.damage;
    m_overlay = overlay;
    m_paintedAt = m_chart.m_changes;
    return changed - shown;
}
