#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

// The lines of the last quote-board reply ("BÉT TÁBLA"), one instrument each, fields split at ";":
// field 0 the instrument id, 4 the change in per cent as received, 11 the previous close.
// Every member takes the lock.
class QuoteBoardLines
{
public:
    // Stores the lines of one reply; false when it says the session is gone, which empties the board.
    bool HandleReply(const QStringList &lines);

    // The list becomes a copy of the quote-board lines.
    void ArfolyamGet(QStringList &list) const;
    // The previous close of the instrument's first line; 0 when there is none, when the value cannot be read,
    // or when the not-logged-in line comes first.
    double Arfolyam_GetEvzaroValue(int instrumentId) const;
    // The change in per cent of the instrument's first line as received; empty when there is none.
    QString Arfolyam_GetValtozas(int instrumentId) const;

private:
    mutable QMutex m_lock;
    QStringList m_lines;
};
