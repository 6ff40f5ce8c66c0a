/*
 * Animates and paints a ring of segments with a fading tail. StartProgress runs the timer, each
 * timeout calls Step to move m_activeSegment on by one, and the repaint derives every segment's
 * colour from its distance behind that index. With 12 segments at 80 ms, one turn takes about 960
 * ms.
 */
#include "core/DownLoadProgress.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor ActiveColor(8, 56, 114);
const QColor RestColor(196, 208, 224);

// Segments behind the highlight fade from its colour back to the resting colour.
QColor SegmentColor(int stepsBehind)
{
    constexpr int trail = 4;
    if (stepsBehind >= trail)
        return RestColor;
    // Distance 0 gives the full highlight and 2 the halfway colour: red is 8 + (196 - 8) * 0.5 =
    // 102.
    const double t = double(stepsBehind) / trail;
    return QColor::fromRgbF(ActiveColor.redF() + (RestColor.redF() - ActiveColor.redF()) * t,
                            ActiveColor.greenF() + (RestColor.greenF() - ActiveColor.greenF()) * t,
                            ActiveColor.blueF() + (RestColor.blueF() - ActiveColor.blueF()) * t);
}

} // namespace

TDownLoadProgress::TDownLoadProgress(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(IntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TDownLoadProgress::Step);
    setEnabled(false);
    // An explicit hide keeps the widget hidden when its parent is shown later.
    hide();
}

void TDownLoadProgress::StartProgress()
{
    setEnabled(true);
    m_activeSegment = 0;
    m_timer.start();
    show();
    update();
}

void TDownLoadProgress::StopProgress()
{
    setEnabled(false);
    m_timer.stop();
    hide();
}

void TDownLoadProgress::Step()
{
    // The modulo wraps the highlight from segment 11 to 0.
    m_activeSegment = (m_activeSegment + 1) % SegmentCount;
    update();
}

void TDownLoadProgress::paintEvent(QPaintEvent *)
{
    const int side = qMin(width(), height());
    if (side < 4)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.setPen(Qt::NoPen);

    const double outer = side / 2.0 - 1.0;
    const double inner = outer * 0.7;
    const QRectF outerRect(-outer, -outer, 2 * outer, 2 * outer);
    const QRectF innerRect(-inner, -inner, 2 * inner, 2 * inner);
    const double pitch = 360.0 / SegmentCount;
    // Each segment fills 23.4 of its 30 degrees, leaving a gap of 6.6; segment 0 spans 78.3 to
    // 101.7 degrees.
    const double span = pitch * 0.78;

    for (int i = 0; i < SegmentCount; ++i) {
        // Segment 0 sits at twelve o'clock; the highlight runs clockwise.
        const double start = 90.0 - i * pitch - span / 2;
        QPainterPath path;
        path.arcMoveTo(outerRect, start);
        path.arcTo(outerRect, start, span);
        // The inner arc runs backwards, so the joining lines form the segment's two straight
        // sides.
        path.arcTo(innerRect, start + span, -span);
        path.closeSubpath();
        // Adding SegmentCount keeps the remainder from going negative: with segment 1 active,
        // segment 11 is (1 - 11 + 12) % 12 = 2 steps behind.
        const int behind = (m_activeSegment - i + SegmentCount) % SegmentCount;
        painter.setBrush(isEnabled() ? SegmentColor(behind) : RestColor);
        painter.drawPath(path);
    }
}
