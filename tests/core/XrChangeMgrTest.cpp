/*
 * Runs short scripts of subscribe, unsubscribe and notify calls and compares the order in which
 * handlers were reached. Each table row gets a new Hub, whose recorders append to one shared log;
 * a row may add its own markers, so the log also shows when a dispatch happened. Recorder actions
 * change subscriptions or notify again in the middle of a dispatch. The last test works on the
 * global ChangeMgr, so it must remove its subscription before its local recorder goes away.
 */
#include "core/XrChangeMgr.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A subscriber that writes "<name><kind>" into a shared log and can run an extra action when called.
class Recorder : public QObject
{
public:
    // The log is held by reference and must outlive the recorder.
    Recorder(const QString &name, QStringList &log) : m_name(name), m_log(log) {}

    void OnChange(int kind)
    {
        // Logged before the action runs, so whatever the action triggers appears after this entry.
        m_log << m_name + QString::number(kind);
        if (m_action)
            m_action(kind);
    }
    void OnOther(int kind) { m_log << m_name + QStringLiteral("other") + QString::number(kind); }

    std::function<void(int)> m_action;

private:
    QString m_name;
    QStringList &m_log;
};

struct Hub
{
    // Declared before the recorders because their initialisers bind a reference to it.
    QStringList log;
    TXrChangeMgr mgr;
    Recorder a{QStringLiteral("a"), log};
    Recorder b{QStringLiteral("b"), log};
    Recorder c{QStringLiteral("c"), log};

    // Owner and handler object are the same recorder here; rows that need them to differ call mgr
    // directly.
    void Sub(Recorder &r, int kind) { mgr.Subscribe(&r, kind, &r, &Recorder::OnChange); }
    void Unsub(Recorder &r, int kind) { mgr.Unsubscribe(&r, kind, &Recorder::OnChange); }
};

struct HubCase
{
    const char *name;
    std::function<void(Hub &)> run;
    QStringList expected;
};

// GoogleTest finds this by argument type and prints the row's name on a failure instead of the raw
// bytes of the struct.
void PrintTo(const HubCase &c, std::ostream *os)
{
    *os << c.name;
}

class ChangeHubTable : public testing::TestWithParam<HubCase>
{
};

TEST_P(ChangeHubTable, CallsInOrder)
{
    Hub hub;
    GetParam().run(hub);
    EXPECT_EQ(hub.log, GetParam().expected);
}

