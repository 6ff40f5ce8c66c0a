// The market windows' lists: 500 new trades into a trade list of 200,000 trades, then the visible rows
// repainted into an image; the full fill of 200,000 trades with the memory each row takes; and a quote board
// of 300 lines rebuilt and repainted at its design size.
#include "QtBenchmarkMain.h"
#include "core/ProgramState.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/KotesListForm.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/TradeRows.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

constexpr int Shares = 300;
constexpr int DayTrades = 200000;
constexpr int NewTrades = 500;

TInstrumentList shares()
{
    TInstrumentList list;
    for (int id = 1; id <= Shares; ++id) {
        TInstData data;
        data.Id = id;
        data.InstType = 1;
        data.Name = QStringLiteral("RÉSZVÉNY%1").arg(id);
        data.Kind = QStringLiteral("rv");
        list.Add(data);
    }
    return list;
}

QStringList tradeLines(int first, int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = first; i < first + count; ++i) {
        const double time = 40546.375 + (i % 30000) / 86400.0;
        lines << QStringLiteral("%1;%2;%3;%4,5;%5")
                     .arg(i)
                     .arg(QString::number(time, 'f', 10).replace(u'.', u','))
                     .arg(1 + i % Shares)
                     .arg(1000 + (i * 7) % 90)
                     .arg(1 + i % 400);
    }
    return lines;
}

QStringList boardLines()
{
    QStringList lines;
    for (int id = 1; id <= Shares; ++id) {
        QStringList fields;
        fields << QString::number(id) << QStringLiteral("10:05:00");
        for (int f = 2; f < 18; ++f)
            fields << QStringLiteral("%1,%2").arg(id * f).arg(f % 10);
        fields[4] = id % 3 == 0 ? QStringLiteral("-1,25") : QStringLiteral("0,75");
        fields[17] = QString::number(id % 7 == 0 ? 0 : 1);
        lines << fields.join(u';');
    }
    return lines;
}

struct Table
{
    Table()
    {
        table.AssignById(shares());
        ProgramState::SetInstruments(&table);
    }
    ~Table() { ProgramState::SetInstruments(nullptr); }
    InstrumentsById table;
};

void BM_TradeListNewTrades(benchmark::State &state)
{
    const Table instruments;
    TKotesListForm window(ftKotesList, shares(), nullptr, false);
    window.resize(300, 450);
    window.Rows()->AddLines(tradeLines(0, DayTrades), instruments.table);
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&image);
    int next = DayTrades;
    for (auto _ : state) {
        state.PauseTiming();
        const QStringList lines = tradeLines(next, NewTrades);
        next += NewTrades;
        state.ResumeTiming();
        window.Rows()->AddLines(lines, instruments.table);
        window.render(&image);
    }
    state.counters["rows"] = window.Rows()->rowCount();
}
BENCHMARK(BM_TradeListNewTrades)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_TradeListFullFill(benchmark::State &state)
{
    const Table instruments;
    const QStringList lines = tradeLines(0, DayTrades);
    double bytesPerRow = 0;
    for (auto _ : state) {
        TKotesListForm window(ftKotesList, shares(), nullptr, false);
        window.resize(300, 450);
        const size_t before = mallinfo2().uordblks;
        window.Rows()->AddLines(lines, instruments.table);
        QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
        window.render(&image);
        bytesPerRow = double(mallinfo2().uordblks - before) / DayTrades;
    }
    state.counters["bytes_per_row"] = bytesPerRow;
    state.counters["trade_record_bytes"] = double(TTradeRows::BytesPerTrade());
}
BENCHMARK(BM_TradeListFullFill)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QuoteBoardRebuild(benchmark::State &state)
{
    const Table instruments;
    const TInstrumentList chosen = shares();
    const QStringList lines = boardLines();
    TBetTablaForm window(ftBetTabla, chosen, nullptr, false);
    window.List()->ClearNotice();
    window.resize(912, 573);
    QImage image(QSize(912, 573), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window.Rows()->SetRows(TBetTablaForm::BoardRows(lines, chosen, instruments.table));
        window.render(&image);
    }
    state.counters["rows"] = window.Rows()->rowCount();
}
BENCHMARK(BM_QuoteBoardRebuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
