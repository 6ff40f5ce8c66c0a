#include "dataservice/GrafRajz.h"

#include "core/BarAggregation.h"
#include "core/DialogForm.h"
#include "core/Reszveny.h"
#include "core/XrLogger.h"
#include "dataservice/FeedErrors.h"
#include "dataservice/GrafRajzView.h"
#include "dataservice/HttpConn.h"
#include "platform/DayNumber.h"
#include "platform/HttpRequest.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>

namespace {

constexpr int TimeoutMs = 10000;

} // namespace

TGrafRajz::TGrafRajz(QObject *owner)
    : QObject(owner), m_koteslistGet([](QStringList &lines) {
          if (HttpConn)
              HttpConn->KoteslistGet(lines);
      }),
      m_http(new HttpRequest(this))
{
    m_http->setTimeout(TimeoutMs);
    if (HttpConn)
        HttpConn->AttachProxyHandler(m_http);
}

TGrafRajz::~TGrafRajz() = default;

void TGrafRajz::setChart(GrafRajzView *chart, int endDay)
{
    m_chart = chart;
    m_endDay = endDay;
}

void TGrafRajz::SetOnLoaded(GrafRajzView *view)
{
    m_onLoaded = view;
}

void TGrafRajz::setTradeSource(std::function<void(QStringList &)> koteslistGet)
{
    m_koteslistGet = std::move(koteslistGet);
}

void TGrafRajz::ShowLoadError(const QString &text)
{
    ShowDialog(text, dtError, mbOK);
}

// The service answered with its own line instead of a history: the user reads why the chart stays empty.
// A lost session ends the feeds as their own "ERR02" does.
void TGrafRajz::ShowServiceError(const QString &line)
{
    if (line == FeedErrors::NotLoggedIn && HttpConn)
        HttpConn->SessionEnded();
    ShowLoadError(line);
}

bool TGrafRajz::PostRequest(const QString &path, const QByteArray &body, QByteArray &target)
{
    m_http->abort();
    const std::optional<HttpResult> result =
        RunGuardedRequest(*m_http, QUrl(WebRoot + path), body, this, m_errorText);
    if (!result)
        return false;
    target = result->utf8();
    return true;
}

bool TGrafRajz::LoadHttpAdatok(const QString &path, const QByteArray &body)
{
    XrLogScope log("TGrafRajz.LoadHttpAdatok");
    QPointer<TGrafRajz> alive(this);
    m_reply.clear();
    QByteArray text;
    if (!PostRequest(path, body, text)) {
        if (alive)
            ShowLoadError(m_errorText);
        return false;
    }
    m_reply.load(text);
    const std::optional<HistoryReply::Header> header = m_reply.header();
    if (!header) {
        const QString serviceError = m_reply.serviceError();
        m_reply.clear();
        if (!serviceError.isEmpty())
            ShowServiceError(serviceError);
        return false;
    }
    TReszveny &instrument = m_chart->loaderInstrument();
    instrument.Count = header->count;
    instrument.LoadedCount = header->loadedCount;
    instrument.SeriesCount = header->seriesCount;
    return true;
}

void TGrafRajz::AddFresh()
{
    XrLogScope log("TGrafRajz.AddFresh");
    if (m_reply.isEmpty())
        return;
    try {
        TReszveny &instrument = m_chart->loaderInstrument();
        QStringList tradeLines;
        if (m_koteslistGet)
            m_koteslistGet(tradeLines);
        QStringList triples;
        // The stored dates of the range stay as they are; a range that reaches today takes today's trades.
        if (!tradeLines.isEmpty() && m_endDay >= DayNumber::dayOf(DayNumber::today()))
            CollectTrades(tradeLines, instrument.InstData.Id, triples);
        instrument.TradePos = qint32(tradeLines.size());
        appendFreshRows(triples, m_chart->loaderPeriod());
    } catch (...) {
        m_reply.clear();
        throw;
    }
    QPointer<TGrafRajz> alive(this);
    AdatFeldolgozas();
    if (!alive)
        return;
    m_chart->repaintMainChart();
    QCoreApplication::processEvents();
}