// Expected entries are recorder name plus kind number: ckIntra logs as 0, ckArfolyam as 1, ckBest5
// as 2.
const HubCase hubCases[] = {
    {"KindAndAllSubscribersInSubscriptionOrder",
     [](Hub &h) {
         h.Sub(h.a, ckIntra);
         h.Sub(h.b, ckArfolyam);
         h.Sub(h.c, ckAll);
         h.mgr.Notify(ckIntra);
         h.mgr.Notify(ckBest5);
     },
     {"a0", "c0", "c2"}},
    {"UpdateQueuesEachKindOnceInFirstOrder",
     [](Hub &h) {
         h.Sub(h.a, ckAll);
         // Kinds 1, 0, 1 are queued as 1, 0: the repeat neither adds an entry nor moves the first
         // one. "end" comes first in the log because nothing is sent before EndUpdate.
         h.mgr.BeginUpdate();
         h.mgr.Notify(ckArfolyam);
         h.mgr.Notify(ckIntra);
         h.mgr.Notify(ckArfolyam);
         h.log << "end";
         h.mgr.EndUpdate();
     },
     {"end", "a1", "a0"}},
    {"NestedUpdateDispatchesAtOutermostEnd",
     [](Hub &h) {
         h.Sub(h.a, ckBest5);
         // The depth is now two, so the first EndUpdate only lowers it to one and the kind stays
         // queued.
         h.mgr.BeginUpdate()->BeginUpdate();
         h.mgr.Notify(ckBest5);
         h.mgr.EndUpdate();
         h.log << "inner end";
         h.mgr.EndUpdate();
         h.mgr.EndUpdate(); // unbalanced: nothing left to dispatch
     },
     {"inner end", "a2"}},
    {"UnsubscribeAllKindsOfOwnerAndHandler",
     [](Hub &h) {
         h.Sub(h.a, ckIntra);
         h.Sub(h.a, ckArfolyam);
         h.mgr.Subscribe(&h.a, ckIntra, &h.a, &Recorder::OnOther);
         h.Sub(h.b, ckIntra);
         // ckAll matches both kinds of this owner and handler. The OnOther subscription has
         // another handler and stays, still ahead of b.
         h.Unsub(h.a, ckAll);
         h.mgr.Notify(ckIntra);
         h.mgr.Notify(ckArfolyam);
     },
     {"aother0", "b0"}},
    {"UnsubscribeOneKindLeavesTheOthers",
     [](Hub &h) {
         h.Sub(h.a, ckIntra);
         h.Sub(h.a, ckArfolyam);
         h.Unsub(h.a, ckIntra);
         h.mgr.Notify(ckIntra);
         h.mgr.Notify(ckArfolyam);
     },
     {"a1"}},
    {"UnsubscribeWithOtherOwnerRemovesNothing",
     [](Hub &h) {
         h.Sub(h.a, ckIntra);
         // Each of the two calls gets one part wrong, first the owner, then the handler, so
         // neither may remove a's subscription.
         h.Unsub(h.b, ckAll);
         h.mgr.Unsubscribe(&h.a, ckAll, &Recorder::OnOther);
         h.mgr.Notify(ckIntra);
     },
     {"a0"}},
    {"HandlerObjectIsNotCompared",
     [](Hub &h) {
         // Owner a, but the call would go to b. Unsubscribing by owner and method is enough to
         // remove it, so the log stays empty.
         h.mgr.Subscribe(&h.a, ckIntra, &h.b, &Recorder::OnChange);
         h.Unsub(h.a, ckIntra);
         h.mgr.Notify(ckIntra);
     },
     {}},
    {"SameSubscriptionTwiceIsCalledTwice",
     [](Hub &h) {
         h.Sub(h.a, ckIntra);
         h.Sub(h.a, ckIntra);
         h.mgr.Notify(ckIntra);
         // One call removes both duplicates; the two entries come from the first Notify.
         h.Unsub(h.a, ckIntra);
         h.mgr.Notify(ckIntra);
     },
     {"a0", "a0"}},
    {"MissingHandlerIsSkipped",
     [](Hub &h) {
         // The template argument is spelled out because nullptr names no class to deduce it from.
         h.mgr.Subscribe<Recorder>(&h.a, ckIntra, &h.a, nullptr);
         h.mgr.Subscribe<Recorder>(&h.a, ckIntra, nullptr, &Recorder::OnChange);
         h.Sub(h.b, ckIntra);
         h.mgr.Notify(ckIntra);
     },
     {"b0"}},
    {"HandlerUnsubscribingItselfLetsTheRestRunOnce",
     [](Hub &h) {
         h.Sub(h.a, ckIntra);
         h.Sub(h.b, ckIntra);
         h.Sub(h.c, ckIntra);
         // The list shrinks while it is being walked; c must neither be skipped nor called twice
         // in that walk.
         h.b.m_action = [&h](int) { h.Unsub(h.b, ckAll); };
         h.mgr.Notify(ckIntra);
         h.mgr.Notify(ckIntra);
     },
     {"a0", "b0", "c0", "a0", "c0"}},
    {"SubscriberRemovedBeforeItsTurnIsSkipped",
     [](Hub &h) {
         h.Sub(h.a, ckIntra);
         h.Sub(h.b, ckIntra);
         h.Sub(h.c, ckIntra);
         h.a.m_action = [&h](int) { h.Unsub(h.c, ckIntra); };
         h.mgr.Notify(ckIntra);
     },
     {"a0", "b0"}},
    {"SubscriberAddedDuringWalkWaitsForNextDispatch",
     [](Hub &h) {
         h.Sub(h.a, ckIntra);
         h.a.m_action = [&h](int) {
             // c joins during the first walk but is first called after "next", at the end of the
             // order.
             h.Sub(h.c, ckIntra);
             h.a.m_action = nullptr;
         };
         h.Sub(h.b, ckIntra);
         h.mgr.Notify(ckIntra);
         h.log << "next";
         h.mgr.Notify(ckIntra);
     },
     {"a0", "b0", "next", "a0", "b0", "c0"}},
    {"NotifyFromHandlerDuringEndUpdateDispatchesAtOnce",
     [](Hub &h) {
         h.Sub(h.a, ckArfolyam);
         h.Sub(h.b, ckIntra);
         // The queue is 1, 0. While 1 is handled, this Notify goes out at once as the first b0;
         // the queued 0 still follows as the second.
         h.a.m_action = [&h](int) { h.mgr.Notify(ckIntra); };
         h.mgr.BeginUpdate();
         h.mgr.Notify(ckArfolyam);
         h.mgr.Notify(ckIntra);
         h.mgr.EndUpdate();
     },
     {"a1", "b0", "b0"}},
    {"HandlerExtendsPendingDuringItsOwnDispatch",
     [](Hub &h) {
         h.Sub(h.a, ckArfolyam);
         h.Sub(h.b, ckAll);
         // The outer queue is 1, 0. During a's call for 1, the inner update collects 2, 1 and its
         // EndUpdate sends them first: b2, then a1 and b1. The outer walk for 1 then goes on to b,
         // the second b1, and the waiting 0 comes last as b0.
         h.a.m_action = [&h](int) {
             h.mgr.BeginUpdate();
             h.mgr.Notify(ckBest5);
             h.mgr.Notify(ckArfolyam);
             h.mgr.Notify(ckBest5);
             h.a.m_action = nullptr;
             h.mgr.EndUpdate();
         };
         h.mgr.BeginUpdate();
         h.mgr.Notify(ckArfolyam);
         h.mgr.Notify(ckIntra);
         h.mgr.EndUpdate();
     },
     {"a1", "b2", "a1", "b1", "b1", "b0"}},
};

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, ChangeHubTable, testing::ValuesIn(hubCases),
                         [](const testing::TestParamInfo<HubCase> &p) { return p.param.name; });

TEST(ChangeHub, GlobalUpdateRoutinesActOnChangeMgr)
{
    QStringList log;
    Recorder r(QStringLiteral("r"), log);
    ChangeMgr->Subscribe(&r, ckBest5, &r, &Recorder::OnChange);
    ChangeMgrBeginUpdate();
    ChangeMgr->Notify(ckBest5);
    EXPECT_TRUE(log.isEmpty());
    ChangeMgrEndUpdate();
    ChangeMgr->Unsubscribe(&r, ckAll, &Recorder::OnChange);
    // Sent after the unsubscribe, so a second "r2" would show that the recorder was still
    // subscribed.
    ChangeMgr->Notify(ckBest5);
    EXPECT_EQ(log, QStringList{QStringLiteral("r2")});
}

} // namespace
