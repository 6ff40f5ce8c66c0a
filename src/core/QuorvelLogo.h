#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

// The program's logo, drawn rather than loaded: a round badge with three candlesticks over
// the name "Quorvel", on a transparent background. Small enough to sit inside the progress
// overlay's spinning ring on a default-sized main window.
class QuorvelLogo
{
public:
    static constexpr QSize DefaultSize{88, 88};

    static QPixmap Picture(QSize size = DefaultSize);
    // The program's window icon, in the usual icon sizes.
    static QIcon Icon();
};
