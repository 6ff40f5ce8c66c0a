#pragma once

#include "platform/HttpRequest.h"

#include <QObject>
#include <QTimer>
#include <QUrl>
#include <functional>

// A polling worker as a main-thread state machine: request (asynchronous, on its own request component),
// completion, hand-over, sleep, and again. Stands in for a worker thread that loops until asked to stop.
//
// The completion runs only for a transfer that succeeded; the hand-over runs after every transfer, also a
// failed one. stop() returns at once: the running transfer is aborted and reports nothing, and the worker
// makes no further request and no hand-over until it is started again.
class PollingWorker : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QUrl url;
        QByteArray formBody;
    };

    PollingWorker(HttpRequest *http, QObject *parent = nullptr);

    void setRequest(std::function<Request()> request) { m_request = std::move(request); }
    void setCompletion(std::function<void(const HttpResult &)> completion)
    {
        m_completion = std::move(completion);
    }
    void setHandOver(std::function<void()> handOver) { m_handOver = std::move(handOver); }
    // Milliseconds to sleep after a cycle; read when the sleep begins.
    void setInterval(std::function<int()> interval) { m_interval = std::move(interval); }

    // Stops a running cycle, then starts the first one at once.
    void start();
    void stop();
    bool isRunning() const { return m_running; }
    // True while the worker sleeps between cycles; the length of its last sleep in milliseconds.
    bool isSleeping() const { return m_sleep.isActive(); }
    int sleepInterval() const { return m_sleep.interval(); }
    // The request of the running or last cycle.
    const Request &currentRequest() const { return m_current; }

Q_SIGNALS:
    // An error escaped the hand-over: the worker has stopped.
    void failed();

private:
    void runCycle();
    void transferDone(const HttpResult &result);
    void complete(const HttpResult &result);

    HttpRequest *m_http;
    QTimer m_sleep;
    std::function<Request()> m_request;
    Request m_current;
    std::function<void(const HttpResult &)> m_completion;
    std::function<void()> m_handOver;
    std::function<int()> m_interval;
    bool m_running = false;
    quint64 m_run = 0;
};
