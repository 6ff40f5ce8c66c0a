/*
 * Ties series, tools and axes into one widget: it keeps their lists, fits automatic axis ranges to
 * the series, and turns mouse input into zooming and panning. Painting and layout are handed to
 * the renderer. Changes reach the screen in two ways: invalidate asks for a whole repaint, while
 * requestRepaint lets the renderer work out which area changed; paintEvent then clears the flags
 * both leave behind. Both do nothing while m_painting is set, so changes made during a paint start
 * no further one. Mouse events go to the tools first, and what they leave drives the zoom and pan
 * state.
 */
#include "chartengine/Chart.h"

#include "chartengine/ChartRenderer.h"
#include "chartengine/ChartSeries.h"
#include "chartengine/ChartTool.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <limits>

Chart::Chart(QWidget *parent)
    : QWidget(parent), m_left(std::make_unique<ChartAxis>(this, AxisPosition::Left)),
      m_right(std::make_unique<ChartAxis>(this, AxisPosition::Right)),
      m_top(std::make_unique<ChartAxis>(this, AxisPosition::Top)),
      m_bottom(std::make_unique<ChartAxis>(this, AxisPosition::Bottom)),
      m_renderer(std::make_unique<ChartRenderer>(*this))
{
    // Without tracking, Qt sends move events only while a button is down, and tools would miss
    // plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Tells Qt that paintEvent fills the whole widget, so the background is not erased first,
    // which could flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_top->setVisible(false);
    m_right->setVisible(false);
}

// QObject's destructor deletes the children after this class's members are gone, so a series or
// tool still pointing here would reach dead lists and axes.
Chart::~Chart()
{
    // Series and tools are QObject children; unhook them before the axes go.
    for (ChartSeries *s : std::as_const(m_series))
        s->attach(nullptr);
    m_series.clear();
    for (ChartTool *t : std::as_const(m_tools))
        t->m_chart = nullptr;
    m_tools.clear();
}

// The chart owns the axis. The vector holds pointers to axes, so the returned one stays valid as
// more are added.
ChartAxis *Chart::addCustomAxis()
{
    m_custom.push_back(std::make_unique<ChartAxis>(this, AxisPosition::Custom));
    invalidate();
    return m_custom.back().get();
}

// The order is fixed, the four standard axes and then the custom ones as added. Saving and undoing
// a zoom match axes by this position.
QList<ChartAxis *> Chart::axes() const
{
    QList<ChartAxis *> all{m_left.get(), m_right.get(), m_top.get(), m_bottom.get()};
    for (const auto &a : m_custom)
        all.append(a.get());
    return all;
}

// Null and a series already on this chart are ignored; one on another chart is taken off there
// first. A parent is set only where there is none, so a series owned elsewhere keeps its owner.
void Chart::addSeries(ChartSeries *series)
{
    if (!series || series->chart() == this)
        return;
    if (series->chart())
        series->chart()->removeSeries(series);
    if (!series->parent())
        series->setParent(this);
    series->attach(this);
    m_series.append(series);
    invalidate();
}

void Chart::removeSeries(ChartSeries *series)
{
    if (!series || series->chart() != this)
        return;
    // Sent while the series is still attached, so receivers can still reach its chart. The series
    // itself is not deleted.
    Q_EMIT series->removing(series);
    detachSeries(series);
}

void Chart::detachSeries(ChartSeries *series)
{
    m_series.removeOne(series);
    series->attach(nullptr);
    invalidate();
}

int Chart::seriesIndex(const ChartSeries *series) const
{
    return int(m_series.indexOf(const_cast<ChartSeries *>(series)));
}

void Chart::moveSeries(ChartSeries *series, int toIndex)
{
    const int from = seriesIndex(series);
    if (from < 0)
        return;
    // A target past either end goes to that end: with three series, 10 becomes 2. The check above
    // means the list is not empty here, so the bounds of clamp are in order.
    m_series.move(from, std::clamp(toIndex, 0, int(m_series.size()) - 1));
    invalidate();
}

ChartAxis *Chart::horizontalAxisOf(const ChartSeries *series) const
{
    return series->onTopAxis() ? m_top.get() : m_bottom.get();
}

// Gives one axis even for a series on both: the left one, with the right one handled separately in
// updateRanges. A custom choice without an axis also falls back to the left.
ChartAxis *Chart::verticalAxisOf(const ChartSeries *series) const
{
    switch (series->verticalAxis()) {
    case VerticalAxis::Right:
        return m_right.get();
    case VerticalAxis::Custom:
        return series->customAxis() ? series->customAxis() : m_left.get();
    case VerticalAxis::Both:
    case VerticalAxis::Left:
        break;
    }
    return m_left.get();
}

