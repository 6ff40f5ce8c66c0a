// Shows a chart window with a few indicators and its indicator panel open over it under a real X server, and
// saves what the screen shows. Usage: indprop_demo <output folder>
#include "charts/GrafForm.h"
#include "charts/IndPropForm.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "controls/DataCheckListBox.h"
#include "controls/QvOfficeColorSelector.h"
#include "core/StartupEnvironment.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <random>

namespace {

// Fills a chart window with seeded random bars, switches on four indicators, opens the indicator
// panel and grabs the screen twice, the second time with a colour drop-down open. Windows and
// popups appear only while events are handled, so Wait runs a local event loop for the given time
// instead of sleeping, and SaveScreen waits before each grab. The indicators are activated in
// their records first, then rebuilt and drawn before the window is shown.
void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void SaveScreen(const QString &fileName)
{
    Wait(400);
    // Window id 0 stands for the whole screen, so the panel and its drop-down, which are windows
    // of their own, get into the picture too.
    QGuiApplication::primaryScreen()->grabWindow(0).save(fileName);
}

void RandomBars(TReszveny &r, int bars)
{
    r.InstData.Name = QStringLiteral("OTP Bank Nyrt.");
    r.InstData.Code = QStringLiteral("OTP");
    std::mt19937 rng(7);
    std::normal_distribution<double> step(0.0, 1.0);
    double close = 100;
    for (int i = 0; i < bars; ++i) {
        const double open = close;
        // Two draws are taken per bar, one for the close and one for the volume, so an extra draw
        // would change all later bars. A step of +1 from 100 gives close 101, low 99.4 and high
        // 101.6.
        close += step(rng);
        r.DataList.AddData({.Date = 40546.0 + i,
                            .Low = std::min(open, close) - 0.6,
                            .High = std::max(open, close) + 0.6,
                            .Open = open,
                            .Close = close,
                            .Volume = 1000 + 500 * std::abs(step(rng))});
    }
    r.Count = r.SeriesCount = r.LoadedCount = bars;
}

} // namespace

int main(int argc, char **argv)
{
    // Declared first so that the folder is removed last, after the window and the application are
    // gone. The variables are set before either is created, so that neither starts with the user's
    // own folders.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Documents")).toUtf8());
    QApplication app(argc, argv);
    const QString out = app.arguments().value(1, QStringLiteral("."));
    const StartupEnvironment environment;
    RegisterIndicatorKinds();

    TGrafForm window(false);
    TQvChartContainer *container = window.View()->ChartContainer();
    RandomBars(container->MainChart()->Reszveny, 200);
    // The built-in set: the averages, the Bollinger band, then the volume and RSI sub-charts.
    for (int index : {0, 3, 7, 8})
        container->IndDataLists().at(index)->GetItem(container->Period())->SetActive(true);
    window.View()->RebuildIndicators();
    window.View()->GrafRajz();
    window.resize(1000, 700);
    window.move(40, 40);
    window.show();
    window.activateWindow();
    Wait(500);

    window.IndPropButtonDropDown();
    Wait(300);
    // The drop-down call returns no panel, so it is looked up by type among the top-level windows.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *panel = qobject_cast<TIndPropForm *>(w)) {
            panel->IndListBox->SetItemIndex(8);
            panel->IndListBoxClick();
        }
    }
    SaveScreen(out + QStringLiteral("/indprop_panel.png"));
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *panel = qobject_cast<TIndPropForm *>(w)) {
            panel->IndListBox->SetItemIndex(3);
            panel->IndListBoxClick();
            panel->ColorSet1->OpenDropDown();
        }
    }
    SaveScreen(out + QStringLiteral("/indprop_bollinger_colours.png"));
    return 0;
}
