#pragma once

#include <QString>

// The program's title: the caption of message dialogs and the start of the main window's caption.
inline QString ApplicationTitle()
{
    return QStringLiteral("Quorvel 4  (Alpha)");
}