void Chart::attachTool(ChartTool *tool)
{
    m_tools.append(tool);
    invalidate();
}

void Chart::detachTool(ChartTool *tool)
{
    m_tools.removeOne(tool);
    invalidate();
}

void Chart::setPanelColor(const QColor &color)
{
    m_panelColor = color;
    invalidate();
}
void Chart::setFramePen(const QPen &pen)
{
    m_framePen = pen;
    invalidate();
}
void Chart::setBackWallColor(const QColor &color)
{
    m_wallColor = color;
    invalidate();
}
void Chart::setBackWallTransparent(bool on)
{
    m_wallTransparent = on;
    invalidate();
}
ChartGradient &Chart::gradient()
{
    // The caller may change the gradient through the reference, which the chart cannot see, so a
    // repaint is asked for on access. The title and margins do the same; calling these just to
    // read costs a full repaint.
    invalidate();
    return m_gradient;
}
ChartTitle &Chart::title()
{
    invalidate();
    return m_title;
}
QRegion Chart::lastRepaintedRegion() const
{
    return m_renderer->lastRepaintedRegion();
}

void Chart::setTitleText(const QString &text)
{
    if (m_title.text == text)
        return;
    m_title.text = text;
    // Not invalidate, so the repaint can stay partial.
    requestRepaint();
}
ChartMargins &Chart::margins()
{
    invalidate();
    return m_margins;
}
// No repaint here, as these settings take effect in the next zoom or drag.
ZoomSettings &Chart::zoomSettings()
{
    return m_zoom;
}

// While off, changes only set flags. Turning it on paints them: the changed area if requestRepaint
// alone was used, else the whole widget.
void Chart::setAutoRepaint(bool on)
{
    m_autoRepaint = on;
    if (!on)
        return;
    // Changes the frame cache follows by itself keep their partial repaint.
    if (m_repaintRequested && !m_fullRepaint)
        scheduleChangedArea();
    else
        update();
}

void Chart::invalidate()
{
    // Painting may call setters that end up here; without this check each paint would ask for the
    // next.
    if (m_painting)
        return;
    ++m_changes;
    m_fullRepaint = true;
    if (m_autoRepaint)
        update();
}

void Chart::requestRepaint()
{
    if (m_painting)
        return;
    ++m_changes;
    // m_fullRepaint is left as it is: an earlier invalidate still wins, and without one the paint
    // may be partial.
    m_repaintRequested = true;
    if (m_autoRepaint)
        scheduleChangedArea();
}

void Chart::scheduleChangedArea()
{
    // A hidden chart paints whole when shown.
    if (m_updatePending || !isVisible())
        return;
    m_updatePending = true;
    // Queued, so all changes made before control returns to the event loop share one call and the
    // area is worked out once.
    QMetaObject::invokeMethod(this, &Chart::updateChangedArea, Qt::QueuedConnection);
}

void Chart::updateChangedArea()
{
    m_updatePending = false;
    // Things may have changed since the call was queued: a paint may have shown the changes
    // already, or invalidate may have asked for the whole widget.
    if (!m_repaintRequested || m_fullRepaint || !m_autoRepaint || !isVisible())
        return;
    // Preparing the frame sets what the frame shows (places of text boxes, the title as it fits): no change
    // to ask a repaint for.
    m_painting = true;
    const QRegion area = m_renderer->pendingRepaint(rect());
    m_painting = false;
    update(area);
}

// Fits the automatic axes to the active series. Horizontal axes come first, because the vertical
// ones look only at the points between the horizontal minimum and maximum.
void Chart::updateRanges()
{
    for (ChartAxis *h : {m_bottom.get(), m_top.get()}) {
        if (h->isAutomatic() || h->isAutomaticMinimum() || h->isAutomaticMaximum()) {
            // The range starts inside out, so the first values replace both ends. If no series
            // contributes, lo stays above hi and the axis keeps its range.
            double lo = std::numeric_limits<double>::infinity(), hi = -lo;
            for (const ChartSeries *s : std::as_const(m_series)) {
                if (s->isActive() && s->count() > 0 && horizontalAxisOf(s) == h) {
                    lo = std::min(lo, s->minXValue());
                    hi = std::max(hi, s->maxXValue());
                }
            }
            if (lo <= hi)
                h->applyAutoRange(lo, hi);
        }
    }
    for (ChartAxis *v : axes()) {
        if (v->isHorizontal() || !(v->isAutomaticMinimum() || v->isAutomaticMaximum()))
            continue;
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (const ChartSeries *s : std::as_const(m_series)) {
            if (!s->isActive() || s->count() == 0)
                continue;
            // A series on both axes counts for the left through verticalAxisOf and for the right
            // through the second test.
            const bool onAxis =
                verticalAxisOf(s) == v || (s->verticalAxis() == VerticalAxis::Both && v == m_right.get());
            if (!onAxis)
                continue;
            const ChartAxis *h = horizontalAxisOf(s);
            const auto [from, to] = s->visibleRange(h->minimum(), h->maximum());
            double a, b;
            if (s->cachedValueRange(from, to, a, b)) {
                lo = std::min(lo, a);
                hi = std::max(hi, b);
            }
        }
        if (lo <= hi)
            v->applyAutoRange(lo, hi);
    }
}

