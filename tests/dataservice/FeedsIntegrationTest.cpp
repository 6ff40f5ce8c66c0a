// The data module's feeds against the stand-in service: positions, error lines, rollover, notices, faults.
#include "StandinService.h"
#include "core/XrChangeMgr.h"
#include "dataservice/HttpConn.h"
#include "platform/FormBody.h"
#include "platform/PollingWorker.h"
#include "platform/TopmostWindow.h"
#include "support/DialogDriver.h"

#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

// Upper limit for one wait; a wait ends as soon as its condition holds.
constexpr int WaitMs = 15000;

// Counts the hand-overs of each kind and runs an optional probe inside them.
class HandOvers : public QObject
{
public:
    // ChangeMgr is global and outlives the test, so the destructor has to take this subscription
    // back, or a later dispatch would call a destroyed object.
    HandOvers() { ChangeMgr->Subscribe(this, ckAll, this, &HandOvers::OnChange); }
    ~HandOvers() override { ChangeMgr->Unsubscribe(this, ckAll, &HandOvers::OnChange); }

    void OnChange(int kind)
    {
        // Counted before the probe runs, so the count stands even if the probe throws. Such an
        // exception passes on to the caller of the handler, which the failed-feed test relies on.
        ++counts[kind];
        if (probe)
            probe(kind);
    }
    // A kind not seen yet counts as 0.
    int count(int kind) const { return counts.value(kind); }

    std::function<void(int)> probe;

private:
    QHash<int, int> counts;
};

struct Tape
{
    QStringList lines;
    // Length in QString characters, newlines included, for comparison with the position the
    // intraday worker sends.
    qint64 length = 0;
    // Sum of field 4 over the lines whose field 2 is "1", the figure GetOsszesForg() is checked
    // against.
    qint64 indexVolume = 0;
};

// Gives each test its own service process handle, a logged-in connection and a hand-over counter.
// The feeds run while the test waits in waitFor(), so results are read after a wait or from a
// probe inside a hand-over.
class Feeds : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.isRunning());
        conn = std::make_unique<THttpConn>();
        // Set before the login below, which is posted to a page name relative to this root.
        WebRoot = service.baseUrl();
        QStringList reply;
        const QByteArray login = FormBody()
                                     .addEncoded(QStringLiteral("user"), QStringLiteral("demo"))
                                     .addEncoded(QStringLiteral("password"), QStringLiteral("demo"))
                                     .add(QStringLiteral("verzio"), QStringLiteral("4.1.0.1"))
                                     .add(QStringLiteral("prog"), QStringLiteral("quorvel"))
                                     .addEncoded(QStringLiteral("partner"), QStringLiteral("0"))
                                     .toByteArray();
        ASSERT_TRUE(conn->PostForList(QStringLiteral("login.php"), login, reply));
        ASSERT_FALSE(reply.isEmpty());
        ASSERT_EQ(reply.first(), QStringLiteral("STATUS:logged"));
    }

    // The connection goes first, while the service and the hand-over counter it works with still
    // exist.
    void TearDown() override { conn.reset(); }

    bool control(const char *action, const char *body)
    {
        return service.control(QString::fromLatin1(action), QByteArray(body));
    }

    // The day's whole intraday text as the service holds it now.
    Tape tape()
    {
        // Logs in as a separate client, so fetching from position 0 does not move the worker's own
        // position. The request does go to the page that lastPositionSent() looks at, so a test
        // must wait for another worker hand-over before reading that position.
        StandinClient client(service);
        client.login();
        const StandinReply reply = client.post(QStringLiteral("intraday.php"), "prog=quorvel&position=0");
        Tape t;
        const QString text = QString::fromUtf8(reply.body);
        t.length = text.size();
        // A trailing newline makes no line here, though it counts in the length above.
        t.lines = text.split(u'\n', Qt::SkipEmptyParts);
        for (const QString &line : t.lines) {
            const QStringList fields = line.split(u';');
            // The size test comes first because it protects both at() calls.
            if (fields.size() > 4 && fields.at(2) == QStringLiteral("1"))
                t.indexVolume += fields.at(4).toLongLong();
        }
        return t;
    }

    qint64 lastPositionSent()
    {
        const QList<QByteArray> bodies = service.bodiesOf(QStringLiteral("intraday.php"));
        // -1 means that no intraday request was made, which cannot be confused with a request from
        // position 0.
        if (bodies.isEmpty())
            return -1;
        const QByteArray body = bodies.last();
        // Skips the 9 characters of "position=" and reads to the end of the body, so the position
        // has to be the last parameter.
        return body.mid(body.indexOf("position=") + 9).toLongLong();
    }

    QStringList trades() const
    {
        QStringList list;
        conn->KoteslistGet(list);
        return list;
    }

    // Qt events are processed during the wait; a plain sleep would hold up timers and replies.
    bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, WaitMs); }

    // Fast polling: the heartbeat sets half-second intervals before the feeds start.
    void fastIntervals()
    {
        ASSERT_TRUE(control("heartbeat", "intra=0,5&best5=0,5&bettable=0,5"));
        conn->StartEletjel();
        // A sleeping heartbeat has already handled its reply, so the new intervals are in place
        // before a feed starts.
        ASSERT_TRUE(waitFor([this] { return conn->EletjelThread->isSleeping(); }));
    }

    // Starts at 10:00 with speed 0; the tests move the market time themselves through the clock
    // control, which lets a fetched tape be compared with the worker's list.
    StandinService service{
        {QStringLiteral("--start"), QStringLiteral("10:00"), QStringLiteral("--speed"), QStringLiteral("0")}};
    std::unique_ptr<THttpConn> conn;
    HandOvers handOvers;
};

