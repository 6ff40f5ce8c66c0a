#pragma once

#include "dataservice/FreshInt.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <optional>

// What the heartbeat carries: the feeds' polling intervals and the server's notice with its dialog type.
// Lines 2, 3 and 4 are "name:seconds" for the intraday, order-book and quote-board intervals; line 5 is
// "name:notice", "[n]" marking a line break; a line 6 or later gives the notice's type after its ":".
// Every member takes the lock.
class HeartbeatState
{
public:
    struct Notice
    {
        QString message; // empty when the server has nothing to say
        int type = 2;    // a dialog type: 0 warning, 1 error, 2 information, 3 confirmation, 4 plain
    };

    // Stores one reply. A line that cannot be read ends the reply: what was read before it stays and
    // nothing is returned, so no notice is shown.
    std::optional<Notice> HandleReply(const QStringList &lines);

    TFreshInt Intervals() const;

private:
    bool ReadLine(int index, const QString &line, QString &message);

    mutable QMutex m_lock;
    TFreshInt m_intervals;
    int m_messageType = -1;
};
