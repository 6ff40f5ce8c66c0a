#include "documents/WindowPlacement.h"

#include <algorithm>

QRect WindowPlacement::Place(const QRect &saved, int monitor, const QList<QRect> &monitors)
{
    if (monitor > 0 && monitor < monitors.size())
        return MakeFullyVisible(saved, monitors.at(monitor));
    return saved;
}

QRect WindowPlacement::MakeFullyVisible(const QRect &bounds, const QRect &monitor)
{
    // Too large for the monitor: the top-left corner stays on it.
    const int left =
        std::max(std::min(bounds.left(), monitor.left() + monitor.width() - bounds.width()), monitor.left());
    const int top =
        std::max(std::min(bounds.top(), monitor.top() + monitor.height() - bounds.height()), monitor.top());
    return {left, top, bounds.width(), bounds.height()};
}