TEST_F(Feeds, IntradayPositionFollowsTheRepliesAndTheIndexTurnover)
{
    fastIntervals();
    // The login posted in SetUp does not set this flag; a feed reply does, as the check after the
    // first hand-over shows.
    EXPECT_FALSE(conn->IsLoggedIn());
    conn->StartIntra();
    ASSERT_TRUE(waitFor([this] { return handOvers.count(ckIntra) >= 1; }));
    EXPECT_TRUE(conn->IsLoggedIn());
    Tape day = tape();
    ASSERT_GT(day.lines.size(), 10);
    EXPECT_EQ(trades().size(), day.lines.size());

    // More trades: the first reply of them ends half-way through a line, the next in a line cut before its
    // first ";". Stopped meanwhile, so that both faults meet the worker's replies that carry trades.
    conn->StopIntra();
    ASSERT_TRUE(control("fault", "page=intraday.php&cut=7&count=1"));
    ASSERT_TRUE(control("fault", "page=intraday.php&malformed=4711&count=1"));
    ASSERT_TRUE(control("clock", "advance=120"));
    conn->StartIntra();
    // Growth of the list marks the arrival of the cut reply; the hand-over awaited next belongs to
    // the following, malformed one.
    ASSERT_TRUE(waitFor([&] { return trades().size() > day.lines.size(); }));
    const int cutReply = handOvers.count(ckIntra);
    ASSERT_TRUE(waitFor([&] { return handOvers.count(ckIntra) > cutReply; }));
    // With both faults used up, further trades must bring the list level with the service again.
    ASSERT_TRUE(control("clock", "advance=120"));
    // Fetched again because the clock has moved since the first tape.
    day = tape();
    ASSERT_TRUE(waitFor([&] { return trades().size() == day.lines.size(); }));
    const int replies = handOvers.count(ckIntra);
    // The tape request above also asked for intraday data, from position 0; one more hand-over
    // puts a worker request after it.
    ASSERT_TRUE(waitFor([&] { return handOvers.count(ckIntra) > replies; }));

    // Were the faulty replies counted wrongly, the worker would ask from a place other than the
    // end of the day's text.
    EXPECT_EQ(lastPositionSent(), day.length);
    const QStringList held = trades();
    ASSERT_EQ(held.size(), day.lines.size());
    for (int i = 0; i < held.size(); ++i) {
        const QStringList mine = held.at(i).split(u';');
        const QStringList theirs = day.lines.at(i).split(u';');
        // Equal field counts keep the at() calls in range. Field 1 is left out of the comparison;
        // field 0 and everything from field 2 on must match.
        ASSERT_EQ(mine.size(), theirs.size());
        EXPECT_EQ(mine.at(0), theirs.at(0));
        EXPECT_EQ(mine.mid(2), theirs.mid(2));
    }
    // Makes sure that the next check does not pass as 0 equal to 0.
    EXPECT_GT(day.indexVolume, 0);
    EXPECT_EQ(conn->GetOsszesForg(), day.indexVolume);
}

