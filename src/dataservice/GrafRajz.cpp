/*
 * Runs one history load in two stages that share the reply text and a half-built instrument.
 * LoadHttpAdatok posts the request, checks the reply and sets both up; AddFresh adds today's
 * trades to the text as further rows, and AdatFeldolgozas then parses all rows alike and swaps the
 * result into the chart's instrument. The event loop can run during transfers and dialogs and the
 * loader can be destroyed meanwhile, which is what the QPointer checks are for.
 */
#include "dataservice/GrafRajz.h"

#include "core/BarAggregation.h"
#include "core/ConvertError.h"
#include "core/DialogForm.h"
#include "core/ExceptionText.h"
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
#include <utility>

namespace {

constexpr int TimeoutMs = 10000;

} // namespace

TGrafRajz::TGrafRajz(QObject *owner)
    : QObject(owner), m_koteslistGet([](QStringList &lines) {
          // HttpConn is looked up at each call, not captured, so the default source adds no trades
          // while there is no data module.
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
    // One request component serves every load, so a transfer still running is stopped before the
    // next starts.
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
    m_loading.reset();
    m_noBarsInRange = false;
    QByteArray text;
    if (!PostRequest(path, body, text)) {
        // False can also mean that the loader was destroyed during the wait; m_errorText may be
        // read only while it lives.
        if (alive)
            ShowLoadError(m_errorText);
        return false;
    }
    m_reply.load(text);
    if (const QString serviceError = m_reply.serviceError(); !serviceError.isEmpty()) {
        m_reply.clear();
        ShowServiceError(serviceError);
        return false;
    }
    HistoryReply::Header header;
    try {
        header = m_reply.header();
    } catch (const ConvertError &error) {
        m_reply.clear();
        ShowLoadError(error.message());
        return false;
    }
    if (header.isEmpty()) {
        m_reply.clear();
        // Handing over an empty instrument replaces the chart's old bars, so a range without data
        // does not go on showing the previous one.
        TReszveny none;
        handOver(none, m_chart->loaderInstrument());
        m_noBarsInRange = true;
        return false;
    }
    // Only the instrument record is copied from the chart; the counts come from the header and
    // grow with each row appended later.
    m_loading = std::make_unique<TReszveny>();
    m_loading->InstData = m_chart->loaderInstrument().InstData;
    m_loading->Count = header.count;
    m_loading->LoadedCount = header.loadedCount;
    m_loading->SeriesCount = header.seriesCount;
    return true;
}

bool TGrafRajz::AddFresh()
{
    XrLogScope log("TGrafRajz.AddFresh");
    if (m_reply.isEmpty() || !m_loading)
        return false;
    QPointer<TGrafRajz> alive(this);
    try {
        appendTodaysTrades();
    } catch (const std::exception &error) {
        // Today's trades that cannot be read are left out: the downloaded bars still show.
        ShowLoadError(QStringLiteral("TGrafRajz.AddFresh: ") + ExceptionText(error));
        if (!alive)
            return false;
    }
    try {
        AdatFeldolgozas();
    } catch (const ConvertError &error) {
        if (alive)
            ShowLoadError(error.message());
        return false;
    }
    if (!alive)
        return false;
    m_chart->repaintMainChart();
    // Handlers run here may destroy the loader, so no member is used afterwards.
    QCoreApplication::processEvents();
    return true;
}

void TGrafRajz::appendTodaysTrades()
{
    QStringList tradeLines;
    if (m_koteslistGet)
        m_koteslistGet(tradeLines);
    // This counts the day's whole list, not just this instrument's trades, and is set even when
    // the range ends before today.
    m_loading->TradePos = qint32(tradeLines.size());
    QStringList triples;
    // The stored dates of the range stay as they are; a range that reaches today takes today's trades.
    if (!tradeLines.isEmpty() && m_endDay >= DayNumber::dayOf(DayNumber::today()))
        CollectTrades(tradeLines, m_loading->InstData.Id, triples);
    appendFreshRows(triples, m_chart->loaderPeriod());
}

void TGrafRajz::appendFreshRows(const QStringList &triples, int period)
{
    // Codes 7 and up get one daily row; for weeks and months AdatFeldolgozas regroups it together
    // with the downloaded rows.
    if (period >= 7) {
        if (!triples.isEmpty())
            NapiAdatSzam(triples);
        return;
    }
    if (period == 0) {
        qint32 rows = 0;
        // Three strings make one row and an incomplete triple at the end is dropped: 7 strings
        // give rows at k = 0 and 3, so 2 are counted.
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
    m_loading->Count += rows;
    m_loading->LoadedCount += rows;
    m_loading->SeriesCount += rows;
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
    // Taken out of the loader: they go when this ends, also when a row is bad or the loader goes during
    // the wait for the week or month count.
    const std::unique_ptr<TReszveny> loading = std::move(m_loading);
    const HistoryReply reply = std::exchange(m_reply, HistoryReply());
    if (!loading)
        return;
    const int period = m_chart->loaderPeriod();
    // With no rows the chart gets an instrument without bars; the view is not called back and
    // Loaded keeps its value.
    if (reply.rowCount() == 0 || loading->Count == 0) {
        loading->LoadedCount = 0;
        loading->SeriesCount = 0;
        handOver(*loading, m_chart->loaderInstrument());
        return;
    }
    // Throws on a bad row, so it must come before handOver, which is the first step to change the
    // chart's instrument.
    reply.readBars(period, loading->DataList);
    loading->SettleToBars();
    if (period >= 8) {
        QPointer<TGrafRajz> alive(this);
        // The wait can destroy the loader; the bars are held locally and survive, but m_chart,
        // needed below, does not.
        takeWeeksOrMonthsCount(*loading, period);
        if (!alive)
            return;
        AggregateWeeksMonths(*loading, period);
    }
    TReszveny &target = m_chart->loaderInstrument();
    handOver(*loading, target);
    // Loaded still describes the chart before this load, so a zoom is undone only if bars had been
    // loaded earlier; setting the flag first would defeat the test.
    if (target.Loaded && m_chart->isMainChartZoomed())
        m_chart->undoMainChartZoom();
    target.Loaded = true;
    if (target.LoadedCount != 0 && m_onLoaded)
        m_onLoaded->OnGrafRajz();
}

// Swapping avoids copying the bars; the target's old ones move into the loaded instrument and are
// freed with it. InstData and Loaded stay the target's own.
void TGrafRajz::handOver(TReszveny &loaded, TReszveny &target)
{
    std::swap(target.DataList, loaded.DataList);
    std::swap(target.XValueList, loaded.XValueList);
    target.Count = loaded.Count;
    target.LoadedCount = loaded.LoadedCount;
    target.SeriesCount = loaded.SeriesCount;
    target.TradePos = loaded.TradePos;
    target.SetLastBar(loaded.LastBar());
}

void TGrafRajz::takeWeeksOrMonthsCount(TReszveny &loading, int period)
{
    if (!HttpConn)
        return;
    const QString page = period == 8 ? QStringLiteral("weeks.php") : QStringLiteral("months.php");
    const QByteArray body = "id=" + QByteArray::number(loading.InstData.Id) + "&prog=quorvel";
    QPointer<TGrafRajz> alive(this);
    int count = 0;
    // Only a count from 0 to MaxCount is taken; after a failed post or with any other value, the
    // count already in the instrument stands.
    if (HttpConn->PostForCode(page, body, count) && alive && count >= 0 && count <= HistoryReply::MaxCount)
        loading.Count = count;
}
