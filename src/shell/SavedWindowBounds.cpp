#include "shell/SavedWindowBounds.h"

#include "core/QvIniFile.h"
#include "documents/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

QRect SavedWindowBounds(const QString &section, const QRect &defaults, int defaultMonitor)
{
    const QRect saved(GlobalIni->readInteger(section, QStringLiteral("Left"), defaults.left()),
                      GlobalIni->readInteger(section, QStringLiteral("Top"), defaults.top()),
                      GlobalIni->readInteger(section, QStringLiteral("Width"), defaults.width()),
                      GlobalIni->readInteger(section, QStringLiteral("Height"), defaults.height()));
    QList<QRect> monitors;
    for (const QScreen *screen : QGuiApplication::screens())
        monitors.append(screen->geometry());
    int monitor = defaultMonitor;
    if (!monitors.isEmpty())
        monitor = GlobalIni->readInteger(section, QStringLiteral("Monitor"), defaultMonitor);
    return WindowPlacement::Place(saved, monitor, monitors);
}
