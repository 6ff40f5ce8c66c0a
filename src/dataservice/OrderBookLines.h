#pragma once

#include <QMutex>
#include <QStringList>

// The lines of the last order-book ("Best5") reply and whether the user may see the order book.
// Every member takes the lock.
class OrderBookLines
{
public:
    void HandleReply(const QStringList &lines);

    // The list becomes a copy of the order-book lines.
    void Best5Get(QStringList &list) const;
    // False before the first reply and after a reply saying the user has no right to the order book.
    bool Best5Allowed() const;

private:
    mutable QMutex m_lock;
    QStringList m_lines;
    bool m_allowed = false;
};
