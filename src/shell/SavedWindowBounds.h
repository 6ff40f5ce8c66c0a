#pragma once

#include <QRect>
#include <QString>

class QWidget;

// A top-level window's placement as the settings file keeps it in section: "Left", "Top", "Width" and
// "Height" are its client area, as Qt's geometry() gives it and setGeometry() takes it back (the frame's
// position would come back one title bar higher each time); "Monitor" is the monitor to keep it on.
// Needs GlobalIni.

// The client area to restore, brought back onto the monitors when its title bar would lie on none;
// defaults for the keys that are missing.
QRect SavedWindowBounds(const QString &section, const QRect &defaults, int defaultMonitor);
// Puts the window at its saved client area (SavedWindowBounds). Once the window manager has framed it, its
// frame is brought within the free area of its screen, made smaller where it has to be: a client area saved
// maximised, or one at the screen's edge, would leave the frame around it beyond the screen.
void PlaceSavedWindow(QWidget &window, const QString &section, const QRect &defaults, int defaultMonitor);
// "Monitor": the number of the monitor that holds the window.
void WriteWindowMonitor(const QString &section, const QWidget &window);
// "Top", "Left", "Width", "Height", in this order.
void WriteWindowBounds(const QString &section, const QWidget &window);
