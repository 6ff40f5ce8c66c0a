// Painting of the tab rows: a window tab set of 50 tabs and a workbook strip of 50 sheets, each into a
// 1600-pixel-wide picture, one fade step of a tab, and a sheet page drawn again from its cache.
#include "QtBenchmarkMain.h"
#include "controls/QvCustomButtonSet.h"
#include "core/InstData.h"
#include "core/InstrumentList.h"
#include "documents/QvWorkBook.h"
#include "documents/QvWorkSheet.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int TabCount = 50;
constexpr int StripWidth = 1600;

class BenchTabSet : public TQvCustomButtonSet
{
public:
    BenchTabSet()
    {
        resize(StripWidth, 28);
        SetCreated();
        SetShowNonSelectedTabs(true);
        for (int i = 0; i < TabCount; ++i)
            AddTab()->SetCaption(QStringLiteral("OTP %1").arg(i + 1));
        SetActiveTabIndex(3);
    }
    int NewListForm(int, const TInstrumentList &, bool) override { return -1; }
    int NewInstForm(int, const TInstData &, bool) override { return -1; }
};

void BM_TabSetPaint50Tabs(benchmark::State &state)
{
    BenchTabSet set;
    QImage canvas(set.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        set.PaintTabs(canvas, set.rect());
        QPainter painter(&canvas);
        set.DrawButtonsFrame(painter);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_TabSetPaint50Tabs)->Unit(benchmark::kMillisecond);

// One 50 ms step: the position moves and the fading tab is painted again.
void BM_TabSetFadeTick(benchmark::State &state)
{
    BenchTabSet set;
    QImage canvas(set.size(), QImage::Format_ARGB32_Premultiplied);
    set.PaintTabs(canvas, set.rect());
    const QRect tab = set.GetTabRect(1);
    for (auto _ : state) {
        set.StartFade(1, TQvCustomButtonSet::gfFadeIn);
        set.GetItem(1)->GlowPos = 40;
        set.FadeTick(1);
        set.PaintTabs(canvas, tab);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_TabSetFadeTick)->Unit(benchmark::kMicrosecond);

void BM_WorkBookStrip50Sheets(benchmark::State &state)
{
    TQvWorkBook book;
    book.resize(StripWidth, 56);
    for (int i = 0; i < TabCount; ++i)
        book.AddPage(QString(), nullptr);
    book.SelectPage(2);
    QImage canvas(book.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        book.PaintTabRow(canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_WorkBookStrip50Sheets)->Unit(benchmark::kMillisecond);

// After the first paint of a size the page face comes from the sheet's cache.
void BM_SheetRepaintFromCache(benchmark::State &state)
{
    TQvWorkBook book;
    book.resize(StripWidth, 600);
    book.AddPage(QString(), nullptr);
    TQvWorkSheet *sheet = book.ActivePage();
    QImage target(sheet->size(), QImage::Format_ARGB32_Premultiplied);
    sheet->render(&target);
    for (auto _ : state) {
        sheet->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["cached"] = sheet->CacheValid() ? 1 : 0;
}
BENCHMARK(BM_SheetRepaintFromCache)->Unit(benchmark::kMicrosecond);

// A resize drops the cache: the first paint afterwards paints the face again.
void BM_SheetRepaintAfterResize(benchmark::State &state)
{
    TQvWorkBook book;
    book.resize(StripWidth, 600);
    book.AddPage(QString(), nullptr);
    TQvWorkSheet *sheet = book.ActivePage();
    QImage target(StripWidth, 600, QImage::Format_ARGB32_Premultiplied);
    int height = 600;
    for (auto _ : state) {
        height = height == 600 ? 599 : 600;
        book.resize(StripWidth, height);
        sheet->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_SheetRepaintAfterResize)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