TEST_F(Feeds, NotLoggedInOnIntradayStopsAllFour)
{
    fastIntervals();
    conn->StartWorkers(true);
    // All three feeds must have delivered once, so the stop is seen on workers that were really
    // running.
    ASSERT_TRUE(waitFor([this] {
        return handOvers.count(ckIntra) >= 1 && handOvers.count(ckArfolyam) >= 1 &&
               handOvers.count(ckBest5) >= 1;
    }));
    ASSERT_TRUE(control("fault", "page=intraday.php&error=ERR02&count=1"));
    ASSERT_TRUE(waitFor([this] { return !conn->IntraThread->isRunning(); }));
    EXPECT_FALSE(conn->EletjelThread->isRunning());
    EXPECT_FALSE(conn->ArfolyamThread->isRunning());
    EXPECT_FALSE(conn->Best5Thread->isRunning());
    EXPECT_FALSE(conn->WorkersRunning());
    EXPECT_FALSE(conn->IsLoggedIn());
    // Stopping on the error keeps the trades already received.
    EXPECT_FALSE(trades().isEmpty());

    // A stopped worker never fires again. A request that the stop cut off may still reach the log first.
    QTest::qWait(200);
    ASSERT_TRUE(service.clearLog());
    const int intra = handOvers.count(ckIntra);
    // Three half-second intervals, long enough for a worker still alive to send a request.
    QTest::qWait(1500);
    EXPECT_TRUE(service.requestLog().isEmpty());
    EXPECT_EQ(handOvers.count(ckIntra), intra);
}

TEST_F(Feeds, NotLoggedInOnTheQuoteBoardKeepsIntradayGoing)
{
    fastIntervals();
    conn->StartArfolyam();
    ASSERT_TRUE(waitFor([this] { return handOvers.count(ckArfolyam) >= 1; }));
    QStringList board;
    conn->ArfolyamGet(board);
    ASSERT_FALSE(board.isEmpty());
    EXPECT_TRUE(conn->IsLoggedIn());

    // Filled with a marker, so an empty list proves both that the probe ran and that the board was
    // emptied.
    QStringList seen{QStringLiteral("not called")};
    bool loggedIn = true;
    // Read inside the hand-over because the next good reply, half a second later, fills the board
    // again.
    handOvers.probe = [&](int kind) {
        if (kind == ckArfolyam) {
            conn->ArfolyamGet(seen);
            loggedIn = conn->IsLoggedIn();
            // Makes the probe fire once, and its absence is what the wait below looks for.
            handOvers.probe = nullptr;
        }
    };
    ASSERT_TRUE(control("fault", "page=bettable.php&error=ERR02&count=1"));
    conn->StartArfolyam();
    ASSERT_TRUE(waitFor([&] { return !handOvers.probe; }));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_FALSE(loggedIn);

    conn->StartIntra();
    const int intra = handOvers.count(ckIntra);
    // Two more hand-overs show that the feed goes on after a reply, not merely that it started.
    ASSERT_TRUE(waitFor([&] { return handOvers.count(ckIntra) >= intra + 2; }));
    EXPECT_TRUE(conn->IntraThread->isRunning());
    EXPECT_TRUE(conn->ArfolyamThread->isRunning());
    // A later good reply has set the flag again.
    EXPECT_TRUE(conn->IsLoggedIn());
}

TEST_F(Feeds, NoOrderBookRightClearsBest5Allowed)
{
    fastIntervals();
    EXPECT_FALSE(conn->Best5Allowed());
    // Keeps the right as it stood at each hand-over: the refusal lasts for one reply, so a check
    // after the wait could find it already restored.
    std::vector<bool> allowed;
    handOvers.probe = [&](int kind) {
        if (kind == ckBest5)
            allowed.push_back(conn->Best5Allowed());
    };
    ASSERT_TRUE(control("fault", "page=best5.php&error=ERR08&count=1"));
    conn->StartBest5();
    ASSERT_TRUE(waitFor([&] { return allowed.size() >= 2; }));
    EXPECT_FALSE(allowed.at(0));
    EXPECT_TRUE(allowed.at(1));
    QStringList book;
    conn->Best5Get(book);
    EXPECT_FALSE(book.isEmpty());
}