void Chart::layoutFor(const QRect &target, double fontScale)
{
    m_renderer->layout(target, fontScale, this);
}

void Chart::draw(QPainter &painter, const QRect &target, double fontScale)
{
    // Only the outermost call clears the flag, so a draw made from within a paint does not lift
    // the guard too early.
    const bool outer = !m_painting;
    m_painting = true;
    m_renderer->paint(painter, target, fontScale);
    if (outer)
        m_painting = false;
}

QImage Chart::toImage(const QSize &size, double fontScale)
{
    QImage image(size, QImage::Format_RGB32);
    {
        // The inner scope ends the painter before the image is handed out.
        QPainter painter(&image);
        draw(painter, QRect(QPoint(0, 0), size), fontScale);
    }
    // Back to the widget's own layout, so value <-> pixel answers for the screen again.
    if (size != this->size())
        layoutFor(rect());
    return image;
}

void Chart::prepareFrame() {}

void Chart::drawAxis(QPainter &painter, const ChartAxis *axis)
{
    m_renderer->paintAxisAgain(painter, axis);
}

void Chart::drawTitle(QPainter &painter)
{
    m_renderer->paintTitleAgain(painter);
}

void Chart::drawBeforeSeries(QPainter &painter)
{
    Q_EMIT beforeDrawSeries(&painter);
}

void Chart::drawAfter(QPainter &painter)
{
    Q_EMIT afterDraw(&painter);
}

void Chart::drawOverlay(QPainter &) {}

QRegion Chart::overlayArea() const
{
    return QRegion();
}

void Chart::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const bool outer = !m_painting;
    m_painting = true;
    // A paint nobody asked for through requestRepaint (an expose, an update() after some change of
    // state) paints everything, as the chart cannot tell what changed.
    const QRegion missed =
        m_renderer->paintCached(painter, rect(), event->region(), m_repaintRequested && !m_fullRepaint);
    // Cleared only after painting, since the flags decide above whether the cached frame can be
    // reused.
    m_fullRepaint = false;
    m_repaintRequested = false;
    for (ChartSeries *s : std::as_const(m_series))
        s->clearDamage();
    for (ChartTool *t : std::as_const(m_tools))
        t->m_changed = false;
    if (outer)
        m_painting = false;
    // What changed outside the part the window asked for is in the cached frame now: the next paint shows it
    // from there.
    if (!missed.isEmpty()) {
        // With m_fullRepaint now false, this makes the next paint a partial one instead of
        // painting everything.
        m_repaintRequested = true;
        update(missed);
    }
}

void Chart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Laid out at once, so conversions between values and pixels fit the new size before the next
    // paint.
    layoutFor(rect());
}

// Finds the axis whose margin strip, between plot and panel edge, holds the pixel. Points inside
// the plot match none. Where several axes share a strip, the first in the order of axes wins.
ChartAxis *Chart::axisAt(const QPoint &pixel) const
{
    const QRect panel = m_panel;
    for (ChartAxis *a : axes()) {
        if (!a->isVisible())
            continue;
        // An axis may run either way, so its ends are put in order first.
        const int lo = std::min(a->iStartPos(), a->iEndPos());
        const int hi = std::max(a->iStartPos(), a->iEndPos());
        if (a->isHorizontal()) {
            if (pixel.x() < lo || pixel.x() > hi)
                continue;
            const bool hit = a == m_top.get() ? (pixel.y() < m_plot.top() && pixel.y() >= panel.top())
                                              : (pixel.y() > m_plot.bottom() && pixel.y() <= panel.bottom());
            if (hit)
                return a;
            continue;
        }
        if (pixel.y() < lo || pixel.y() > hi)
            continue;
        // The side is judged by the axis line: at or beyond the plot's right edge the right strip
        // counts, anywhere else the left one, also for a custom axis standing inside the plot.
        const bool right = a->linePos() >= m_plot.right();
        const bool hit = right ? (pixel.x() > m_plot.right() && pixel.x() <= panel.right())
                               : (pixel.x() < m_plot.left() && pixel.x() >= panel.left());
        if (hit)
            return a;
    }
    return nullptr;
}

