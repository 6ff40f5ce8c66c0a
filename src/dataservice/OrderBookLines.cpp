/*
 * Swaps in each order-book reply whole under the lock; an empty reply counts as allowed, and only
 * the refusal text as first line denies access.
 */
#include "dataservice/OrderBookLines.h"

#include "dataservice/FeedErrors.h"

#include <QMutexLocker>

void OrderBookLines::HandleReply(const QStringList &lines)
{
    const QMutexLocker locker(&m_lock);
    m_lines = lines;
    m_allowed = lines.isEmpty() || lines.first() != FeedErrors::NoOrderBookRight;
}

void OrderBookLines::Best5Get(QStringList &list) const
{
    const QMutexLocker locker(&m_lock);
    list = m_lines;
}

bool OrderBookLines::Best5Allowed() const
{
    const QMutexLocker locker(&m_lock);
    return m_allowed;
}
