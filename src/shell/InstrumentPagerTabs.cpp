/*
 * Paints a vertical strip of tabs and turns mouse positions into tab indexes. TabRect is the
 * single source of geometry: painting, hit testing and the size hint go through it, so a layout
 * change there reaches all three. A click only emits TabClicked; the highlighted tab moves when
 * SetCurrent is called. The hovered index follows mouse moves and is dropped when the pointer
 * leaves.
 */
#include "shell/InstrumentPagerTabs.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int TabGap = 2;
constexpr int TabPadding = 20;

} // namespace

TInstrumentPagerTabs::TInstrumentPagerTabs(QWidget *parent) : QWidget(parent)
{
    // Without tracking, move events arrive only while a button is held, and the hover highlight
    // would not follow the pointer.
    setMouseTracking(true);
    setFixedWidth(StripWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void TInstrumentPagerTabs::SetCaptions(const QStringList &captions)
{
    m_captions = captions;
    // The hint's height depends on the captions, so the surrounding layout has to ask for it
    // again.
    updateGeometry();
    update();
}

void TInstrumentPagerTabs::SetCurrent(int index)
{
    // The index is stored unchecked; one outside the captions matches no tab while painting, so
    // none is highlighted.
    m_current = index;
    update();
}

QRect TInstrumentPagerTabs::TabRect(int index) const
{
    if (index < 0 || index >= m_captions.size())
        return {};
    const QFontMetrics metrics(font());
    int top = TabGap;
    // Captions run downwards, so a text's width becomes its tab's height. With widths 60 and 40
    // the first tab starts at 2 and is 80 high, the second starts at 2 + 60 + 20 + 2 = 84 and is
    // 60 high.
    for (int i = 0; i < index; ++i)
        top += metrics.horizontalAdvance(m_captions[i]) + TabPadding + TabGap;
    return QRect(1, top, StripWidth - 3, metrics.horizontalAdvance(m_captions[index]) + TabPadding);
}

int TInstrumentPagerTabs::TabAt(const QPoint &point) const
{
    for (int i = 0; i < m_captions.size(); ++i) {
        if (TabRect(i).contains(point))
            return i;
    }
    return -1;
}

QSize TInstrumentPagerTabs::sizeHint() const
{
    // With no captions the index is -1 and TabRect returns a null rectangle, which gives height 0.
    const QRect last = TabRect(int(m_captions.size()) - 1);
    return QSize(StripWidth, last.isNull() ? 0 : last.bottom() + TabGap);
}

QSize TInstrumentPagerTabs::minimumSizeHint() const
{
    return QSize(StripWidth, 0);
}

void TInstrumentPagerTabs::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient back(0, 0, width(), 0);
    back.setColorAt(0, QColor(0x53, 0x53, 0x53));
    back.setColorAt(1, QColor(0x3A, 0x3A, 0x3A));
    p.fillRect(rect(), back);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < m_captions.size(); ++i) {
        // The half-pixel inset puts the one-pixel outline on pixel centres, so antialiasing
        // doesn't smear it over two pixels.
        const QRectF tab = QRectF(TabRect(i)).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient face(tab.topLeft(), tab.topRight());
        // The current tab is tested first, so it keeps its colour while hovered.
        if (i == m_current) {
            face.setColorAt(0, QColor(0xFF, 0xD9, 0x6B));
            face.setColorAt(1, QColor(0xFF, 0xB4, 0x3A));
        } else if (i == m_hot) {
            face.setColorAt(0, QColor(0xFF, 0xF4, 0xC8));
            face.setColorAt(1, QColor(0xFF, 0xDB, 0x75));
        } else {
            face.setColorAt(0, QColor(0x78, 0x78, 0x78));
            face.setColorAt(1, QColor(0x4A, 0x4A, 0x4A));
        }
        p.setPen(QColor(0x2A, 0x2A, 0x2A));
        p.setBrush(face);
        p.drawRoundedRect(tab, 2, 2);
        p.save();
        // After the quarter turn the painter's x axis points down and its y axis points left,
        // hence the swapped width and height in the text rectangle. The save and restore around it
        // keep the turn from adding up from tab to tab.
        p.translate(tab.right() - 5, tab.top());
        p.rotate(90);
        p.setPen(i == m_current || i == m_hot ? Qt::black : Qt::white);
        p.drawText(QRectF(0, 0, tab.height(), tab.width() - 4), Qt::AlignCenter, m_captions[i]);
        p.restore();
    }
}

void TInstrumentPagerTabs::mousePressEvent(QMouseEvent *event)
{
    const int index = TabAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0)
        Q_EMIT TabClicked(index);
}

void TInstrumentPagerTabs::mouseMoveEvent(QMouseEvent *event)
{
    const int hot = TabAt(event->position().toPoint());
    // Repaints only when the pointer crosses into another tab or a gap, not on every move.
    if (hot != m_hot) {
        m_hot = hot;
        update();
    }
}

void TInstrumentPagerTabs::leaveEvent(QEvent *)
{
    m_hot = -1;
    update();
}
