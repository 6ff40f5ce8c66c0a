/*
 * Works out where a tab's image goes and how much room the caption keeps. Each function turns its
 * rectangles into a frame that follows the reading direction, does its sums there as if the tab
 * were horizontal, and turns the result back. TabImageBeside also narrows the caller's content, so
 * it has to run before the caption is laid out, while TabImageByText needs the caption's final
 * rectangle.
 */
#include "controls/TabImagePlacement.h"

#include <algorithm>

namespace {

constexpr int kGap = 2;

// The tab seen in reading order: x along the caption from where it starts, y from the caption's top.
class ReadingFrame
{
public:
    ReadingFrame(const QRect &tab, TabTextFlow flow) : m_tab(tab), m_flow(flow) {}

    int length() const { return m_flow == TabTextFlow::Horizontal ? m_tab.width() : m_tab.height(); }
    int across() const { return m_flow == TabTextFlow::Horizontal ? m_tab.height() : m_tab.width(); }
    // An upright image's extent along and across the caption.
    QSize turned(QSize image) const { return m_flow == TabTextFlow::Horizontal ? image : image.transposed(); }

    // QRect's right and bottom are the last pixels inside, so the far edges subtract without a
    // correction. Upwards, in a 20 x 100 tab at 0,0, the rectangle 5,10 sized 10 x 30 has bottom
    // 39 and becomes 60,5 sized 30 x 10; fromFrame gives back top 99 - 89 = 10.
    QRect toFrame(const QRect &r) const
    {
        switch (m_flow) {
        case TabTextFlow::Upwards:
            return {m_tab.bottom() - r.bottom(), r.left() - m_tab.left(), r.height(), r.width()};
        case TabTextFlow::Downwards:
            return {r.top() - m_tab.top(), m_tab.right() - r.right(), r.height(), r.width()};
        case TabTextFlow::Horizontal:
            break;
        }
        return r.translated(-m_tab.topLeft());
    }

    QRect fromFrame(const QRect &f) const
    {
        switch (m_flow) {
        case TabTextFlow::Upwards:
            return {m_tab.left() + f.top(), m_tab.bottom() - f.right(), f.height(), f.width()};
        case TabTextFlow::Downwards:
            return {m_tab.right() - f.bottom(), m_tab.top() + f.left(), f.height(), f.width()};
        case TabTextFlow::Horizontal:
            break;
        }
        return f.translated(m_tab.topLeft());
    }

private:
    QRect m_tab;
    TabTextFlow m_flow;
};

} // namespace

QRect TabImageBeside(const QRect &tab, QRect &content, QSize image, TQvImagePosition position, int endGap,
                     TabTextFlow flow)
{
    if (image.isEmpty() || (position != ipLeft && position != ipRight))
        return {};
    const ReadingFrame frame(tab, flow);
    const QSize size = frame.turned(image);
    QRect text = frame.toFrame(content);
    const int y = (frame.across() - size.height()) / 2;
    QRect placed;
    if (position == ipLeft) {
        placed = QRect(std::max(text.left(), TabImageEdge), y, size.width(), size.height());
        // The + 1 steps past the image's last pixel: a 16 wide image at 8 ends at 23, so the text
        // starts at 26.
        text.setLeft(placed.right() + 1 + kGap);
    } else {
        placed = QRect(frame.length() - std::max(endGap, TabImageEdge) - size.width(), y, size.width(),
                       size.height());
        text.setRight(std::min(text.right(), placed.left() - 1 - kGap));
    }
    content = frame.fromFrame(text);
    return frame.fromFrame(placed);
}

QRect TabImageByText(const QRect &tab, const QRect &text, QSize image, TQvImagePosition position,
                     TabTextFlow flow)
{
    if (image.isEmpty() || (position != ipTop && position != ipBottom))
        return {};
    const ReadingFrame frame(tab, flow);
    const QSize size = frame.turned(image);
    const QRect caption = frame.toFrame(text);
    const int x = (frame.length() - size.width()) / 2;
    // The edge distance wins over the gap: with the caption at 20 and a 16 high image, 2 is raised
    // to 4 and the image touches the caption.
    const int y = position == ipTop
                      ? std::max(caption.top() - kGap - size.height(), TabImageEdge)
                      : std::min(caption.bottom() + 1 + kGap, frame.across() - TabImageEdge - size.height());
    return frame.fromFrame(QRect(x, y, size.width(), size.height()));
}