// Saves only before the first zoom. After zooming from 0..100 to 20..60 and on to 30..40, undo
// therefore returns to 0..100 in one go.
void Chart::saveZoomState()
{
    if (m_zoomed)
        return;
    m_saved.clear();
    for (const ChartAxis *a : axes())
        m_saved.push_back({a->isAutomaticMinimum(), a->isAutomaticMaximum(), a->minimum(), a->maximum()});
}

// Sets each axis a share of the way from its old range to the new one: from 0..100 to 20..60, a
// share of 0.5 gives 10..80. Both lists must name the same axes in the same order.
void Chart::applyRanges(const QList<AxisRange> &ranges, double share, const QList<AxisRange> &from)
{
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        const AxisRange &r = ranges[i];
        const AxisRange &f = from[i];
        r.axis->setMinMax(f.minimum + (r.minimum - f.minimum) * share,
                          f.maximum + (r.maximum - f.maximum) * share);
    }
}

void Chart::zoomTo(const QList<AxisRange> &wanted)
{
    // A range its axis cannot show is left out, so no step of the animation heads for it either.
    QList<AxisRange> ranges;
    for (const AxisRange &r : wanted) {
        if (r.axis->canShow(r.minimum, r.maximum))
            ranges.append(r);
    }
    // Has to come before the axes move and before m_zoomed is set, or the starting ranges would be
    // lost.
    saveZoomState();
    if (m_zoom.animated && m_zoom.animationSteps > 1 && isVisible()) {
        QList<AxisRange> from;
        for (const AxisRange &r : ranges)
            from.append({r.axis, r.axis->minimum(), r.axis->maximum()});
        // Five steps show four frames in between, at shares 0.2 to 0.8; the exact target is set
        // after the loop.
        for (int step = 1; step < m_zoom.animationSteps; ++step) {
            applyRanges(ranges, double(step) / m_zoom.animationSteps, from);
            // repaint paints at once, where update would merge the steps into one paint. The call
            // to zoomTo lasts until the animation is over.
            repaint();
        }
    }
    for (const AxisRange &r : ranges)
        r.axis->setMinMax(r.minimum, r.maximum);
    m_zoomed = true;
    invalidate();
    Q_EMIT zoomed();
}

void Chart::zoomRect(const QRect &pixels)
{
    const QRect r = pixels.normalized();
    QList<AxisRange> ranges;
    const bool horizontal = m_zoom.direction != ZoomDirection::Vertical;
    const bool vertical = m_zoom.direction != ZoomDirection::Horizontal;
    for (ChartAxis *a : axes()) {
        if (a->isHorizontal() ? !horizontal : !vertical)
            continue;
        double lo, hi;
        if (a->isHorizontal()) {
            lo = a->toValue(r.left());
            hi = a->toValue(r.right());
        } else {
            // Pixels grow downwards, so the bottom edge normally holds the lower value; the swap
            // below covers inverted axes.
            lo = a->toValue(r.bottom());
            hi = a->toValue(r.top());
        }
        if (lo > hi)
            std::swap(lo, hi);
        ranges.append({a, lo, hi});
    }
    zoomTo(ranges);
}

void Chart::undoZoom()
{
    const QList<ChartAxis *> all = axes();
    // Custom axes added since the zoom stand at the end of the list, beyond the saved entries, and
    // are left alone.
    if (m_zoomed && m_saved.size() <= size_t(all.size())) {
        for (size_t i = 0; i < m_saved.size(); ++i) {
            ChartAxis *a = all[qsizetype(i)];
            const SavedAxis &s = m_saved[i];
            a->setMinMax(s.minimum, s.maximum);
            // The automatic flags follow the range, so the saved ones hold whatever setMinMax does
            // to them.
            a->setAutomaticMinimum(s.autoMin);
            a->setAutomaticMaximum(s.autoMax);
        }
    }
    m_zoomed = false;
    invalidate();
    Q_EMIT undoneZoom();
}

