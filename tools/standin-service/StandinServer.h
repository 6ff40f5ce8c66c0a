#pragma once

#include "Exchange.h"
#include "Faults.h"
#include "Options.h"
#include "PublicPages.h"
#include "RequestLog.h"
#include "ServicePages.h"
#include "Sessions.h"

#include <functional>
#include <httplib.h>
#include <mutex>

// The stand-in of the provider's HTTP service on loopback: the service pages under "/v4.0/", the version
// page, the news feed, the quote CSV, and the control pages under "/control/" that tests use to steer it.
class StandinServer
{
public:
    explicit StandinServer(const Options &options, int today);

    // The bound port, or -1.
    int bind(int port);
    bool run();

private:
    void route();
    void serve(const httplib::Request &request, httplib::Response &response, const std::string &page,
               const std::function<PageReply()> &produce);
    std::string control(const std::string &action, const std::string &body, int &status);
    std::string setClock(const FormBody &form, int &status);
    std::string setHeartbeat(const FormBody &form);
    std::string state();

    std::mutex m_mutex;
    Exchange m_exchange;
    Sessions m_sessions;
    ServicePages m_pages;
    PublicPages m_public;
    Faults m_faults;
    RequestLog m_log;
    httplib::Server m_server;
};
