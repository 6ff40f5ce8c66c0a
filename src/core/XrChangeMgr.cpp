#include "core/XrChangeMgr.h"

#include <algorithm>
#include <utility>

namespace {

TXrChangeMgr changeMgrInstance;

// Keeps the dispatch depth right even when a handler throws.
class DepthGuard
{
public:
    explicit DepthGuard(int &depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    int &m_depth;
};

} // namespace

TXrChangeMgr *ChangeMgr = &changeMgrInstance;

void ChangeMgrBeginUpdate()
{
    ChangeMgr->BeginUpdate();
}

void ChangeMgrEndUpdate()
{
    ChangeMgr->EndUpdate();
}

void TXrChangeMgr::Notify(int kind)
{
    if (m_updateCount > 0) {
        if (std::find(m_pending.begin(), m_pending.end(), kind) == m_pending.end())
            m_pending.push_back(kind);
        return;
    }
    DispatchChange(kind);
}

TXrChangeMgr *TXrChangeMgr::BeginUpdate()
{
    ++m_updateCount;
    return this;
}

void TXrChangeMgr::EndUpdate()
{
    if (--m_updateCount > 0)
        return;
    m_updateCount = 0;
    // Taken out first: a handler may open and close an update of its own while these are dispatched.
    const std::vector<int> kinds = std::exchange(m_pending, {});
    for (int kind : kinds)
        DispatchChange(kind);
}

void TXrChangeMgr::DispatchChange(int kind)
{
    {
        const DepthGuard guard(m_dispatchDepth);
        const size_t count = m_items.size();
        for (size_t i = 0; i < count; ++i) {
            const TXrChangeItem *item = m_items[i].get();
            if (item->Removed() || !item->HasHandler())
                continue;
            if (item->Kind() == kind || item->Kind() == ckAll)
                item->Call(kind);
        }
    }
    if (m_dispatchDepth == 0 && m_needsCompact)
        Compact();
}

void TXrChangeMgr::RemoveMatching(const TXrChangeItem &probe)
{
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        TXrChangeItem &item = **it;
        if (item.Owner() == probe.Owner() && item.SameCode(probe) &&
            (probe.Kind() == ckAll || item.Kind() == probe.Kind()))
            item.MarkRemoved();
    }
    // While a walk runs its indexes must stay valid: removed entries are freed when it ends.
    if (m_dispatchDepth > 0)
        m_needsCompact = true;
    else
        Compact();
}

void TXrChangeMgr::Compact()
{
    std::erase_if(m_items, [](const auto &item) { return item->Removed(); });
    m_needsCompact = false;
}
