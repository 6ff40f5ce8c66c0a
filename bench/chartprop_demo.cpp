// Shows a chart window with 300 daily bars and the chart properties dialog over it, and saves what the screen
// shows for each page of the dialog. Usage: chartprop_demo <output folder>
#include "SampleContainer.h"
#include "charts/ChartPropForm.h"
#include "charts/GrafForm.h"
#include "charts/QuorvelView.h"
#include "core/StartupEnvironment.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

void SaveScreen(const QString &fileName)
{
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
    QGuiApplication::primaryScreen()->grabWindow(0).save(fileName);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Documents")).toUtf8());
    QApplication app(argc, argv);
    const QString out = app.arguments().value(1, QStringLiteral("."));
    const StartupEnvironment environment;

    TGrafForm window(false);
    window.setGeometry(20, 20, 1000, 700);
    FillSampleContainer(*window.View()->ChartContainer(), 300);
    window.show();

    TChartPropForm form(&window);
    form.SetContainer(window.View()->ChartContainer());
    form.move(700, 120);
    form.show();
    const char *pages[] = {"hatter", "diagram", "infopanel", "egyeb"};
    for (int page = 0; page < form.ChartPages->count(); ++page) {
        form.ChartPages->setCurrentIndex(page);
        SaveScreen(out + QStringLiteral("/chartprop_%1.png").arg(QLatin1String(pages[page])));
    }
    return 0;
}
