#pragma once

#include <QRect>
#include <QString>

struct VedazuvLayout;

// Adds the sheets of a VedAzuv 3.9 layout file to MainDoc with their market windows, placed and set as the
// file says. A missing file does nothing; a file that is no XML, or a failure outside a window's settings,
// shows its error dialog. Sheets and windows made before a failure stay.
void ImportVedazuvLayout(const QString &fileName);

// Builds what was read into MainDoc's new sheets; fileName names the file in the error shown when the
// reading failed.
void ApplyVedazuvLayout(const VedazuvLayout &layout, const QString &fileName);

// A stored placement kept within the client area: no larger than it, moved back inside it.
QRect LayoutWindowBounds(const QRect &stored, const QSize &client);