void TGrafRajz::appendFreshRows(const QStringList &triples, int period)
{
    if (period >= 7) {
        if (!triples.isEmpty())
            NapiAdatSzam(triples);
        return;
    }
    if (period == 0) {
        qint32 rows = 0;
        for (qsizetype k = 0; k + 2 < triples.size(); k += 3, ++rows)
            m_reply.append(triples[k] + u';' + triples[k + 1] + u';' + triples[k + 2] + u';');
        countAppended(rows);
        return;
    }
    const TradeList trades = ParseTrades(triples);
    const std::vector<TReszvenyData> bars =
        period == 6 ? AggregateHourly(trades) : AggregateMinutes(trades, period);
    for (const TReszvenyData &bar : bars)
        m_reply.append(BarRowText(bar));
    countAppended(qint32(bars.size()));
}

void TGrafRajz::countAppended(qint32 rows)
{
    TReszveny &instrument = m_chart->loaderInstrument();
    instrument.Count += rows;
    instrument.LoadedCount += rows;
    instrument.SeriesCount += rows;
}

void TGrafRajz::NapiAdatSzam(const QStringList &triples)
{
    QString row;
    try {
        row = DailyRowText(triples);
    } catch (const std::exception &e) {
        ShowLoadError(QStringLiteral("TGrafRajz.NapiAdatSzam: ") + QString::fromUtf8(e.what()));
        return;
    }
    if (row.isEmpty())
        return;
    m_reply.append(row);
    countAppended(1);
}

void TGrafRajz::AdatFeldolgozas()
{
    XrLogScope log("TGrafRajz.AdatFeldolgozas");
    TReszveny &instrument = m_chart->loaderInstrument();
    instrument.DataList.clear();
    instrument.XValueList.clear();
    const int period = m_chart->loaderPeriod();
    if (m_reply.rowCount() == 0 || instrument.Count == 0) {
        instrument.LoadedCount = 0;
        instrument.SeriesCount = 0;
        m_reply.clear();
        return;
    }
    QPointer<TGrafRajz> alive(this);
    try {
        readRows(period);
        if (period >= 8) {
            takeWeeksOrMonthsCount(period);
            if (!alive)
                return;
            AggregateWeeksMonths(instrument, period);
        }
    } catch (...) {
        m_reply.clear();
        throw;
    }
    m_reply.clear();
    if (instrument.Loaded && m_chart->isMainChartZoomed())
        m_chart->undoMainChartZoom();
    instrument.Loaded = true;
    if (instrument.LoadedCount != 0 && m_onLoaded)
        m_onLoaded->OnGrafRajz();
}

// The bars of the rows; LoadedCount and SeriesCount follow the rows actually read, also when a bad row
// ends the reading, so the bars and their x positions always match.
void TGrafRajz::readRows(int period)
{
    TReszveny &instrument = m_chart->loaderInstrument();
    try {
        m_reply.readBars(period, instrument.DataList);
    } catch (...) {
        instrument.SettleToBars();
        throw;
    }
    instrument.SettleToBars();
}

void TGrafRajz::takeWeeksOrMonthsCount(int period)
{
    if (!HttpConn)
        return;
    TReszveny &instrument = m_chart->loaderInstrument();
    const QString page = period == 8 ? QStringLiteral("weeks.php") : QStringLiteral("months.php");
    const QByteArray body = "id=" + QByteArray::number(instrument.InstData.Id) + "&prog=quorvel";
    QPointer<TGrafRajz> alive(this);
    int count = 0;
    if (HttpConn->PostForCode(page, body, count) && alive && count >= 0 && count <= HistoryReply::MaxCount)
        instrument.Count = count;
}
