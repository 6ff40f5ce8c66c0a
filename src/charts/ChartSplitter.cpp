/*
 * Turns a vertical drag into a new height for another widget: press stores the global y, and
 * release applies the whole difference in one resize before emitting Moved.
 */
#include "charts/ChartSplitter.h"

#include <QMouseEvent>

ChartSplitter::ChartSplitter(QWidget *control, QWidget *parent) : QWidget(parent), m_control(control)
{
    setFixedHeight(2);
    setCursor(Qt::SplitVCursor);
    setAutoFillBackground(true);
}

void ChartSplitter::SetColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void ChartSplitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_pressY = int(event->globalPosition().y());
}

void ChartSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    const int dy = int(event->globalPosition().y()) - m_pressY;
    if (dy == 0 || !m_control)
        return;
    // Down is positive: from height 100, a 20-pixel upward drag gives 120 and a 90-pixel downward
    // drag stops at 30.
    m_control->resize(m_control->width(), std::max(MinimumHeight, m_control->height() - dy));
    Q_EMIT Moved();
}
