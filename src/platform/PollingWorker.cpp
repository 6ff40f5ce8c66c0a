#include "platform/PollingWorker.h"

#include <QPointer>

PollingWorker::PollingWorker(HttpRequest *http, QObject *parent) : QObject(parent), m_http(http)
{
    m_sleep.setSingleShot(true);
    connect(&m_sleep, &QTimer::timeout, this, &PollingWorker::runCycle);
    connect(m_http, &HttpRequest::finished, this, &PollingWorker::transferDone);
}

void PollingWorker::start()
{
    stop();
    m_running = true;
    ++m_run;
    runCycle();
}

void PollingWorker::stop()
{
    m_running = false;
    m_sleep.stop();
    m_http->abort();
}

void PollingWorker::runCycle()
{
    if (!m_running)
        return;
    m_current = m_request();
    m_http->start(m_current.url, m_current.formBody);
}

void PollingWorker::transferDone(const HttpResult &result)
{
    if (!m_running)
        return;
    // The completion and the hand-over may stop or restart this worker, or destroy it.
    const QPointer<PollingWorker> self(this);
    const quint64 run = m_run;
    if (result.ok())
        complete(result);
    if (!self || !m_running || run != m_run)
        return;
    try {
        if (m_handOver)
            m_handOver();
    } catch (...) {
        if (self && run == m_run) {
            stop();
            Q_EMIT failed();
        }
        return;
    }
    if (self && m_running && run == m_run)
        m_sleep.start(m_interval ? m_interval() : 0);
}

// An error inside the completion ends the handling of that reply only: the cycle goes on.
void PollingWorker::complete(const HttpResult &result)
{
    try {
        if (m_completion)
            m_completion(result);
    } catch (...) {
    }
}
