// The market windows shown on screen and fed as the program feeds them: the data module's own workers poll
// the stand-in data service with 300 generated shares besides its own instruments (about 264,000 trades over
// the day, the quote board and the order book derived from the trades so far); its clock stands still and is
// moved between the replies. Each figure is what the user waits for after new data came: from the hub's
// hand-over of the feed's reply to the end of the window's list painted whole on screen, header, rows and
// scroll bars (ms per update): a quote board of 311 rows refilled from the board 15 seconds later, an order
// book from the next Best5 reply of every share 2 seconds later, about 500 new trades into a trade list of
// about 200,000, and a new trade list's first fill from that day with the memory each row takes. The
// transfers themselves are not timed.
#include "QtBenchmarkMain.h"
#include "StandinService.h"
#include "core/InstrumentsById.h"
#include "core/ProgramState.h"
#include "core/XrChangeMgr.h"
#include "dataservice/HttpConn.h"
#include "marketwindows/AjanlatForm.h"
#include "marketwindows/BetTablaForm.h"
#include "marketwindows/KotesListForm.h"
#include "marketwindows/ReportList.h"
#include "marketwindows/TradeRows.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>

namespace {

// The exchange day and its clock: a quarter of the day's trades at 11:00, about 200,000 at 15:05, about 500
// in 55 seconds then.
const QStringList Market = {QStringLiteral("--speed"), QStringLiteral("0"),     QStringLiteral("--shares"),
                            QStringLiteral("300"),     QStringLiteral("--day"), QStringLiteral("2024-03-12")};
constexpr const char *QuarterDay = "11:00";
constexpr const char *LateDay = "15:05";
constexpr int BoardStepSeconds = 15;
constexpr int BookStepSeconds = 2;
constexpr int NewTradesSeconds = 55;
// The most traded share.
constexpr int LiquidShare = 1000;

// The stand-in, the program's data module logged in to it and polling it, and the instrument table from its
// ticker list.
struct Feed
{
    StandinService service{Market};
    THttpConn conn;
    TInstrumentList instruments;
    InstrumentsById table;
    bool ready = false;

    Feed()
    {
        ready = service.isRunning() && LogInAsDemo(conn, service);
        instruments = StandinTickerList(conn);
        table.AssignById(instruments);
        ProgramState::SetInstruments(&table);
    }
    ~Feed()
    {
        conn.StopWorkers();
        ProgramState::SetInstruments(nullptr);
        HttpConn = nullptr;
    }
    TInstrumentList shares() const
    {
        TInstrumentList list;
        for (const TInstData &record : instruments) {
            if (record.Kind == u"rv")
                list.Add(record);
        }
        return list;
    }
    int boardLines() const
    {
        QStringList lines;
        conn.ArfolyamGet(lines);
        return int(lines.size());
    }
    bool setClock(const char *time)
    {
        return ready && service.control(QStringLiteral("clock"), QByteArray("time=") + time);
    }
    bool advanceClock(int seconds)
    {
        return service.control(QStringLiteral("clock"), "advance=" + QByteArray::number(seconds));
    }
    // One cycle of the worker: request, reply stored, hand-over to the hub; false when it took too long.
    static bool poll(PollingWorker *worker, const std::function<void()> &start)
    {
        start();
        return waitFor([worker] { return worker->isSleeping(); });
    }
    bool pollIntra()
    {
        return poll(conn.IntraThread, [this] { conn.StartIntra(); });
    }
    bool pollBoard()
    {
        return poll(conn.ArfolyamThread, [this] { conn.StartArfolyam(); });
    }
    bool pollBook()
    {
        return poll(conn.Best5Thread, [this] { conn.StartBest5(); });
    }
    static bool waitFor(const std::function<bool()> &condition)
    {
        const QDeadlineTimer deadline(60'000);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return true;
    }
};

// Times each hand-over of one change kind: subscribed to the hub before the window, it starts the clock;
// following the window (subscribed after it), it paints the window's list whole, as the screen shows it, and
// stops the clock. With memory on it also takes the heap in use around the hand-over.
class HandOverClock : public QObject
{
public:
    explicit HandOverClock(int kind, bool memory = false) : m_kind(kind), m_memory(memory)
    {
        ChangeMgr->Subscribe(this, kind, this, &HandOverClock::Start);
    }
    ~HandOverClock() override
    {
        ChangeMgr->Unsubscribe(this, ckAll, &HandOverClock::Start);
        Unfollow();
    }
    void Follow(TReportList *list)
    {
        m_list = list;
        ChangeMgr->Subscribe(this, m_kind, this, &HandOverClock::Finish);
    }
    void Unfollow() { ChangeMgr->Unsubscribe(this, ckAll, &HandOverClock::Finish); }