// The rectangle of the running drag, empty when there is none. If the zoom works in one direction,
// the band fills the plot in the other.
QRect Chart::zoomRubberBand() const
{
    if (!m_zooming)
        return QRect();
    QRect r = QRect(m_pressPos, m_dragPos).normalized();
    if (m_zoom.direction == ZoomDirection::Horizontal)
        r.setTop(m_plot.top()), r.setBottom(m_plot.bottom());
    else if (m_zoom.direction == ZoomDirection::Vertical)
        r.setLeft(m_plot.left()), r.setRight(m_plot.right());
    return r;
}

// Moves the axes by the distance since the last call, as m_dragPos is brought up to date each
// time.
void Chart::pan(const QPoint &to)
{
    const QPoint d = to - m_dragPos;
    m_dragPos = to;
    const bool horizontal = m_panning == PanDirection::Horizontal || m_panning == PanDirection::Both;
    const bool vertical = m_panning == PanDirection::Vertical || m_panning == PanDirection::Both;
    for (ChartAxis *a : axes()) {
        const int delta = a->isHorizontal() ? (horizontal ? d.x() : 0) : (vertical ? d.y() : 0);
        if (delta == 0)
            continue;
        // The ends shift against the drag so the content follows the mouse. With 0..100 over 200
        // pixels, a drag of 10 to the right shows -5..95. Shifting pixels instead of values also
        // suits scales that are not linear.
        const double lo = a->toValue(a->toPixel(a->minimum()) - delta);
        const double hi = a->toValue(a->toPixel(a->maximum()) - delta);
        a->setMinMax(lo, hi);
    }
    invalidate();
    Q_EMIT scrolled();
}

void Chart::mousePressEvent(QMouseEvent *event)
{
    // The tool added last is asked first, and the first that returns true keeps the event from the
    // rest and from the chart.
    for (qsizetype i = m_tools.size() - 1; i >= 0; --i) {
        if (m_tools[i]->isActive() && m_tools[i]->mousePress(event))
            return;
    }
    const QPoint pos = event->position().toPoint();
    if (ChartAxis *axis = axisAt(pos))
        Q_EMIT axisClicked(axis, event->button(), event->modifiers(), pos);
    if (!m_plot.contains(pos))
        return;
    m_pressPos = m_dragPos = pos;
    // Panning is tested first, so it wins where the scroll button is the left one.
    if (event->button() == m_scrollButton && m_panning != PanDirection::None)
        m_panningNow = true;
    else if (event->button() == Qt::LeftButton && m_zoom.allow)
        m_zooming = true;
}

void Chart::mouseMoveEvent(QMouseEvent *event)
{
    for (qsizetype i = m_tools.size() - 1; i >= 0; --i) {
        if (m_tools[i]->isActive() && m_tools[i]->mouseMove(event))
            return;
    }
    const QPoint pos = event->position().toPoint();
    if (m_panningNow) {
        pan(pos);
    } else if (m_zooming) {
        m_dragPos = pos;
        // Moves the rubber band only; no axis changes until the button is released.
        update();
    }
}

void Chart::mouseReleaseEvent(QMouseEvent *event)
{
    for (qsizetype i = m_tools.size() - 1; i >= 0; --i) {
        if (m_tools[i]->isActive() && m_tools[i]->mouseRelease(event))
            return;
    }
    if (m_panningNow) {
        m_panningNow = false;
        return;
    }
    if (!m_zooming)
        return;
    m_zooming = false;
    m_dragPos = event->position().toPoint();
    const QPoint d = m_dragPos - m_pressPos;
    update();
    // Dragging towards the top-left undoes the zoom, as in the classic component.
    if (d.x() < 0 && d.y() < 0) {
        // Both distances must be negative, but one of them reaching the minimum is enough. With a
        // minimum of 16, a drag of (-3, -20) undoes the zoom and (-3, -4) does nothing.
        if (-d.x() >= m_zoom.minimumPixels || -d.y() >= m_zoom.minimumPixels)
            undoZoom();
        return;
    }
    const bool wide = std::abs(d.x()) >= m_zoom.minimumPixels;
    const bool tall = std::abs(d.y()) >= m_zoom.minimumPixels;
    // A zoom in one direction needs only that side to be long enough; otherwise both must be, so a
    // click or a slight slip of the mouse does not zoom.
    const bool enough = m_zoom.direction == ZoomDirection::Horizontal ? wide
                        : m_zoom.direction == ZoomDirection::Vertical ? tall
                                                                      : (wide && tall);
    if (enough)
        zoomRect(QRect(m_pressPos, m_dragPos));
}
