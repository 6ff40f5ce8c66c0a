// Opening the colour picker until its panel is painted, and the font picker over every installed font.
#include "QtBenchmarkMain.h"
#include "controls/QvOfficeColorSelector.h"
#include "controls/QvOfficeFontSelector.h"

#include <QListWidget>

namespace {

// Times two drop-downs from the call that opens them to the end of a forced repaint, with the
// closing done while the timer is paused. Each picker is run first for one single pass and then
// repeatedly in the same process, so whatever is set up on first use falls into the cold figure.
// Between colour picker passes the pending events are run and then the deferred deletions, which
// processEvents alone leaves waiting when no event loop is running.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void openColorPicker(benchmark::State &state)
{
    QWidget host;
    auto *selector = new TQvOfficeColorSelector(&host);
    selector->setGeometry(10, 10, 115, 21);
    host.show();
    selector->SetSelectedColor(0x0000FF);
    for (auto _ : state) {
        selector->OpenDropDown();
        // repaint() paints before it returns, while update() would only queue the work and leave
        // it outside the timed part.
        selector->DropDownWindow()->repaint();
        state.PauseTiming();
        selector->HideDropDown();
        settle();
        state.ResumeTiming();
    }
}

// Rebuild from the font database, measure every row, draw the first rows.
void openFontPicker(benchmark::State &state)
{
    QWidget host;
    auto *picker = new TQvOfficeFontSelector(&host);
    picker->setGeometry(10, 10, 160, 21);
    host.show();
    picker->SetSelectedFontName(QStringLiteral("DejaVu Sans"));
    for (auto _ : state) {
        picker->ToggleDropDown();
        picker->DropDownWindow()->repaint();
        state.PauseTiming();
        // The list has to be closed again here, or the next ToggleDropDown would not be an
        // opening.
        picker->CloseUp();
        state.ResumeTiming();
    }
    state.counters["fonts"] = double(picker->Items().size());
}

} // namespace

// Benchmarks run in the order they are registered, so each cold run must stay above its warm one.
BENCHMARK(openFontPicker)->Name("FontPickerOpen/cold")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(openFontPicker)->Name("FontPickerOpen/warm")->Unit(benchmark::kMillisecond);
BENCHMARK(openColorPicker)->Name("ColorPickerOpen/cold")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(openColorPicker)->Name("ColorPickerOpen/warm")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
