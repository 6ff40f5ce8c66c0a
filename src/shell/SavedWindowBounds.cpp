/*
 * Saves a window's client area and monitor in the settings and restores them. Restoring reads the
 * stored numbers, lets WindowPlacement fit them to the present monitors, and corrects the frame
 * once it exists. The two writers are separate calls, and a section needs both for a full restore.
 */
#include "shell/SavedWindowBounds.h"

#include "core/QvIniFile.h"
#include "documents/WindowPlacement.h"
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

QRect SavedWindowBounds(const QString &section, const QRect &defaults, int defaultMonitor)
{
    WindowPlacement::Stored saved;
    saved.left = GlobalIni->readInteger(section, QStringLiteral("Left"), defaults.left());
    saved.top = GlobalIni->readInteger(section, QStringLiteral("Top"), defaults.top());
    saved.width = GlobalIni->readInteger(section, QStringLiteral("Width"), defaults.width());
    saved.height = GlobalIni->readInteger(section, QStringLiteral("Height"), defaults.height());
    // The monitors are listed in the order of Qt's screen list, the same order WriteWindowMonitor
    // counts in.
    QList<QRect> monitors;
    for (const QScreen *screen : QGuiApplication::screens())
        monitors.append(screen->geometry());
    int monitor = defaultMonitor;
    // With no screens the stored number is not read and the default monitor stands.
    if (!monitors.isEmpty())
        monitor = GlobalIni->readInteger(section, QStringLiteral("Monitor"), defaultMonitor);
    // The window manager's title bar is not known before the window is shown: the style's stands in.
    const int titleHeight = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return WindowPlacement::Place(saved, defaults.size(), titleHeight, monitor, monitors);
}

void PlaceSavedWindow(QWidget &window, const QString &section, const QRect &defaults, int defaultMonitor)
{
    window.setGeometry(SavedWindowBounds(section, defaults, defaultMonitor));
    // The frame's size is not known yet when the geometry is set, so this second correction waits
    // for it.
    ScreenFit::KeepOnceFramed(&window, true);
}

void WriteWindowMonitor(const QString &section, const QWidget &window)
{
    // indexOf gives -1 for a screen that is not in the list, which is stored as 0, the first
    // monitor.
    GlobalIni->writeInteger(section, QStringLiteral("Monitor"),
                            std::max(0, int(QGuiApplication::screens().indexOf(window.screen()))));
}

void WriteWindowBounds(const QString &section, const QWidget &window)
{
    const QRect client = window.geometry();
    GlobalIni->writeInteger(section, QStringLiteral("Top"), client.top());
    GlobalIni->writeInteger(section, QStringLiteral("Left"), client.left());
    GlobalIni->writeInteger(section, QStringLiteral("Width"), client.width());
    GlobalIni->writeInteger(section, QStringLiteral("Height"), client.height());
}