    void Start(int)
    {
        if (m_memory)
            m_heapBefore = mallinfo2().uordblks;
        m_timer.start();
    }
    void Finish(int)
    {
        m_list->repaint();
        m_seconds = double(m_timer.nsecsElapsed()) / 1e9;
        if (m_memory)
            m_heapGrowth = double(mallinfo2().uordblks) - double(m_heapBefore);
    }
    double Seconds() const { return m_seconds; }
    double HeapGrowth() const { return m_heapGrowth; }

private:
    int m_kind;
    bool m_memory;
    TReportList *m_list = nullptr;
    QElapsedTimer m_timer;
    double m_seconds = 0;
    size_t m_heapBefore = 0;
    double m_heapGrowth = 0;
};

// The window shown at its design size and painted once.
bool showWindow(QWidget &window)
{
    window.show();
    const bool exposed =
        Feed::waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
    return exposed;
}

// A quote board of every instrument: its rows made again from the reply 15 seconds of trading later.
void BM_QuoteBoardFeedUpdate(benchmark::State &state)
{
    Feed feed;
    HandOverClock clock(ckArfolyam);
    TBetTablaForm window(ftBetTabla, feed.instruments, nullptr, false);
    clock.Follow(window.List());
    if (!feed.setClock(QuarterDay) || !showWindow(window) || !feed.pollIntra() || !feed.pollBoard() ||
        window.Rows()->rowCount() != feed.boardLines()) {
        state.SkipWithError("the board was not filled");
        return;
    }
    for (auto _ : state) {
        if (!feed.advanceClock(BoardStepSeconds) || !feed.pollBoard()) {
            state.SkipWithError("no quote-board reply");
            return;
        }
        state.SetIterationTime(clock.Seconds());
    }
    state.counters["rows"] = window.Rows()->rowCount();
}
BENCHMARK(BM_QuoteBoardFeedUpdate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

// The order book of the most traded share, found among the lines of every share in the reply 2 seconds later.
void BM_OrderBookFeedUpdate(benchmark::State &state)
{
    Feed feed;
    HandOverClock clock(ckBest5);
    TAjanlatForm window(ftAjanlat, feed.table.GetItem(LiquidShare), nullptr, false);
    clock.Follow(window.List());
    if (!feed.setClock(QuarterDay) || !showWindow(window) || !feed.pollIntra() || !feed.pollBook() ||
        window.Rows()->rowCount() != 5) {
        state.SkipWithError("the order book was not filled");
        return;
    }
    for (auto _ : state) {
        if (!feed.advanceClock(BookStepSeconds) || !feed.pollBook()) {
            state.SkipWithError("no Best5 reply");
            return;
        }
        state.SetIterationTime(clock.Seconds());
    }
    QStringList lines;
    feed.conn.Best5Get(lines);
    state.counters["best5_lines"] = double(lines.size());
}
BENCHMARK(BM_OrderBookFeedUpdate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

// The trade list of every share, newest first: about 500 new trades in at the top of a day of about 200,000.
void BM_TradeListFeedUpdate(benchmark::State &state)
{
    Feed feed;
    HandOverClock clock(ckIntra);
    TKotesListForm window(ftKotesList, feed.shares(), nullptr, false);
    clock.Follow(window.List());
    if (!feed.setClock(LateDay) || !showWindow(window) || !feed.pollIntra() || window.NeedFullFill) {
        state.SkipWithError("the trade list was not filled");
        return;
    }
    for (auto _ : state) {
        const int linesBefore = window.LinesRead;
        if (!feed.advanceClock(NewTradesSeconds) || !feed.pollIntra() || window.LinesRead <= linesBefore) {
            state.SkipWithError("the new trades did not arrive");
            return;
        }
        state.SetIterationTime(clock.Seconds());
    }
    state.counters["rows"] = window.Rows()->rowCount();
}
BENCHMARK(BM_TradeListFeedUpdate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

// A new window's first hand-over fills it with the day so far; bytes_per_row is the heap it took per row.
void BM_TradeListFirstFill(benchmark::State &state)
{
    Feed feed;
    HandOverClock clock(ckIntra, true);
    if (!feed.setClock(LateDay) || !feed.pollIntra()) {
        state.SkipWithError("the day's trades did not arrive");
        return;
    }
    double rows = 0;
    for (auto _ : state) {
        TKotesListForm window(ftKotesList, feed.shares(), nullptr, false);
        clock.Follow(window.List());
        if (!showWindow(window) || !feed.pollIntra() || window.NeedFullFill) {
            state.SkipWithError("the trade list was not filled");
            return;
        }
        clock.Unfollow();
        state.SetIterationTime(clock.Seconds());
        rows = window.Rows()->rowCount();
    }
    state.counters["rows"] = rows;
    state.counters["bytes_per_row"] = clock.HeapGrowth() / rows;
    state.counters["trade_record_bytes"] = double(TTradeRows::BytesPerTrade());
}
BENCHMARK(BM_TradeListFirstFill)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
