#pragma once

#include "Exchange.h"
#include "Sessions.h"

#include <string>
#include <utility>
#include <vector>

struct PageReply
{
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::string setCookie;
    int headerLines = 0; // lines before the data rows, kept by a truncating fault
};

// What the heartbeat sends: the three polling intervals and an optional notice.
struct HeartbeatSettings
{
    std::string intraInterval = "1,5";
    std::string best5Interval = "2";
    std::string boardInterval = "15";
    std::string message;     // empty: no notice line
    std::string messageType; // empty: no type line
};

// The pages of the service under its "/v4.0/" root. Not thread-safe: the server serialises calls.
class ServicePages
{
public:
    ServicePages(Exchange &exchange, Sessions &sessions);

    PageReply handle(const std::string &page, const std::string &body, const std::string &cookieHeader);
    HeartbeatSettings &heartbeat() { return m_heartbeat; }
    // A fault put `length` bytes into an intraday reply where the client's position was `position`: the
    // client counts them, so its later positions are that much ahead of the tape.
    void countIntradayInsert(long long position, long long length);
    // A new trading day's positions start again from 0.
    void clearIntradayInserts() { m_intradayInserts.clear(); }

private:
    PageReply login(const std::string &body);
    PageReply tickerList() const;
    PageReply heartbeatReply() const;
    PageReply intraday(const std::string &body);
    PageReply orderBook(const Account &account);
    PageReply history(const std::string &body) const;
    PageReply periodCount(const std::string &body, bool weeks) const;

    Exchange &m_exchange;
    Sessions &m_sessions;
    HeartbeatSettings m_heartbeat;
    std::vector<std::pair<long long, long long>> m_intradayInserts; // client position, length; in order
};
