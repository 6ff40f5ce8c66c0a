#pragma once

#include <QRect>
#include <QString>

// A top-level window's bounds as the settings file keeps them in section ("Left", "Top", "Width", "Height",
// "Monitor"), moved onto the saved monitor; defaults for the keys that are missing. Needs GlobalIni.
QRect SavedWindowBounds(const QString &section, const QRect &defaults, int defaultMonitor);