TEST_F(Feeds, DayRolloverStartsTheTradeListAgain)
{
    fastIntervals();
    conn->StartIntra();
    ASSERT_TRUE(waitFor([this] { return handOvers.count(ckIntra) >= 1; }));
    ASSERT_FALSE(trades().isEmpty());
    // Only a change of this value matters, so it is compared for inequality later.
    const quint32 before = conn->TradeGeneration();

    ASSERT_TRUE(control("rollover", ""));
    // The new day starts without trades; the old list, the turnover and the generation must all
    // have changed by then.
    ASSERT_TRUE(waitFor([this] { return conn->NoIntraData(); }));
    EXPECT_TRUE(trades().isEmpty());
    EXPECT_NE(conn->TradeGeneration(), before);
    EXPECT_EQ(conn->GetOsszesForg(), 0);

    ASSERT_TRUE(control("clock", "advance=1800"));
    const Tape day = tape();
    ASSERT_GT(day.lines.size(), 0);
    ASSERT_TRUE(waitFor([&] { return trades().size() == day.lines.size(); }));
    EXPECT_FALSE(conn->NoIntraData());
    // The new list must begin with the new day's first trade, with nothing left over from the day
    // before.
    EXPECT_EQ(trades().first().section(u';', 0, 0), day.lines.first().section(u';', 0, 0));
    EXPECT_EQ(conn->GetOsszesForg(), day.indexVolume);
    const int replies = handOvers.count(ckIntra);
    ASSERT_TRUE(waitFor([&] { return handOvers.count(ckIntra) > replies; }));
    EXPECT_EQ(lastPositionSent(), day.length);
}

TEST_F(Feeds, HeartbeatIntervalsApplyToTheNextSleeps)
{
    // One value within the limits, one below and one above: 0,7 gives 700 ms, 0 is raised to 500
    // ms, and 99999999 seconds would be 99999999000 ms, so it is capped at the int maximum.
    ASSERT_TRUE(control("heartbeat", "intra=0,7&best5=0&bettable=99999999"));
    conn->StartEletjel();
    ASSERT_TRUE(waitFor([this] { return conn->EletjelThread->isSleeping(); }));
    // The heartbeat's own pause is not changed by the intervals it receives.
    EXPECT_EQ(conn->EletjelThread->sleepInterval(), 60000);
    conn->StartIntra();
    conn->StartBest5();
    conn->StartArfolyam();
    // The interval is read while each worker sleeps, after its first reply.
    ASSERT_TRUE(waitFor([this] {
        return conn->IntraThread->isSleeping() && conn->Best5Thread->isSleeping() &&
               conn->ArfolyamThread->isSleeping();
    }));
    EXPECT_EQ(conn->IntraThread->sleepInterval(), 700);
    EXPECT_EQ(conn->Best5Thread->sleepInterval(), 500);
    EXPECT_EQ(conn->ArfolyamThread->sleepInterval(), std::numeric_limits<int>::max());
}

TEST_F(Feeds, ServerNoticeIsShownOnce)
{
    DialogDriver driver;
    ASSERT_TRUE(control("heartbeat", "message=Karbantart%C3%A1s[n]ma este&type=2"));
    conn->StartEletjel();
    ASSERT_TRUE(waitFor([&] { return driver.messages.size() == 1; }));
    EXPECT_TRUE(driver.messages.first().contains(QStringLiteral("Karbantartás")))
        << driver.messages.first().toStdString();

    // The same notice again is not shown; after a heartbeat without it, it is shown again.
    conn->StartEletjel();
    ASSERT_TRUE(waitFor([this] { return conn->EletjelThread->isSleeping(); }));
    // Leaves time for a wrongly repeated box to appear before the count is checked.
    QTest::qWait(300);
    EXPECT_EQ(driver.messages.size(), 1);
    // An empty message makes the connection forget the notice, so the same text counts as new
    // afterwards.
    ASSERT_TRUE(control("heartbeat", "message=&type="));
    conn->StartEletjel();
    ASSERT_TRUE(waitFor([this] { return conn->EletjelThread->isSleeping(); }));
    ASSERT_TRUE(control("heartbeat", "message=Karbantart%C3%A1s[n]ma este&type=2"));
    conn->StartEletjel();
    ASSERT_TRUE(waitFor([&] { return driver.messages.size() == 2; }));
}

