#pragma once

#include <QByteArrayView>
#include <QMutex>
#include <QString>
#include <QStringList>

// The day's trades of every instrument, accumulated from the intraday feed's replies, with the number of
// characters of the day's data consumed so far and the turnover of the index (instrument id 1).
//
// A stored trade line keeps the received fields joined by ";", with field 1 (the time of the trade) as a
// day number in text: fields 0 not read, 1 date-time, 2 instrument id, 3 price, 4 volume, more may follow.
//
// The list only grows during a day. When it is emptied (a new trading day) its generation changes, so a
// reader that remembers an index into it knows to start again from 0. Every member takes the lock.
class IntradayTrades
{
public:
    enum class Reply
    {
        Trades,      // new lines stored (maybe none)
        NotLoggedIn, // the session is gone
        NoTradesYet, // nothing traded today: the list is emptied
    };

    // Stores one reply (the text after the position sent), read from its UTF-8 bytes. Each line ends with a
    // line break; a line without one, or without ";", is incomplete and is requested again next time. An
    // empty line or a line that cannot be read ends the reply; a line that cannot be read is consumed
    // without a trace.
    Reply HandleReply(QByteArrayView utf8);
    Reply HandleReply(QStringView text);

    // Characters of the day's decoded text consumed so far: sent with the next request.
    qint64 Position() const;

    // The list becomes a copy of the whole trade list.
    void KoteslistGet(QStringList &list) const;
    // With an empty trade list the list is left as it is. Otherwise, from a positive index, it receives the
    // lines from that index on (none at or past the end), else a copy of the whole trade list.
    // The generation of the lines copied goes to *generation when given.
    void KoteslistGet2(QStringList &list, int fromIndex, quint32 *generation = nullptr) const;
    // Volume "@" price of the newest trade of the instrument; empty when there is none.
    QString GetUtolsoKotes(int instrumentId) const;
    // Sum of the volumes of instrument id 1's trades.
    qint64 GetOsszesForg() const;
    // The last reply said nothing has traded today.
    bool NoIntraData() const;
    quint32 Generation() const;

    // False before the first reply of the intraday or the quote-board feed and after a not-logged-in reply.
    bool LoggedIn() const;
    void SetLoggedIn(bool loggedIn);

private:
    void StartNewDay();
    bool StoreLine(QByteArrayView line);
    bool ReadTime(QByteArrayView timeField);

    mutable QMutex m_lock;
    QStringList m_trades;
    qint64 m_position = 0;
    qint64 m_turnover = 0;
    quint32 m_generation = 0;
    bool m_noIntraData = false;
    bool m_loggedIn = false;
    QByteArray m_lastTimeField; // the time field of the last line read, and its text as stored
    QString m_lastTimeText;
};
