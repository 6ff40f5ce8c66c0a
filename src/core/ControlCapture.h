#pragma once

#include <QPixmap>

class QWidget;

// A picture of a widget's client area as it looks now, children included, on its background colour. The
// frame of a framed widget falls outside the picture. A null widget gives a null pixmap.
QPixmap CaptureControlBitmap(QWidget *control);
