/*
 * Places and paints a small key hint that straddles one edge of a tab. The placement is plain
 * arithmetic on the tab's rectangle and the hint's size, so it works without a window. The window
 * measures its text once, in the constructor, and keeps that text for life.
 */
#include "controls/ShortCutHintWindow.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

QPoint ShortCutHintPlace(const QRect &tab, QSize hint, TShortCutHintPos position)
{
    const int w = hint.width(), h = hint.height();
    const int right = tab.x() + tab.width(), bottom = tab.y() + tab.height();
    // For a tab at (100, 10) of 60 x 24 and a hint of 16 x 17, midX is 122; shpBottom then gives y
    // = 34 - 8 = 26, so the hint lies across the edge at 34.
    const int midX = tab.x() + (tab.width() - w) / 2, midY = tab.y() + (tab.height() - h) / 2;
    switch (position) {
    case shpLeft:
        return {tab.x() - w / 2, midY};
    case shpRight:
        return {right - w / 2, midY};
    case shpBottom:
        return {midX, bottom - h / 2};
    case shpTop:
        break;
    }
    return {midX, tab.y() - h / 2};
}

TShortCutHintWindow::TShortCutHintWindow(const QString &hint, QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_hint(hint)
{
    // Showing the hint must not take activation from the window that is waiting for the key, and
    // mouse events pass through to what lies beneath.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    // Must follow setFont, since sizeHint measures with the current font and bold text is usually
    // wider.
    resize(sizeHint());
}

QSize TShortCutHintWindow::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int height = metrics.height() + 4;
    // Never narrower than high, so a single letter gets a square: height 20 and a 7-pixel letter
    // give max(20, 15) = 20.
    return {std::max(height, metrics.horizontalAdvance(m_hint) + 8), height};
}

void TShortCutHintWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on whole pixels, which keeps it sharp
    // under antialiasing and inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient face(box.topLeft(), box.bottomLeft());
    face.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    face.setColorAt(1, QColor(0xE4, 0xE6, 0xEA));
    painter.setBrush(face);
    painter.setPen(QColor(0x76, 0x76, 0x76));
    painter.drawRoundedRect(box, 2, 2);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, m_hint);
}
