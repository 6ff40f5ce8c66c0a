// A refresh of a small intraday chart holding 20,000 trades of its instrument: 100 new trades read from the
// day's trade list and appended, then the chart repainted into an image of the window's 299 x 235 pixels.
#include "QtBenchmarkMain.h"
#include "chartengine/Chart.h"
#include "chartengine/LineSeries.h"
#include "dataservice/IntradayTrades.h"
#include "marketwindows/SmallGrafForm.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Instrument = 7;
constexpr int HeldTrades = 20'000;
constexpr int NewTrades = 100;
constexpr int DaySeconds = 8 * 3600;

// Trades of the instrument spread over 9:00 to 17:00, each followed by a trade of another instrument.
QString tradeLines(int first, int count)
{
    QString text;
    for (int i = first; i < first + count; ++i) {
        const int second = 9 * 3600 + int(qint64(i) * DaySeconds / (HeldTrades + NewTrades));
        const QString time = QStringLiteral("2024.03.12 %1:%2:%3")
                                 .arg(second / 3600)
                                 .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(second % 60, 2, 10, QLatin1Char('0'));
        text += QStringLiteral("%1;%2;%3;%4,5;%5\n")
                    .arg(2 * i + 1)
                    .arg(time)
                    .arg(Instrument)
                    .arg(2500 + i % 40)
                    .arg(10 + i % 90);
        text += QStringLiteral("%1;%2;8;100;1\n").arg(2 * i + 2).arg(time);
    }
    return text;
}

void BM_SmallGrafRefresh(benchmark::State &state)
{
    TInstData record;
    record.Id = Instrument;
    record.Name = QStringLiteral("BENCH");
    const QString held = tradeLines(0, HeldTrades);
    const QString fresh = tradeLines(HeldTrades, NewTrades);
    QImage image(299, 235, QImage::Format_RGB32);
    // Built and torn down while the clock stands: only the refresh is timed.
    std::unique_ptr<IntradayTrades> feed;
    std::unique_ptr<TSmallGrafForm> form;
    for (auto _ : state) {
        state.PauseTiming();
        form.reset();
        feed = std::make_unique<IntradayTrades>();
        feed->HandleReply(held);
        form = std::make_unique<TSmallGrafForm>(ftSmallGraf, record, nullptr, false);
        form->SetTradeSource([source = feed.get()](QStringList &lines, int from, quint32 *generation) {
            source->KoteslistGet2(lines, from, generation);
        });
        form->LastZaro.Value = 2400;
        form->BuildChart();
        {
            QPainter painter(&image);
            form->Chart1->draw(painter, image.rect());
        }
        feed->HandleReply(fresh);
        state.ResumeTiming();

        form->AppendTrades();
        QPainter painter(&image);
        form->Chart1->draw(painter, image.rect());
        painter.end();

        state.PauseTiming();
        if (form->IntraGraf->count() != HeldTrades + NewTrades)
            state.SkipWithError("trades missing");
        state.ResumeTiming();
    }
    form.reset();
}
BENCHMARK(BM_SmallGrafRefresh)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