// A window failing on the quote board's new data stops its feed, which says so in a plain message box. Shown
// while a window of the program is kept on top, the box stays above it; otherwise it is an ordinary window.
TEST_F(Feeds, AFailedFeedsMessageStaysAboveAWindowKeptOnTop)
{
    // Thrown from inside the hand-over, as a failing window would do; the feed has to catch it,
    // stop and report.
    handOvers.probe = [](int kind) {
        if (kind == ckArfolyam)
            throw std::runtime_error("a window failed on the new data");
    };
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    // The ordinary case runs first and the kept-on-top case second; the second round also shows
    // that a feed stopped by a failure can be started again.
    for (const bool keptOnTop : {false, true}) {
        const auto onTop = keptOnTop ? std::make_unique<TopmostWindow>(&other) : nullptr;
        DialogDriver driver;
        bool topmost = false;
        // This answer adds the text to driver.messages itself, which ends the wait below. The
        // window flags are read before accept() closes the box.
        driver.answer<QMessageBox>([&](QMessageBox *box) {
            topmost = box->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
            driver.messages << box->text();
            box->accept();
        });
        conn->StartArfolyam();
        ASSERT_TRUE(waitFor([&] { return !driver.messages.isEmpty(); })) << keptOnTop;
        EXPECT_EQ(driver.messages, QStringList{QStringLiteral("arfolyam exception")}) << keptOnTop;
        EXPECT_FALSE(conn->ArfolyamThread->isRunning()) << keptOnTop;
        EXPECT_EQ(topmost, keptOnTop);
    }
}

TEST_F(Feeds, DroppedAndSlowRepliesLeaveThePreviousLines)
{
    fastIntervals();
    conn->StartArfolyam();
    ASSERT_TRUE(waitFor([this] { return handOvers.count(ckArfolyam) >= 1; }));
    QStringList before;
    conn->ArfolyamGet(before);
    ASSERT_FALSE(before.isEmpty());

    // A dropped connection: the hand-over still comes, with the old lines, and the worker goes on.
    ASSERT_TRUE(control("fault", "page=bettable.php&drop=1&count=1"));
    // Moves the quotes on, so that old and new lines can be told apart.
    ASSERT_TRUE(control("clock", "advance=600"));
    QStringList atHandOver{QStringLiteral("not called")};
    // Copies the board during the hand-over of the dropped reply, before a later good one replaces
    // the lines.
    handOvers.probe = [&](int kind) {
        if (kind == ckArfolyam) {
            conn->ArfolyamGet(atHandOver);
            handOvers.probe = nullptr;
        }
    };
    conn->StartArfolyam();
    ASSERT_TRUE(waitFor([&] { return !handOvers.probe; }));
    EXPECT_EQ(atHandOver, before);
    // A change from the old lines shows that the worker kept polling after the dropped connection.
    ASSERT_TRUE(waitFor([&] {
        QStringList now;
        conn->ArfolyamGet(now);
        return now != before;
    }));

    // A slow reply stopped half-way runs no handler and no hand-over, and the worker stays stopped.
    conn->StopArfolyam();
    QStringList current;
    conn->ArfolyamGet(current);
    ASSERT_TRUE(control("fault", "page=bettable.php&delay=1500&count=1"));
    ASSERT_TRUE(control("clock", "advance=600"));
    conn->StartArfolyam();
    const int handed = handOvers.count(ckArfolyam);
    // 300 ms falls within the reply's delay of 1500, so the stop comes while the request is still
    // open.
    QTest::qWait(300);
    QStringList during;
    conn->ArfolyamGet(during);
    EXPECT_EQ(during, current);
    conn->StopArfolyam();
    EXPECT_FALSE(conn->ArfolyamThread->isRunning());
    // Longer than the rest of the delay, so a reply still being handled would have raised the
    // count or changed the lines by now.
    QTest::qWait(2500);
    EXPECT_EQ(handOvers.count(ckArfolyam), handed);
    QStringList after;
    conn->ArfolyamGet(after);
    EXPECT_EQ(after, current);
}

} // namespace
