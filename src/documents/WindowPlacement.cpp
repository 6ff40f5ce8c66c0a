#include "documents/WindowPlacement.h"

#include "core/XmlAttr.h"
#include "platform/ScreenFit.h"

#include <algorithm>

namespace {

// Farther than any screen reaches. Stored values are brought within it before any sum, so that none of
// the sums below can overflow.
constexpr int Far = 1 << 24;

int sideLength(int stored, int fallback, int limit)
{
    return std::min(stored > 0 ? stored : fallback, limit);
}

// A square of the title bar lies on the monitor: enough for the user to take hold of it.
bool titleOnMonitor(const QRect &client, int titleHeight, const QRect &monitor)
{
    const bool vertical =
        client.top() - titleHeight >= monitor.top() && client.top() <= monitor.top() + monitor.height();
    const int overlap = std::min(client.left() + client.width(), monitor.left() + monitor.width()) -
                        std::max(client.left(), monitor.left());
    return vertical && overlap >= std::min(client.width(), std::max(titleHeight, 1));
}

} // namespace

QRect WindowPlacement::Place(const Stored &stored, const QSize &defaultSize, int titleHeight, int monitor,
                             const QList<QRect> &monitors)
{
    QRect desktop;
    for (const QRect &screen : monitors)
        desktop |= screen;
    const int title = std::clamp(titleHeight, 0, Far);
    QRect client(std::clamp(stored.left, -Far, Far), std::clamp(stored.top, -Far, Far),
                 sideLength(stored.width, defaultSize.width(), monitors.isEmpty() ? Far : desktop.width()),
                 sideLength(stored.height, defaultSize.height(),
                            monitors.isEmpty() ? Far : std::max(1, desktop.height() - title)));
    // The frame's rectangle, its title bar included, is what has to be visible.
    const auto onto = [title](const QRect &area, const QRect &screen) {
        return ScreenFit::MoveWithin(area.adjusted(0, -title, 0, 0), screen).adjusted(0, title, 0, 0);
    };
    if (monitor > 0 && monitor < monitors.size())
        client = onto(client, monitors.at(monitor));
    const bool reachable =
        monitors.isEmpty() || std::any_of(monitors.begin(), monitors.end(), [&](const QRect &screen) {
            return titleOnMonitor(client, title, screen);
        });
    return reachable ? client : onto(client, monitors.first());
}

QRect WindowPlacement::Bounded(const Stored &stored)
{
    return {std::clamp(stored.left, -Far, Far), std::clamp(stored.top, -Far, Far),
            std::clamp(stored.width, -Far, LargestSide), std::clamp(stored.height, -Far, LargestSide)};
}

WindowPlacement::Form WindowPlacement::ReadForm(const XmlNode &form)
{
    const auto read = [&form](const char *name, int fallback) {
        return GetAttrInt(form, QLatin1String(name), fallback);
    };
    // A window of no size could be neither seen nor saved whole: it opens at the default size.
    const auto side = [&read](const char *name, int fallback) {
        const int stored = read(name, fallback);
        return stored > 0 ? stored : fallback;
    };
    const int state = read("WindowState", 0);
    return {state >= 0 && state <= 2 ? state : 0,
            Bounded({std::max(0, read("Left", 0)), std::max(0, read("Top", 0)), side("Width", 400),
                     side("Height", 300)}),
            Bounded({read("OldLeft", 0), read("OldTop", 0), side("OldWidth", 400), side("OldHeight", 300)})};
}
