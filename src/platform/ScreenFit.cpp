/*
 * Fits window frames onto screens in two stages, because the real frame is known only once the
 * window manager has drawn it. Plain rectangle arithmetic picks a screen and moves or shrinks a
 * frame within its free area. CentreOver uses it with an estimated frame before the window is
 * shown, then KeepOnceFramed leaves a FramedFit on the window. That helper listens for the first
 * exposure in the normal state, repeats the fit with the actual frame and deletes itself.
 */
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Waits on a window for its first exposure in the normal state, then fits its frame once.
class FramedFit : public QObject
{
public:
    // KeepOnceFramed finds an earlier helper among the window's children by this name.
    static constexpr const char *Name = "ScreenFit";

    FramedFit(QWidget *window, bool shrink) : QObject(window), m_window(window), m_shrink(shrink)
    {
        setObjectName(QLatin1String(Name));
        window->installEventFilter(this);
        // The native window may exist already, in which case no later Show event is needed to find
        // it.
        watchHandle();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A widget may get its native window only when it is shown, so the handle is looked up
        // again here.
        if (watched == m_window && event->type() == QEvent::Show)
            watchHandle();
        else if (watched == m_handle && event->type() == QEvent::Expose)
            exposed();
        return false;
    }

private:
    void watchHandle()
    {
        QWindow *handle = m_window->windowHandle();
        if (!handle || handle == m_handle)
            return;
        // The widget's native window was replaced: only the current one may trigger the fit.
        if (m_handle)
            m_handle->removeEventFilter(this);
        m_handle = handle;
        handle->installEventFilter(this);
    }

    void exposed()
    {
        // An Expose event also reports that a window is no longer visible. Returning here keeps
        // the filters, so a minimised or maximised window is fitted at a later exposure.
        if (!m_handle->isExposed() || m_window->windowState() != Qt::WindowNoState)
            return;
        const QRect frame = m_handle->frameGeometry();
        const QRect area = ScreenFit::AvailableFor(frame);
        const QRect fitted =
            m_shrink ? ScreenFit::FitWithin(frame, area) : ScreenFit::MoveWithin(frame, area);
        if (fitted != frame) {
            // resize() takes the size without the frame, so only the difference is taken off: a
            // frame 900 high fitted to 700 makes the widget 200 lower.
            m_window->resize(m_window->size() - (frame.size() - fitted.size()));
            m_window->move(fitted.topLeft());
        }
        // Later exposures follow the user's own moves.
        m_handle->removeEventFilter(this);
        m_window->removeEventFilter(this);
        // Not a plain delete: this runs inside the object's own event filter.
        deleteLater();
    }

    // The window is also the parent and deletes this object, so a plain pointer is enough.
    QWidget *m_window;
    QPointer<QWindow> m_handle;
    bool m_shrink;
};

// Rectangles compared in 64 bits: a damaged stored size can span the whole int range.
qint64 overlapOf(const QRect &a, const QRect &b)
{
    // right() and bottom() are the last pixels inside, hence the + 1: spans 0..99 and 50..149
    // share 99 - 50 + 1 = 50. Each side is clamped on its own, or two negative ones would multiply
    // to a positive overlap.
    const qint64 width = qint64(std::min(a.right(), b.right())) - std::max(a.left(), b.left()) + 1;
    const qint64 height = qint64(std::min(a.bottom(), b.bottom())) - std::max(a.top(), b.top()) + 1;
    return std::max<qint64>(0, width) * std::max<qint64>(0, height);
}

qint64 squaredDistance(const QRect &a, const QRect &b)
{
    // At most one of the two gaps is positive; where the spans overlap, 0 wins.
    const qint64 dx = std::max<qint64>({0, qint64(b.left()) - a.right(), qint64(a.left()) - b.right()});
    const qint64 dy = std::max<qint64>({0, qint64(b.top()) - a.bottom(), qint64(a.top()) - b.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

QRect ScreenFit::MoveWithin(const QRect &frame, const QRect &area)
{
    // The near edge is applied last, so it wins for an oversized frame: 1200 wide in an area
    // 0..999 gives min(left, -200), then 0.
    const int left =
        std::max(std::min(frame.left(), area.left() + area.width() - frame.width()), area.left());
    const int top = std::max(std::min(frame.top(), area.top() + area.height() - frame.height()), area.top());
    return {left, top, frame.width(), frame.height()};
}

QRect ScreenFit::FitWithin(const QRect &frame, const QRect &area)
{
    return MoveWithin(QRect(frame.topLeft(), frame.size().boundedTo(area.size())), area);
}

QPoint ScreenFit::CentredOver(const QRect &over, const QSize &size)
{
    // Halved separately: 100 over 51 gives 50 - 25 = 25, where halving the difference would give
    // 24.
    return {over.left() + over.width() / 2 - size.width() / 2,
            over.top() + over.height() / 2 - size.height() / 2};
}

qsizetype ScreenFit::MostOverlapped(const QRect &rect, const QList<QRect> &areas)
{
    qsizetype best = -1;
    qint64 bestOverlap = 0;
    qint64 bestDistance = 0;
    for (qsizetype i = 0; i < areas.size(); ++i) {
        const qint64 overlap = overlapOf(rect, areas.at(i));
        const qint64 distance = squaredDistance(rect, areas.at(i));
        // Strict comparisons keep the first among equals. Distance counts only until an area with
        // some overlap is found.
        if (best < 0 || overlap > bestOverlap || (bestOverlap == 0 && distance < bestDistance)) {
            best = i;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    return best;
}

QScreen *ScreenFit::ScreenOf(const QRect &rect)
{
    QList<QScreen *> screens = QGuiApplication::screens();
    // The primary screen first, so that it wins among equals.
    if (QScreen *primary = QGuiApplication::primaryScreen()) {
        screens.removeAll(primary);
        screens.prepend(primary);
    }
    QList<QRect> areas;
    // Whole screens, panels included, so that a window over a panel still belongs to that screen.
    for (const QScreen *screen : std::as_const(screens))
        areas.append(screen->geometry());
    const qsizetype index = MostOverlapped(rect, areas);
    return index >= 0 ? screens.at(index) : nullptr;
}

QRect ScreenFit::AvailableFor(const QRect &rect)
{
    const QScreen *screen = ScreenOf(rect);
    return screen ? screen->availableGeometry() : QRect();
}

QMargins ScreenFit::FrameOf(const QWidget *framed)
{
    QMargins margins;
    if (framed) {
        const QRect frame = framed->frameGeometry();
        const QRect client = framed->geometry();
        margins = QMargins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    }
    // Frame and client rectangles are equal while there is no decoration, which leaves all four
    // margins 0.
    if (margins.isNull())
        margins.setTop(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
    return margins;
}

void ScreenFit::CentreOver(QWidget *window, const QWidget *over)
{
    if (!window || !over)
        return;
    const QSize frameSize = window->size().grownBy(FrameOf(over));
    const QRect overFrame = over->frameGeometry();
    const QRect frame(CentredOver(overFrame, frameSize), frameSize);
    // move() places the frame's corner, not the client's, so the fitted frame's corner is passed
    // as it is.
    window->move(MoveWithin(frame, AvailableFor(overFrame)).topLeft());
    KeepOnceFramed(window, false);
}

void ScreenFit::KeepOnceFramed(QWidget *window, bool shrink)
{
    if (!window)
        return;
    // A window put on the screen anew is fitted anew.
    qDeleteAll(window->findChildren<QObject *>(FramedFit::Name, Qt::FindDirectChildrenOnly));
    new FramedFit(window, shrink);
}
