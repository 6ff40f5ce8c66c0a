#pragma once

#include "dataservice/HistoryReply.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class GrafRajzView;
class HttpRequest;

// Downloads the price history of one chart: posts "getdata.php" through a request component of its own,
// reads the reply's three counts, appends today's trades when the requested range reaches today, turns the
// rows into the bars of the chart's instrument, regroups weeks and months, and calls the view back.
// Main thread only; the transfer's wait keeps the event loop running.
//
// The view's calling order: setChart, SetOnLoaded, TradePos := 0, LoadHttpAdatok and, only when that
// returns true, AddFresh. Between loads the loader holds no reply.
class TGrafRajz : public QObject
{
    Q_OBJECT
public:
    explicit TGrafRajz(QObject *owner = nullptr);
    ~TGrafRajz() override;

    // The chart whose period and instrument the next load reads and fills, and the requested range's
    // last day (a whole day number).
    void setChart(GrafRajzView *chart, int endDay);
    // The view called back once a load has bars; none: no call back.
    void SetOnLoaded(GrafRajzView *view);
    // The locked copy of the day's whole trade list that AddFresh reads; the data module's KoteslistGet
    // unless replaced.
    void setTradeSource(std::function<void(QStringList &)> koteslistGet);

    // Posts WebRoot + path with the form body and reads the header. A failed transfer and a reply that is
    // the service's own line (an "ERR" line) show their text and give false; a reply of 3 lines or fewer
    // otherwise, a count that is no integer or out of range, or three zero counts give false silently.
    bool LoadHttpAdatok(const QString &path, const QByteArray &body);
    // Appends today's trades of the instrument in the chart's period, then processes the reply. Errors of
    // a bad row are raised to the caller.
    void AddFresh();
    // Appends today's daily row built from the trade triples and counts it; shows its own errors.
    void NapiAdatSzam(const QStringList &triples);
    // Turns the reply rows into bars, regroups weeks and months and calls the view back.
    void AdatFeldolgozas();

    // The text of the last failed transfer.
    const QString &errorText() const { return m_errorText; }
    HttpRequest *request() const { return m_http; }

private:
    bool PostRequest(const QString &path, const QByteArray &body, QByteArray &target);
    void appendFreshRows(const QStringList &triples, int period);
    void countAppended(qint32 rows);
    void readRows(int period);
    void takeWeeksOrMonthsCount(int period);
    void ShowLoadError(const QString &text);
    void ShowServiceError(const QString &line);

    GrafRajzView *m_onLoaded = nullptr;
    std::function<void(QStringList &)> m_koteslistGet;
    HttpRequest *m_http;
    QString m_errorText;
    HistoryReply m_reply;
    GrafRajzView *m_chart = nullptr;
    int m_endDay = 0;
};
