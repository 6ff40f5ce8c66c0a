/*
 * Reads a heartbeat reply by line position under one lock, so Intervals never reads in the middle
 * of one. Each interval is stored as soon as its line is read, and the first unreadable line stops
 * the loop without undoing the earlier ones. The notice text belongs to a single reply, while its
 * type is kept between replies.
 */
#include "dataservice/HeartbeatState.h"

#include "platform/HunFormat.h"

#include <QMutexLocker>

namespace {

// Indexes count from 0, so reading starts at the third line and the first two are not looked at.
constexpr int IntraLine = 2;
constexpr int Best5Line = 3;
constexpr int ArfolyamLine = 4;
constexpr int MessageLine = 5;
constexpr int InformationType = 2;

bool readInterval(const QStringList &pieces, double &interval)
{
    double seconds = 0;
    if (pieces.size() < 2 || !HunFormat::tryStrToFloat(pieces.at(1).trimmed(), seconds))
        return false;
    interval = TFreshInt::Sanitized(seconds);
    return true;
}

} // namespace

std::optional<HeartbeatState::Notice> HeartbeatState::HandleReply(const QStringList &lines)
{
    const QMutexLocker locker(&m_lock);
    QString message;
    for (int i = IntraLine; i < lines.size(); ++i) {
        if (!ReadLine(i, lines.at(i), message))
            return std::nullopt;
    }
    if (m_messageType == -1)
        m_messageType = InformationType;
    return Notice{message, m_messageType};
}

bool HeartbeatState::ReadLine(int index, const QString &line, QString &message)
{
    const QStringList pieces = line.split(u':');
    switch (index) {
    case IntraLine:
        return readInterval(pieces, m_intervals.IntraInterval);
    case Best5Line:
        return readInterval(pieces, m_intervals.Best5Interval);
    case ArfolyamLine:
        return readInterval(pieces, m_intervals.ArfolyamInterval);
    case MessageLine:
        // A line without ":" leaves the notice empty and is no error; "x: A[n]B" gives A and B
        // with a carriage return between them.
        if (pieces.size() >= 2)
            message = pieces.at(1).trimmed().replace(QStringLiteral("[n]"), QStringLiteral("\r"));
        return true;
    default:
        // Each line from index 6 on comes here, so the last one read decides the type; one without
        // ":" sets information.
        if (pieces.size() < 2) {
            m_messageType = InformationType;
            return true;
        }
        int type = 0;
        if (!HunFormat::tryStrToInt(pieces.at(1).trimmed(), type))
            return false;
        m_messageType = type;
        return true;
    }
}

TFreshInt HeartbeatState::Intervals() const
{
    const QMutexLocker locker(&m_lock);
    return m_intervals;
}
