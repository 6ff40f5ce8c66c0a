/*
 * Estimates the width a window's title needs and imposes it as a minimum, choosing the means by
 * how the window gets its size.
 */
#include "core/TitleBar.h"

#include "platform/WindowsFont.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QWidget>
#include <algorithm>

namespace {

// The window icon, the minimise, maximise and close buttons, and the frame's padding.
constexpr int DecorationWidth = 90;

} // namespace

namespace TitleBar {

int Width(const QString &title)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(WindowsFont::pixelSize(8));
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + DecorationWidth;
}

void Fit(QWidget *window)
{
    const int need = Width(window->windowTitle());
    QLayout *layout = window->layout();
    // Equal limits mark a fixed width; raising only the minimum would not keep it fixed, so both
    // are set together.
    if (window->minimumWidth() == window->maximumWidth()) {
        if (window->width() < need)
            window->setFixedWidth(need);
    } else if (auto *box = qobject_cast<QBoxLayout *>(layout);
               box &&
               (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop)) {
        // A strut sets the least size across the box's direction, which is the width only for a
        // vertical box.
        box->addStrut(need);
    } else if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        // The spacer has no height and spans all columns in a new row below the last, so it widens
        // the grid without covering a cell.
        grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, std::max(1, grid->columnCount()));
    } else {
        window->setMinimumWidth(std::max(window->minimumWidth(), need));
    }
}

} // namespace TitleBar
