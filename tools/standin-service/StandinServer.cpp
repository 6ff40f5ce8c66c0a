/*
 * Maps HTTP routes on the loopback address to the pages and adds logging, faults and remote
 * control. A page route hands serve a callback; serve logs the request, takes a matching fault and
 * then either answers from the fault or runs the callback and perhaps reshapes its reply. The
 * control routes bypass serve, so they are neither logged nor hit by faults. Handlers run on
 * several threads, and m_mutex guards the state they share. The order of use is construct, bind,
 * run.
 */
#include "StandinServer.h"

#include "FormBody.h"
#include "WireText.h"

#include <chrono>
#include <memory>
#include <thread>

namespace {

const char *const PlainText = "text/plain; charset=utf-8";
constexpr std::size_t WorkerThreads = 64;

std::string lastPathPart(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void dropConnection(httplib::Response &response)
{
    // Headers promise a body that never comes: the client sees the connection close mid-reply.
    response.set_content_provider(64, PlainText,
                                  [](std::size_t, std::size_t, httplib::DataSink &) { return false; });
}

// httplib compresses a text body the client accepts compressed, with brotli at its slowest setting: seconds
// for a day's trades, past the program's feed timeout on a busy machine, for nothing on loopback. A body
// given by length is sent as it is.
void sendUncompressed(httplib::Response &response, std::string body, const std::string &contentType)
{
    // An empty body has no bytes for a provider to deliver, so it is set directly.
    if (body.empty())
        return response.set_content(body, contentType);
    // The provider is called after the handler has returned, when the local body is gone. The
    // shared pointer captured by the lambda keeps the text alive until sending is over, and
    // copying the lambda does not copy the text.
    auto text = std::make_shared<const std::string>(std::move(body));
    response.set_content_provider(text->size(), contentType,
                                  [text](std::size_t offset, std::size_t length, httplib::DataSink &sink) {
                                      return sink.write(text->data() + offset, length);
                                  });
}

} // namespace

// The page objects keep references to the exchange and the sessions, so both must be constructed
// before them and outlive them. The day given in the options wins over today.
StandinServer::StandinServer(const Options &options, int today)
    : m_exchange(options.seed, options.day.value_or(today), options.startSeconds, options.speed),
      m_sessions(options.accounts), m_pages(m_exchange, m_sessions), m_public(m_exchange),
      m_log(options.logFile)
{
    for (const Fault &fault : options.faults)
        m_faults.add(fault);
    // An idle keep-alive connection holds a worker thread; the program keeps several open at once.
    m_server.new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
    route();
}

// Returns the port in use, or -1 on failure. Port 0 lets the system pick a free one, so the caller
// must take the port from the result.
int StandinServer::bind(int port)
{
    if (port == 0)
        return m_server.bind_to_any_port("127.0.0.1");
    return m_server.bind_to_port("127.0.0.1", port) ? port : -1;
}

// Blocks until the server stops and needs a successful bind first.
bool StandinServer::run()
{
    return m_server.listen_after_bind();
}

void StandinServer::route()
{
    m_server.Post(R"(/v4\.0/([^/]*))", [this](const httplib::Request &request, httplib::Response &response) {
        const std::string page = request.matches[1];
        const std::string cookie = request.get_header_value("Cookie");
        // Passed as a callback because serve decides whether it runs at all: a dropped connection,
        // a fault status or an error line leaves the exchange and the sessions untouched. The
        // captures by reference hold, since serve calls it before returning.
        serve(request, response, page, [&] { return m_pages.handle(page, request.body, cookie); });
    });
    m_server.Get("/program/verzio4.php",
                 [this](const httplib::Request &request, httplib::Response &response) {
                     serve(request, response, "verzio4.php", [&] { return m_public.version(); });
                 });
    m_server.Get("/rss/cikkek/all.xml", [this](const httplib::Request &request, httplib::Response &response) {
        const std::string host = request.get_header_value("Host");
        serve(request, response, "all.xml", [&] { return m_public.news(host); });
    });
    m_server.Get("/d/quotes.csv", [this](const httplib::Request &request, httplib::Response &response) {
        const std::string symbol = request.get_param_value("s");
        const std::string fields = request.get_param_value("f");
        serve(request, response, "quotes.csv", [&] { return m_public.quotes(symbol, fields); });
    });
    // Reading the log does not go through serve, so it adds no line to the log.
    m_server.Get("/control/log", [this](const httplib::Request &, httplib::Response &response) {
        const std::lock_guard lock(m_mutex);
        response.set_content(m_log.text(), PlainText);
    });
    m_server.Get("/control/state", [this](const httplib::Request &, httplib::Response &response) {
        const std::lock_guard lock(m_mutex);
        response.set_content(state(), PlainText);
    });
    m_server.Post(R"(/control/([a-z-]+))",
                  [this](const httplib::Request &request, httplib::Response &response) {
                      int status = 200;
                      std::string text;
                      {
                          // The lock covers only the action; the response is filled after it is
                          // released.
                          const std::lock_guard lock(m_mutex);
                          text = control(request.matches[1], request.body, status);
                      }
                      response.status = status;
                      response.set_content(text, PlainText);
                  });
}

void StandinServer::serve(const httplib::Request &request, httplib::Response &response,
                          const std::string &page, const std::function<PageReply()> &produce)
{
    std::optional<Fault> fault;
    {
        // Logging and taking the fault share one lock, so faults are handed out in the order in
        // which the requests appear in the log.
        const std::lock_guard lock(m_mutex);
        m_log.add(request.method, request.target, request.body);
        fault = m_faults.take(lastPathPart(page));
    }
    // The wait happens with the mutex released, so a delayed page does not hold up other requests.
    // A delay can be combined with the outcomes below; among those, a drop comes before a status
    // and a status before an error line.
    if (fault && fault->delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
    if (fault && fault->drop)
        return dropConnection(response);
    if (fault && fault->status > 0) {
        response.status = fault->status;
        response.set_content("HTTP " + std::to_string(fault->status) + '\n', PlainText);
        return;
    }
    if (fault && !fault->errorLine.empty()) {
        response.set_content(fault->errorLine + '\n', PlainText);
        return;
    }
    PageReply reply;
    {
        // Locked again only for producing the reply, because the pages and the exchange rely on
        // serialised calls.
        const std::lock_guard lock(m_mutex);
        reply = produce();
    }
    if (fault && fault->reshapes()) {
        std::size_t insertedAt = 0;
        // insertedAt receives the offset in the body of the inserted line, which is needed below
        // to place it in the client's count.
        reply.body = fault->reshape(reply.body, reply.headerLines, &insertedAt);
        // The client counts the inserted line in its intraday position: the tape must too, or the
        // client loses the bytes of the next trade.
        if (fault->malformed && page == "intraday.php") {
            // Read as ServicePages::intraday reads it, with 0 for a missing position, so both work
            // from the same starting point.
            const long long position =
                WireText::parseInteger(FormBody(request.body).value("position")).value_or(0);
            const std::lock_guard lock(m_mutex);
            // The extra byte is the line end. A request at position 500 with a 9-byte line put in
            // at offset 40 is recorded as 10 bytes at 540.
            m_pages.countIntradayInsert(position + static_cast<long long>(insertedAt),
                                        static_cast<long long>(fault->malformed->size() + 1));
        }
    }
    response.status = reply.status;
    if (!reply.setCookie.empty())
        response.set_header("Set-Cookie", reply.setCookie);
    sendUncompressed(response, std::move(reply.body), reply.contentType);
}

// Runs with m_mutex held by the caller. status arrives as 200 and is changed only for a refusal,
// whose reason is the returned text.
std::string StandinServer::control(const std::string &action, const std::string &body, int &status)
{
    const FormBody form(body);
    if (action == "fault") {
        Fault fault;
        std::string message;
        if (!Fault::parse(form, fault, message)) {
            status = 400;
            return message + '\n';
        }
        m_faults.add(fault);
    } else if (action == "clear-faults") {
        m_faults.clear();
    } else if (action == "clear-log") {
        m_log.clear();
    } else if (action == "rollover") {
        // Both steps happen under the same lock, so no intraday request can meet the new day with
        // the old day's inserts, which would shift its position wrongly.
        m_exchange.rollover();
        m_pages.clearIntradayInserts();
    } else if (action == "clock") {
        return setClock(form, status);
    } else if (action == "heartbeat") {
        return setHeartbeat(form);
    } else if (action == "version") {
        m_public.setNewestVersion(form.value("text"));
    } else if (action == "logout-all") {
        m_sessions.closeAll();
    } else {
        status = 404;
        return "unknown control\n";
    }
    return "OK\n";
}

// Applies the given fields in a fixed order: time, advance, speed. A time of 10:00 with an advance
// of 60 gives 10:01:00. An unreadable time returns before anything has changed, and the reply on
// success is the new state.
std::string StandinServer::setClock(const FormBody &form, int &status)
{
    SimClock &clock = m_exchange.clock();
    if (form.has("time")) {
        const auto seconds = WireText::parseClock(form.value("time"));
        if (!seconds) {
            status = 400;
            return "unreadable time\n";
        }
        clock.set(*seconds);
    }
    // The advance is in seconds of the simulated day; an unreadable value counts as 0.
    if (form.has("advance"))
        clock.advance(static_cast<double>(WireText::parseInteger(form.value("advance")).value_or(0)));
    if (form.has("speed"))
        clock.setSpeed(std::strtod(form.value("speed").c_str(), nullptr));
    return state();
}

std::string StandinServer::setHeartbeat(const FormBody &form)
{
    HeartbeatSettings &heartbeat = m_pages.heartbeat();
    const std::pair<const char *, std::string *> fields[] = {{"intra", &heartbeat.intraInterval},
                                                             {"best5", &heartbeat.best5Interval},
                                                             {"bettable", &heartbeat.boardInterval},
                                                             {"message", &heartbeat.message},
                                                             {"type", &heartbeat.messageType}};
    // Only the fields present in the form change. A field sent empty counts as present, which is
    // how a notice is removed again.
    for (const auto &[name, target] : fields) {
        if (form.has(name))
            *target = form.value(name);
    }
    return "OK\n";
}

// Called with m_mutex held, both for the state page and as the answer to a clock change.
std::string StandinServer::state()
{
    return "DAY:" + WireText::dateText(m_exchange.day()) +
           "\nTIME:" + WireText::timeText(m_exchange.clock().nowSeconds()) +
           "\nSEED:" + std::to_string(m_exchange.market().seed()) + '\n';
}
