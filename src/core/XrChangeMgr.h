#pragma once

#include <QObject>
#include <memory>
#include <vector>

// Kinds of market-data change announced on the hub.
enum TChangeKind : int
{
    ckAll = -1, // only for subscribing and unsubscribing: every kind
    ckIntra = 0,
    ckArfolyam = 1,
    ckBest5 = 2,
};

// One subscription: a kind (or ckAll), a handler taking the kind, and the owner that subscribed it.
class TXrChangeItem
{
public:
    TXrChangeItem(QObject *owner, int kind) : m_owner(owner), m_kind(kind) {}
    virtual ~TXrChangeItem() = default;
    TXrChangeItem(const TXrChangeItem &) = delete;
    TXrChangeItem &operator=(const TXrChangeItem &) = delete;

    QObject *Owner() const { return m_owner; }
    int Kind() const { return m_kind; }
    bool Removed() const { return m_removed; }
    void MarkRemoved() { m_removed = true; }

    virtual bool HasHandler() const = 0;
    virtual void Call(int kind) const = 0;
    // True when both handlers run the same code; the objects they are bound to are not compared.
    virtual bool SameCode(const TXrChangeItem &other) const = 0;

private:
    QObject *m_owner;
    int m_kind;
    bool m_removed = false;
};

template <class T> class TXrMethodChangeItem final : public TXrChangeItem
{
public:
    using Method = void (T::*)(int);
    TXrMethodChangeItem(QObject *owner, int kind, T *object, Method method)
        : TXrChangeItem(owner, kind), m_object(object), m_method(method)
    {}

    bool HasHandler() const override { return m_object && m_method; }
    void Call(int kind) const override { (m_object->*m_method)(kind); }
    bool SameCode(const TXrChangeItem &other) const override
    {
        const auto *same = dynamic_cast<const TXrMethodChangeItem *>(&other);
        return same && same->m_method == m_method;
    }

private:
    T *m_object;
    Method m_method;
};

// The publish-and-subscribe point for new market data. Main thread only.
// Handlers run in subscription order. A dispatch walks the subscriptions present when it starts:
// one removed before its turn is skipped, one added during the walk waits for the next dispatch.
// Between BeginUpdate and the outermost EndUpdate notifications are queued, each kind once.
class TXrChangeMgr
{
public:
    TXrChangeMgr() = default;
    TXrChangeMgr(const TXrChangeMgr &) = delete;
    TXrChangeMgr &operator=(const TXrChangeMgr &) = delete;

    // The same owner and handler may subscribe more than once; every entry is called.
    template <class T> void Subscribe(QObject *owner, int kind, T *object, void (T::*handler)(int))
    {
        m_items.push_back(std::make_unique<TXrMethodChangeItem<T>>(owner, kind, object, handler));
    }

    // Removes every subscription of this owner whose handler runs the same code and whose kind is the
    // given kind, or any kind when it is ckAll.
    template <class T> void Unsubscribe(QObject *owner, int kind, void (T::*handler)(int))
    {
        const TXrMethodChangeItem<T> probe(owner, kind, nullptr, handler);
        RemoveMatching(probe);
    }

    void Notify(int kind);
    TXrChangeMgr *BeginUpdate();
    void EndUpdate();

private:
    void DispatchChange(int kind);
    void RemoveMatching(const TXrChangeItem &probe);
    void Compact();

    std::vector<std::unique_ptr<TXrChangeItem>> m_items;
    std::vector<int> m_pending;
    int m_updateCount = 0;
    int m_dispatchDepth = 0;
    bool m_needsCompact = false;
};

extern TXrChangeMgr *ChangeMgr;

void ChangeMgrBeginUpdate();
void ChangeMgrEndUpdate();
