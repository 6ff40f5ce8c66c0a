/*
 * Builds the picture and the cursor shown while a widget is dragged. GetDragImages pairs a pixmap
 * with a hot spot: the base version paints the stored rectangle through capture and asks the
 * subclass's imageHotSpot for the point, while the main chart's version draws its text instead.
 * SetHotSpot has to run before GetDragImages wherever imageHotSpot reads HotSpot.
 * CreateDragImageWindow then turns such a pair into a window.
 */
#include "core/DisplayDragControlObject.h"

#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace {

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

QFont boldFont()
{
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

} // namespace

TCustomDisplayDragControlObject::TCustomDisplayDragControlObject(QWidget *control, int left, int top,
                                                                 int width, int height)
    : m_control(control), m_capture(left, top, width, height)
{}

QPixmap TCustomDisplayDragControlObject::capture(const QRect &rect) const
{
    QPixmap pixmap(rect.size());
    // The fill and the mask below must use the same colour: pixels the control leaves unpainted
    // then drop out together with its own button-face pixels.
    pixmap.fill(buttonFace());
    if (m_control && !rect.isEmpty())
        m_control->render(&pixmap, QPoint(), QRegion(rect));
    pixmap.setMask(pixmap.createMaskFromColor(buttonFace(), Qt::MaskInColor));
    return pixmap;
}

DragImage TCustomDisplayDragControlObject::GetDragImages() const
{
    return {capture(m_capture), imageHotSpot()};
}

QCursor TCustomDisplayDragControlObject::GetDragCursor(bool accepted) const
{
    return QCursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

QPoint TBSDisplayDragControlObject::imageHotSpot() const
{
    // Only x is shifted: with a capture left of 120, the hot spot (130, 5) becomes (10, 5).
    return QPoint(HotSpot().x() - CaptureRect().left(), HotSpot().y());
}

QPoint TWBDisplayDragControlObject::imageHotSpot() const
{
    // Both axes are shifted: for a capture corner of (120, 300), (130, 305) becomes (10, 5).
    return HotSpot() - CaptureRect().topLeft();
}

// The chart is dereferenced for its size, so it must not be null.
TChartDragControlObject::TChartDragControlObject(QWidget *chart)
    : TCustomDisplayDragControlObject(chart, 0, 0, chart->width(), chart->height())
{}

DragImage TChartDragControlObject::GetDragImages() const
{
    const QWidget *chart = Control();
    // The rectangle is read afresh, so a resize since construction is covered; a destroyed chart
    // gives an empty one, which capture does not render.
    return {capture(chart ? chart->rect() : QRect()), imageHotSpot()};
}

QPoint TChartDragControlObject::imageHotSpot() const
{
    return HotSpot();
}

TMainChartDragControlObject::TMainChartDragControlObject(QWidget *chart, const QString &text)
    : TCustomDisplayDragControlObject(chart, 0, 0, 0, 0), m_text(text)
{}

DragImage TMainChartDragControlObject::GetDragImages() const
{
    const QFont font = boldFont();
    const QFontMetrics metrics(font);
    // An empty text has no width; the minimum of 1 still gives a real pixmap.
    QPixmap pixmap(std::max(1, metrics.horizontalAdvance(m_text)), metrics.height());
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The y given to drawText is the baseline, hence the ascent.
    painter.drawText(QPoint(0, metrics.ascent()), m_text);
    painter.end();
    // An 80 by 16 picture gives (40, 16), one row below its last pixel row.
    return {pixmap, QPoint(pixmap.width() / 2, pixmap.height())};
}

QPoint TMainChartDragControlObject::imageHotSpot() const
{
    const QFontMetrics metrics(boldFont());
    return QPoint(metrics.horizontalAdvance(m_text) / 2, metrics.height());
}

std::unique_ptr<QLabel> CreateDragImageWindow(const DragImage &image)
{
    auto window =
        std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint |
                                              Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    window->setAttribute(Qt::WA_TransparentForMouseEvents);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setPixmap(image.pixmap);
    window->resize(image.pixmap.size());
    window->setProperty("hotSpot", image.hotSpot);
    window->setWindowOpacity(0.8);
    return window;
}
