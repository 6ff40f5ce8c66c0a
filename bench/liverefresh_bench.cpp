// One live refresh of a 1-minute chart of 10,000 bars: 20 new trades of the chart's instrument among the
// day's trade lines are merged into the newest bar and the next ones.
#include "charts/GrafFrissThread.h"
#include "charts/Reszveny.h"
#include "dataservice/IntradayTrades.h"
#include "platform/DayNumber.h"

#include <QDate>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

constexpr int Bars = 10'000;
constexpr int NewTrades = 20;
const QDate Day(2024, 3, 12);

class BenchChart : public GrafFrissChart
{
public:
    TReszveny instrument;
    int refreshPeriod() const override { return 1; }
    TReszveny &refreshInstrument() override { return instrument; }
    void UpdateSeries() override {}
};

// 1-minute bars ending at 10:00 of the day.
void loadBars(TReszveny &r)
{
    const double end = DayNumber::fromDate(Day) + 10.0 / 24;
    for (int i = 0; i < Bars; ++i)
        r.DataList.AddData(end - (Bars - 1 - i) / 1440.0, 100, 99, 101, 100.5, 1000);
    r.Count = r.LoadedCount = r.SeriesCount = Bars;
    r.XValueList.addRange(0, Bars);
    r.takeLastBar();
}

QString tradeLines(int first, int count)
{
    QString text;
    for (int i = first; i < first + count; ++i) {
        const int second = 10 * 3600 - 30 + i * 7;
        text += QStringLiteral("%1;2024.03.12 %2:%3:%4;7;%5,5;10\n")
                    .arg(i + 1)
                    .arg(second / 3600)
                    .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(second % 60, 2, 10, QLatin1Char('0'))
                    .arg(100 + i % 3);
    }
    return text;
}

void BM_LiveRefreshMerge(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        IntradayTrades feed;
        BenchChart chart;
        loadBars(chart.instrument);
        TGrafFrissThread worker(chart);
        worker.Instrument.Id = 7;
        const int day = int(DayNumber::fromDate(Day));
        worker.setDaySources([day] { return day; }, [day] { return day; });
        worker.SetEndDay(day);
        worker.setTradeSource([&feed](QStringList &lines, int from, quint32 *generation) {
            feed.KoteslistGet2(lines, from, generation);
        });
        feed.HandleReply(tradeLines(0, 500));
        worker.Refresh();
        feed.HandleReply(tradeLines(500, NewTrades));
        state.ResumeTiming();
        worker.Refresh();
        benchmark::DoNotOptimize(chart.instrument.Count);
    }
}
BENCHMARK(BM_LiveRefreshMerge)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
