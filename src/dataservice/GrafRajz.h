#pragma once

#include "dataservice/HistoryReply.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class GrafRajzView;
class HttpRequest;
class TReszveny;

// Downloads the price history of one chart: posts "getdata.php" through a request component of its own,
// reads the reply's three counts, appends today's trades when the requested range reaches today, turns the
// rows into the bars of the chart's instrument, regroups weeks and months, and calls the view back.
// Main thread only; the transfer's wait keeps the event loop running.
//
// The view's calling order: setChart, SetOnLoaded, LoadHttpAdatok and, only when that returns true,
// AddFresh. The bars are read into the loader's own instrument and handed to the chart's instrument whole
// once every row has been read, so a load that fails leaves the chart's bars and counts as they were.
// Between loads the loader holds no reply and no bars.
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

    // Posts WebRoot + path with the form body and reads the header. A failed transfer, a reply that is the
    // service's own line (an "ERR" line) and a reply that cannot be a whole history (see
    // HistoryReply::header) show their message and give false, the chart's bars untouched. Three zero
    // counts give false silently and leave the chart's instrument without bars: see NoBarsInRange.
    bool LoadHttpAdatok(const QString &path, const QByteArray &body);
    // The last LoadHttpAdatok gave false because the service has no bars for the range.
    bool NoBarsInRange() const { return m_noBarsInRange; }
    // Appends today's trades of the instrument in the chart's period, then processes the reply. A bad row
    // shows the message for a bad download and gives false, the chart's bars untouched; a trade of today that
    // cannot be read is told and left out.
    bool AddFresh();
    // Appends today's daily row built from the trade triples and counts it; shows its own errors.
    void NapiAdatSzam(const QStringList &triples);
    // Turns the reply rows into bars, regroups weeks and months, hands the bars to the chart's instrument
    // and calls the view back. A bad row raises ConvertError, the chart's bars untouched.
    void AdatFeldolgozas();

    // The text of the last failed transfer.
    const QString &errorText() const { return m_errorText; }
    HttpRequest *request() const { return m_http; }

private:
    bool PostRequest(const QString &path, const QByteArray &body, QByteArray &target);
    // Today's trades of the instrument from the trade source, as rows of the chart's period.
    void appendTodaysTrades();
    void appendFreshRows(const QStringList &triples, int period);
    void countAppended(qint32 rows);
    // The loaded bars, counts and newest bar become the target's.
    static void handOver(TReszveny &loaded, TReszveny &target);
    void takeWeeksOrMonthsCount(TReszveny &loading, int period);
    void ShowLoadError(const QString &text);
    void ShowServiceError(const QString &line);

    GrafRajzView *m_onLoaded = nullptr;
    std::function<void(QStringList &)> m_koteslistGet;
    HttpRequest *m_http;
    QString m_errorText;
    HistoryReply m_reply;
    // The instrument being loaded: its record copied from the chart's, its bars read from the reply.
    std::unique_ptr<TReszveny> m_loading;
    bool m_noBarsInRange = false;
    GrafRajzView *m_chart = nullptr;
    int m_endDay = 0;
};
