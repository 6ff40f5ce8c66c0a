/*
 * Keeps snapshots newest first and signals after each change whether any are left. Index checks
 * throw before anything is altered.
 */
#include "core/DrawToolHistList.h"

#include "core/ListIndexError.h"

XmlDocument &TDrawToolHistList::PushSnapshot()
{
    m_items.insert(m_items.begin(), std::make_unique<TCustomHistItem>());
    notify();
    // With ten held, the insert makes eleven and index 10 is deleted, so OnNotEmpty is emitted
    // twice for that push.
    if (Count() > MaxCount)
        Delete(Count() - 1);
    XmlDocument &document = m_items.front()->Document();
    document.createDocumentElement(QStringLiteral("root")).appendChild(QStringLiteral("History"));
    return document;
}

TCustomHistItem *TDrawToolHistList::GetItem(int index) const
{
    checkIndex(index);
    return m_items[size_t(index)].get();
}

void TDrawToolHistList::Delete(int index)
{
    checkIndex(index);
    m_items.erase(m_items.begin() + index);
    notify();
}

void TDrawToolHistList::Clear()
{
    m_items.clear();
    notify();
}

void TDrawToolHistList::notify()
{
    if (m_items.empty())
        Q_EMIT OnEmpty(this);
    else
        Q_EMIT OnNotEmpty(this);
}

void TDrawToolHistList::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw ListIndexError(index);
}
