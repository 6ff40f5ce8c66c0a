// The instrument pager built from the login's ticker list of 5,000 instruments: the lines parsed, the page
// trees built, one pager panel per page with its tree, pictures and the first panel opened, laid out and
// painted once, as the main window shows it after the login (its groups still closed).
#include "QtBenchmarkMain.h"
#include "core/InstrumentPages.h"
#include "shell/InstrumentPage.h"
#include "shell/InstrumentPager.h"
#include "shell/InstrumentTreeDelegate.h"

#include <QPixmap>
#include <QStringList>
#include <QTreeView>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

namespace {

constexpr int Groups = 5;
constexpr int SubGroups = 10;
constexpr int PerSubGroup = 100; // 5 x 10 x 100 = 5,000 instruments

QStringList tickerLines()
{
    QStringList lines;
    int id = 1;
    for (int g = 0; g < Groups; ++g) {
        const int group = id++;
        lines << QStringLiteral("%1;0;0;;Csoport %2;;menu;00000000;0").arg(group).arg(g);
        for (int s = 0; s < SubGroups; ++s) {
            const int sub = id++;
            lines << QStringLiteral("%1;%2;0;;Alcsoport %3;;menu;00000000;0").arg(sub).arg(group).arg(s);
            for (int i = 0; i < PerSubGroup; ++i, ++id)
                lines << QStringLiteral("%1;%2;1;T%1;Részvény %1;HU%1;rv;11111111;HUF").arg(id).arg(sub);
        }
    }
    return lines;
}

void BM_PagerFromTickerList(benchmark::State &state)
{
    const QStringList lines = tickerLines();
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(1200, 800);
        auto *pager = new TInstrumentPager(window.get());
        pager->setGeometry(1200 - TInstrumentPager::DesignWidth, 0, TInstrumentPager::DesignWidth, 800);

        TInstrumentList records;
        for (const QString &line : lines) {
            if (const std::optional<TInstData> record = ParseInstData(line, u';'))
                records.Add(*record);
        }
        auto pages = std::make_unique<InstrumentPages>(InstrumentPages::Build(records));
        for (int i = 0; i < pages->Count(); ++i) {
            const InstrumentPages::Page &page = pages->GetPage(i);
            pager->AddPage(page.Caption, page.ComponentName);
            QTreeView *tree = pager->GetTree(i);
            tree->setModel(page.Tree.get());
            tree->setItemDelegate(new TInstrumentTreeDelegate(tree));
        }
        pager->RestorePanels();
        QPixmap shown = pager->grab();
        benchmark::DoNotOptimize(shown);
        // Tearing down the window and the trees is not part of the figure.
        state.PauseTiming();
        window.reset();
        pages.reset();
        state.ResumeTiming();
    }
    state.counters["instruments"] = Groups * SubGroups * PerSubGroup;
}
BENCHMARK(BM_PagerFromTickerList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
