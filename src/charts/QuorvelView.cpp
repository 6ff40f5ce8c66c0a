/*
 * Runs the contents of one chart window: it gets bars by download or from a text file, draws them
 * as the price series, keeps them live, and saves or restores the view. A download holds its range
 * in m_pending until the bars arrive; OnGrafRajz then takes the range over and GrafRajz rebuilds
 * the price series and recalculates the indicators. Live changes enter through DataChanged, and
 * UpdateSeries rewrites just the tail of the series. The price series must stay first in the main
 * chart, where priceSeriesOf looks for it. StopRefresh halts the live refresh, and GrafRajz
 * decides anew whether it runs.
 */
#include "charts/QuorvelView.h"

#include "chartengine/CandleSeries.h"
#include "chartengine/ChartAxis.h"
#include "chartengine/ChartColor.h"
#include "chartengine/LineSeries.h"
#include "charts/BarTextFile.h"
#include "charts/CustomIndChart.h"
#include "charts/CustomIndSeries.h"
#include "charts/GrafForm.h"
#include "charts/HistoryList.h"
#include "charts/IndSeriesInfo.h"
#include "charts/IndicatorCalc.h"
#include "charts/InfoShape.h"
#include "charts/KepForm.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "charts/QvCursorTool.h"
#include "charts/ViewDates.h"
#include "core/DialogForm.h"
#include "core/DownLoadProgress.h"
#include "core/ExceptionText.h"
#include "core/PeriodLabel.h"
#include "core/PriceDisplay.h"
#include "core/ProgramState.h"
#include "core/ProgressPanel.h"
#include "core/QvIniFile.h"
#include "core/XrChangeMgr.h"
#include "core/XrLogger.h"
#include "dataservice/GrafRajz.h"
#include "dataservice/HttpConn.h"
#include "documents/QuorvelDoc.h"
#include "drawing/DrawTool.h"
#include "platform/DayNumber.h"
#include "platform/HunFormat.h"

#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>
#include <exception>
#include <memory>

namespace {

const QString RangeMessage = QStringLiteral("A kezdő dátumnak kisebbnek kell lennie a záró dátumnál!");

// Rounds down, where a plain cast would go towards zero: -1.5 gives -2, not -1.
int wholeDay(double day)
{
    return int(std::floor(day));
}

// The "type" of a history request by chart period.
QByteArray requestType(int period)
{
    // The position is the period number: period 2 asks for 5, and a number outside 0 to 6 for
    // daily bars.
    static const char *const types[] = {"intraday", "1", "5", "10", "15", "30", "60"};
    return period >= 0 && period <= 6 ? QByteArray(types[period]) : QByteArrayLiteral("daily");
}

QByteArray requestDay(int day)
{
    return DayNumber::toDateTime(day).date().toString(u"yyyy-MM-dd").toLatin1();
}

// The price series is the main chart's first series unless that is an overlay indicator.
ChartSeries *priceSeriesOf(const TQvChart &chart)
{
    // Null also when the chart has no series yet, so callers must test the result.
    ChartSeries *first = chart.series(0);
    return first && !dynamic_cast<IndSeriesInfo *>(first) ? first : nullptr;
}

// Axis label format by the price level.
QString valueFormat(double largest)
{
    // A highest price of 9.5 is shown with four decimals, 250 with one and 12000 with none;
    // exactly 10 already gets one and exactly 1000 none.
    if (largest < 10)
        return QStringLiteral("0.0000");
    return largest < 1000 ? QStringLiteral("0.0") : QStringLiteral("0");
}

} // namespace

TQuorvelView::TQuorvelView(TGrafForm *window, double startDate, double endDate, bool restoring)
    : QObject(nullptr), m_window(window), m_refresh(*this)
{
    m_history = new THistoryList(this);
    // Must come before anything that uses MainChart() or Reszveny(), since both go through the
    // container.
    m_container = std::make_unique<TQvChartContainer>(window);
    m_container->LoadIniSettings(restoring);
    ApplyCursorSetting();

    m_progress = new TDownLoadProgress(MainChart());
    m_progress->hide();
    m_loader = new TGrafRajz(this);
    // The generation written here belongs to the trades fetched for a download; download passes it
    // on to the live refresh.
    m_loader->setTradeSource([this](QStringList &lines) {
        if (HttpConn)
            HttpConn->KoteslistGet2(lines, 0, &m_tradeGeneration);
    });
    m_refresh.setTradeSource([](QStringList &lines, int fromIndex, quint32 *generation) {
        if (HttpConn)
            HttpConn->KoteslistGet2(lines, fromIndex, generation);
    });
    // Passed as functions, not values, because both days can change while the view lives.
    m_refresh.setDaySources([] { return DayNumber::dayOf(DayNumber::today()); }, &TQuorvelView::ReferenceDay);

    m_startDay = wholeDay(startDate);
    SetEndDate(endDate);
    // Done last, when everything DataChanged uses is in place.
    ChangeMgr->Subscribe(this, ckIntra, this, &TQuorvelView::DataChanged);
}

TQuorvelView::~TQuorvelView()
{
    // The subscription holds this object's address, so it has to end before the view does.
    ChangeMgr->Unsubscribe(this, ckAll, &TQuorvelView::DataChanged);
}

TGrafForm *TQuorvelView::Window() const
{
    return m_window;
}

TQvChart *TQuorvelView::MainChart() const
{
    return m_container->MainChart();
}

TReszveny &TQuorvelView::Reszveny() const
{
    // This is the main chart's own record, not a copy: a change made through it is seen by the
    // chart too.
    return MainChart()->Reszveny;
}

int TQuorvelView::ReferenceDay()
{
    // A date of 0 or below means none is set, and today counts instead.
    if (const double date = ProgramState::ReferenceDate(); date > 0)
        return wholeDay(date);
    return DayNumber::dayOf(DayNumber::today());
}

void TQuorvelView::SetStartDay(double day)
{
    m_startDay = wholeDay(day);
}

void TQuorvelView::SetEndDate(double day)
{
    m_endDay = wholeDay(day);
    // The refresh keeps its own end day, so a new one has to be set through this method to keep
    // the two equal.
    m_refresh.SetEndDay(m_endDay);
}

int TQuorvelView::loaderPeriod() const
{
    // While a download runs the container still has the old period, but the loader has to work
    // with the requested one.
    return m_pending ? m_pending->period : m_container->Period();
}

bool TQuorvelView::isMainChartZoomed() const
{
    return MainChart()->isZoomed();
}

void TQuorvelView::undoMainChartZoom()
{
    MainChart()->undoZoom();
}

void TQuorvelView::repaintMainChart()
{
    MainChart()->repaint();
}

// The time added to the end day takes in the whole of that day.
QByteArray TQuorvelView::requestBody(int id, const Range &range)
{
    return "id=" + QByteArray::number(id) + "&type=" + requestType(range.period) +
           "&from=" + requestDay(range.startDay) + "&to=" + requestDay(range.endDay) +
           " 23:59:59&prog=quorvel";
}

TQuorvelView::Range TQuorvelView::currentRange() const
{
    return {m_container->Period(), m_startDay, m_endDay};
}

bool TQuorvelView::LetoltesStart()
{
    return download(currentRange());
}

// Returns true only when bars were loaded. An empty range is accepted as the new range but still
// gives false, as do a missing instrument, reversed dates and a view destroyed meanwhile.
// Exceptions from the loader pass through after the guard has run.
bool TQuorvelView::download(const Range &range)
{
    XrLogScope log("TQuorvelView.LetoltesStart");
    const TReszveny &instrument = Reszveny();
    if (instrument.InstData.Id == 0)
        return false;
    if (range.endDay < range.startDay) {
        ShowDialog(RangeMessage, dtInformation, mbOK);
        return false;
    }
    // Read before StopRefresh overwrites it, so a failed download can give the chart back its
    // earlier state.
    const bool wasStopped = m_refresh.Stopped();
    StopRefresh();
    // The view can be destroyed while the loader works; after that no member may be touched, not
    // even by the guard.
    QPointer<TQuorvelView> alive(this);
    bool taken = false;
    // Set before the loader starts, since loaderPeriod and OnGrafRajz read it during the load.
    m_pending = range;
    // Also when the loader raises: the window comes back, and a chart that took no reply keeps what it
    // showed, live if it was.
    const auto finish = qScopeGuard([this, alive, wasStopped, &taken] {
        if (!alive)
            return;
        m_pending.reset();
        if (!taken) {
            m_refresh.SetStopped(wasStopped);
            // The period and date controls may show the refused request, so they go back to what
            // the chart holds.
            showRange();
        }
        finishDownload();
    });
    const QRect client = MainChart()->rect();
    m_progress->move(client.center() - m_progress->rect().center());
    m_progress->StartProgress();
    // Keeps the user from changing the period or dates, or starting another download from this
    // window, while this one is pending.
    if (m_window)
        m_window->setEnabled(false);

    m_loader->setChart(this, range.endDay);
    m_loader->SetOnLoaded(this);
    // The tests run in this order: AddFresh is reached only after a good reply and with the view
    // still there.
    const bool loaded =
        m_loader->LoadHttpAdatok(QStringLiteral("getdata.php"), requestBody(instrument.InstData.Id, range)) &&
        alive && m_loader->AddFresh();
    if (!alive)
        return false;
    // A range without bars is a valid answer, so it replaces the old one although nothing was
    // loaded.
    taken = loaded || m_loader->NoBarsInRange();
    if (loaded)
        m_refresh.SetTradeGeneration(m_tradeGeneration);
    // A reply without rows calls nothing back: the range is taken here, and the chart shows no bars.
    if (taken && m_pending) {
        takeRange(*m_pending);
        clearPriceSeries();
    }
    return loaded;
}

void TQuorvelView::takeRange(const Range &range)
{
    m_pending.reset();
    const bool periodChanged = range.period != m_container->Period();
    // Axis limits set by hand fit the prices of the old period, so a new period returns to
    // automatic scaling.
    if (periodChanged) {
        MainChart()->leftAxis()->setAutomatic(true);
        MainChart()->rightAxis()->setAutomatic(true);
    }
    // Comes before RebuildIndicators, which picks the lists and settings of the container's
    // current period.
    m_container->SetPeriod(range.period);
    if (periodChanged) {
        // Holds back painting while the sub-charts are removed and made again.
        m_container->setUpdatesEnabled(false);
        m_container->RemoveAllSubCharts();
        MainChart()->RemoveIndSeries();
        RebuildIndicators();
        m_container->setUpdatesEnabled(true);
    }
    m_startDay = range.startDay;
    SetEndDate(range.endDay);
}

void TQuorvelView::showRange()
{
    if (!m_window)
        return;
    m_window->SetPeriodChoice(m_container->Period());
    m_window->ShowDates(m_startDay, m_endDay);
}

void TQuorvelView::finishDownload()
{
    if (m_window)
        m_window->setEnabled(true);
    m_progress->StopProgress();
}

void TQuorvelView::clearPriceSeries()
{
    TQvChart *chart = MainChart();
    // The series are emptied but stay in the chart, so priceSeriesOf still finds the price series
    // and the next GrafRajz can replace it.
    for (int i = 0; i < chart->seriesCount(); ++i)
        chart->series(i)->clear();
    chart->InfoShape()->SetInfoText({});
    chart->IndInfoShape()->SetInfoText({});
    chart->Redraw();
}

bool TQuorvelView::LoadInstrument()
{
    // The drawings' history and the file name belong to the previous instrument. With an empty
    // file name, Reload downloads instead of reading a file.
    m_container->ClearDrawHistory();
    m_fileName.clear();
    if (!downloadShowingErrors(currentRange()))
        return false;
    showNewestBars();
    return true;
}

bool TQuorvelView::downloadShowingErrors(const Range &range)
{
    // By the time the message is shown the guard in download has run, so the window is enabled
    // again.
    try {
        return download(range);
    } catch (const std::exception &error) {
        ShowDialog(ExceptionText(error), dtError, mbOK);
        return false;
    }
}

void TQuorvelView::Reload(double startDate, double endDate)
{
    if (wholeDay(startDate) > wholeDay(endDate)) {
        ShowDialog(RangeMessage, dtInformation, mbOK);
        return;
    }
    // The combo box holds the period just chosen, which can differ from the one the container
    // still shows.
    const int period = m_window ? m_window->PeriodComboBox->currentIndex() : m_container->Period();
    const QString flags = Reszveny().InstData.PeriodFlags;
    // Periods from 7 upwards share the eighth flag. With the flags 11100000 period 2 has data and
    // period 3 has none.
    const int flagIndex = std::min(period, 7);
    // A short flags text has no data for the periods it does not reach. A local file has no flags: its
    // period cannot be changed, and a refresh rereads it.
    const bool noData = flagIndex >= flags.size() || flags.at(flagIndex) == u'0';
    if (m_fileName.isEmpty() && noData) {
        ShowDialog(QStringLiteral("Nem áll rendelkezésre adat!"), dtInformation, mbOK);
        if (m_window)
            m_window->SetPeriodChoice(m_container->Period());
        return;
    }
    if (!m_fileName.isEmpty()) {
        // The file decides which bars there are, so the dates passed in are ignored and the view's
        // own are kept.
        takeRange({period, m_startDay, m_endDay});
        LoadFromFile();
        showNewestBars();
        return;
    }
    // The period and dates change with the bars, once a good reply is in.
    if (downloadShowingErrors({period, wholeDay(startDate), wholeDay(endDate)}))
        showNewestBars();
}

void TQuorvelView::showNewestBars()
{
    // The range shown before may lie beyond the new bars, as another period's bars do: the chosen count
    // is counted back from the newest of them.
    const int index = MainChart()->CandleCountIndex();
    const ChartSeries *prices = priceSeriesOf(*MainChart());
    // At index 0 GrafRajz has already fitted the axis to the whole series.
    if (index == 0 || !prices)
        return;
    setBottomAxisToSeries(prices);
    SetDataCount(index);
}

void TQuorvelView::SetDataCount(int index)
{
    // The container refuses a count larger than the bars it has; the view then falls back to 0,
    // the whole series.
    if (m_container->SetDataCount(index))
        return;
    ShowDialog(QStringLiteral("A grafikon kevesebb adatot tartalmaz!"), dtWarning, mbOK);
    m_container->SetDataCount(0);
}

void TQuorvelView::RebuildIndicators()
{
    const int period = m_container->Period();
    // An entry is either an overlay on the main chart or a sub-chart of its own; one that is
    // neither adds nothing. Parameters are set here, while recalculateIndicators asks for the
    // values once the bars are in.
    for (TIndDataList *list : m_container->IndDataLists().activeIn(period)) {
        const TIndData &settings = *list->GetItem(period);
        if (list->IndSeriesType != isNone) {
            if (auto *calc = dynamic_cast<IndicatorCalc *>(m_container->AddIndSeries(list)))
                calc->SetParams(settings);
        } else if (list->IndChartType != icNone) {
            TIndChart *chart = m_container->AddIndChart(list);
            if (auto *calc = dynamic_cast<IndicatorCalc *>(chart))
                calc->SetParams(settings);
            if (chart && m_window)
                m_window->SetCloseButtonImage(chart);
        }
    }
}

void TQuorvelView::OnGrafRajz()
{
    XrLogScope log("TQuorvelView.OnGrafRajz");
    // The range comes first because GrafRajz goes by the period and the end day. CopyFrom also
    // calls this method, normally with no download pending.
    if (m_pending)
        takeRange(*m_pending);
    GrafRajz();
}

ChartSeries *TQuorvelView::newPriceSeries()
{
    TQvChart *chart = MainChart();
    const TReszveny &instrument = Reszveny();
    ChartSeries *series = nullptr;
    // Period 0 is drawn as a line whatever the series type says; otherwise 0 is a line, 3
    // open-close bars, 2 candles coloured by direction, and other types plain candles.
    if (instrument.SeriesType != 0 && m_container->Period() != 0) {
        auto *candles = new CandleSeries(chart);
        candles->setStyle(instrument.SeriesType == 3 ? CandleStyle::OpenClose : CandleStyle::CandleStick);
        if (instrument.SeriesType == 2) {
            // The outline compares a close with the one before it, so the first bar gets an
            // invalid colour. The colours are read from the record at each call, so a changed
            // setting needs no new series.
            candles->setOutlineColorFunction([candles, chart](int index) {
                if (index < 1)
                    return QColor();
                const TReszveny &r = chart->Reszveny;
                const bool rising = candles->closeValue(index) >= candles->closeValue(index - 1);
                return ChartColor::fromBgr(
                    quint32(rising ? r.AdvCandleDiagBorderColor1 : r.AdvCandleDiagBorderColor2));
            });
        }
        series = candles;
    } else {
        series = new LineSeries(chart);
    }
    series->setVerticalAxis(VerticalAxis::Both);
    // The bars' date texts are made when asked for, not held per point.
    series->setSharedLabels(chart->BarLabels());
    chart->addSeries(series);
    // addSeries puts it among the overlays; it has to be moved to the front to be recognised as
    // the price series.
    chart->moveSeries(series, 0);
    return series;
}

std::pair<int, int> TQuorvelView::shownBars() const
{
    const TReszveny &r = Reszveny();
    // The result runs from first up to but not including last. With 500 loaded bars of which 200
    // are shown it is 300 to 500. If the lists hold just 250, last is raised to first and the
    // range is empty rather than negative.
    const int first = std::max(0, r.LoadedCount - r.SeriesCount);
    const int last = std::min<int>(r.LoadedCount, int(std::min(r.DataList.count(), r.XValueList.count())));
    return {first, std::max(first, last)};
}

void TQuorvelView::fillPriceSeries(ChartSeries *series, int fromBar) const
{
    const TReszveny &r = Reszveny();
    const auto [first, last] = shownBars();
    // Appends bars to what the series holds, so the series must already end just before fromBar. A
    // full fill passes 0, which is raised to the first shown bar.
    fromBar = std::max(first, fromBar);
    const TDataList &bars = r.DataList;
    const TXValueList &xs = r.XValueList;
    series->reserve(last - first);
    auto *candles = qobject_cast<CandleSeries *>(series);
    if (!candles) {
        series->appendPoints(last - fromBar, [&](int k) {
            const int i = fromBar + k;
            return ChartSeries::Point{double(xs.GetValue(i)), bars.GetClose(i)};
        });
        return;
    }
    const bool coloured = r.SeriesType == 2;
    const QColor up = ChartColor::fromBgr(quint32(r.AdvCandleDiagUpColor));
    const QColor down = ChartColor::fromBgr(quint32(r.AdvCandleDiagDownColor));
    // Bar 0 has no earlier close to compare with and takes the rising colour; the other bars get
    // theirs from UpDownColor.
    candles->appendBars(last - fromBar, [&](int k) {
        const int i = fromBar + k;
        const double open = bars.GetOpen(i), close = bars.GetClose(i);
        CandleSeries::Bar bar{double(xs.GetValue(i)), open, bars.GetHigh(i), bars.GetLow(i), close};
        if (coloured)
            bar.color = (i == 0 ? up : UpDownColor(up, down, open, close, bars.GetClose(i - 1))).rgba();
        return bar;
    });
}

int TQuorvelView::unchangedPoints(const ChartSeries *series) const
{
    // A refresh changes only the newest bar and appends: the points before the last one stay, as long as
    // the series still starts at the first shown bar.
    const TReszveny &r = Reszveny();
    const auto [first, last] = shownBars();
    // With 200 points in the series and 201 bars to show, 199 are kept: the last old point is
    // written again and one is added. An empty or single-point series keeps none.
    const int kept = std::min(series->count() - 1, last - first);
    // If the shown window has moved on, the x values at the two ends no longer match, and 0 makes
    // the caller refill the whole series.
    if (kept <= 0 || series->xValue(0) != r.XValueList.GetValue(first) ||
        series->xValue(kept - 1) != r.XValueList.GetValue(first + kept - 1))
        return 0;
    return kept;
}

void TQuorvelView::setBottomAxisToSeries(const ChartSeries *series)
{
    // An empty series has no limits, so the axis keeps its range.
    if (series->count() > 0)
        MainChart()->bottomAxis()->setMinMax(series->minXValue(), series->maxXValue());
}

// A negative fromBar asks for a full calculation. From 0 upwards the overlays and sub-charts of
// the custom kinds take their live route, and other indicators are still calculated in full.
void TQuorvelView::recalculateIndicators(int fromBar)
{
    TQvChart &chart = *MainChart();
    for (int i = 0; i < chart.seriesCount(); ++i) {
        if (auto *overlay = qobject_cast<TCustomIndSeries *>(chart.series(i)); overlay && fromBar >= 0)
            overlay->Recalculate(chart, fromBar);
        else if (auto *calc = dynamic_cast<IndicatorCalc *>(chart.series(i)))
            calc->Calculate(chart);
    }
    for (int i = 0; i < m_container->SubChartCount(); ++i) {
        if (auto *sub = qobject_cast<TCustomIndChart *>(m_container->GetIndChart(i)); sub && fromBar >= 0)
            sub->CalculateLive(chart);
        else if (auto *calc = dynamic_cast<IndicatorCalc *>(m_container->GetIndChart(i)))
            calc->Calculate(chart);
    }
}

void TQuorvelView::GrafRajz()
{
    XrLogScope log("TQuorvelView.GrafRajz");
    TQvChart *chart = MainChart();
    // The old price series is deleted before the new one is made, so the chart never holds two.
    if (ChartSeries *old = priceSeriesOf(*chart))
        std::unique_ptr<ChartSeries> released(old);
    ChartSeries *series = newPriceSeries();
    fillPriceSeries(series, 0);
    // A line always shows its whole length. Candles keep the present range when a bar count is
    // chosen, and showNewestBars moves it after a load.
    if (qobject_cast<LineSeries *>(series) || chart->CandleCountIndex() == 0)
        setBottomAxisToSeries(series);
    recalculateIndicators();
    GrafRajzIni();
    GrafRajzFina();
    // A range that ends before the reference day gets no new bars, so its refresh stays stopped;
    // any other range goes live here, even after StopRefresh.
    m_refresh.SetStopped(m_endDay < ReferenceDay());
}

void TQuorvelView::GrafRajzIni()
{
    XrLogScope log("TQuorvelView.GrafRajzIni");
}

void TQuorvelView::GrafRajzFina()
{
    XrLogScope log("TQuorvelView.GrafRajzFina");
    TQvChart *chart = MainChart();
    // One repaint at the end covers all the changes below.
    const auto redraw = qScopeGuard([chart] { chart->Redraw(); });
    chart->title().text = m_container->BuildTitle(nullptr, 0, 0, false);
    if (ChartSeries *prices = priceSeriesOf(*chart)) {
        prices->setVerticalAxis(VerticalAxis::Both);
        // An empty series counts as 0 and so gets the four-decimal format.
        const QString format = valueFormat(prices->count() > 0 ? prices->maxYValue() : 0);
        chart->leftAxis()->setValuesFormat(format);
        chart->rightAxis()->setValuesFormat(format);
        // The cursor tool must be given the new series, because GrafRajz deletes the earlier one.
        chart->CursorTool()->setSeries(prices);
    }
    CursorToLastBar();
    // Dates can be chosen for downloaded bars; a local file has its own fixed range.
    if (m_window)
        m_window->EnableDateControls(m_fileName.isEmpty());
}

void TQuorvelView::CursorToLastBar()
{
    TQvChart *chart = MainChart();
    const ChartSeries *prices = priceSeriesOf(*chart);
    if (!prices || prices->count() == 0)
        return;
    // Under an active cursor the panels would keep a bar of the old data until the mouse moved.
    if (chart->CursorTool()->isActive())
        m_container->ShowCursorBar();
    else
        chart->ShowInfoText(prices->count() - 1);
}

void TQuorvelView::LoadFromFile()
{
    if (!QFileInfo::exists(m_fileName)) {
        ShowDialog(QStringLiteral("Sajnos a megadott fájl nem létezik!"), dtError, mbOK);
        return;
    }
    BarTextFile file;
    TDataList bars;
    // The file is read whole before anything is replaced, so a bad row keeps the bars shown.
    if (!file.Read(m_fileName, bars)) {
        ShowDialog(file.errorString(), dtError, mbOK);
        return;
    }
    TReszveny &r = Reszveny();
    r.DataList.Assign(bars);
    // The x values are simply the bars' positions, 0 to count - 1.
    r.XValueList.clear();
    r.XValueList.reserve(bars.count());
    for (qsizetype i = 0; i < bars.count(); ++i)
        r.XValueList.AddValue(qint32(i));
    // With all three counts equal, shownBars starts at 0 and covers the whole file.
    r.Count = r.LoadedCount = r.SeriesCount = qint32(bars.count());
    GrafRajz();
}

void TQuorvelView::DataChanged(int kind)
{
    XrLogScope log("TQuorvelView.DataChanged");
    // A chart on a sheet that is not the active one skips the refresh.
    if (m_window && m_window->Host() == FormHost::Mdi && MainDoc &&
        MainDoc->GetActiveSheetIndex() != m_window->SheetIndex)
        return;
    if (kind != ckIntra || m_refresh.Stopped())
        return;
    m_refresh.SetBusy(true);
    // Clears the busy mark also when the refresh raises.
    const auto idle = qScopeGuard([this] { m_refresh.SetBusy(false); });
    // Copied before each refresh, since the view may have taken another instrument since the last
    // one.
    m_refresh.Instrument = Reszveny().InstData;
    if (!m_refresh.Instrument.Code.isEmpty()) {
        m_refresh.Refresh();
        CursorToLastBar();
    }
}

void TQuorvelView::StopRefresh()
{
    // A refresh runs on the main thread and processes no events, so no other handler can find it busy:
    // setting the flag is enough and nothing waits.
    m_refresh.SetStopped(true);
}

void StopViewRefresh(TQuorvelView *view)
{
    if (view)
        view->StopRefresh();
}

void TQuorvelView::Redraw()
{
    // The stop lasts only for the drawing: GrafRajz sets the flag again from the end day.
    StopRefresh();
    GrafRajz();
}

void TQuorvelView::UpdateSeries()
{
    TQvChart *chart = MainChart();
    bool subZoomed = false;
    // A zoom in any sub-chart also keeps the main chart from stretching its range to the new bars.
    for (int i = 0; i < m_container->SubChartCount(); ++i)
        subZoomed = subZoomed || m_container->GetIndChart(i)->isZoomed();
    ChartSeries *prices = priceSeriesOf(*chart);
    if (!prices)
        return;
    const int kept = unchangedPoints(prices);
    // The tail is cut first because fillPriceSeries can only append: it goes on at the bar after
    // the kept points.
    prices->truncate(kept);
    fillPriceSeries(prices, shownBars().first + kept);

    // The range moves before the indicators recalculate: the sub-charts take it from the main chart then.
    const TReszveny &r = Reszveny();
    const bool follows = !chart->isZoomed() && !subZoomed && chart->CandleCountIndex() == 0;
    // With a bar count chosen, the range moves along only if the scroll bar is at its end; a user
    // who has scrolled back keeps the place.
    const bool scrolls = !follows && chart->CandleCountIndex() > 0 &&
                         m_container->ScrollBar()->value() == m_container->ScrollBar()->maximum();
    // If Count went from 500 to 501, an axis from 400 to 499 moves to 401 to 500, so the number of
    // bars shown stays the same.
    const int appended = scrolls ? r.Count - r.PrevCount : 0;
    ChartAxis *bottom = chart->bottomAxis();
    if (follows)
        setBottomAxisToSeries(prices);
    else if (appended > 0)
        bottom->setMinMax(bottom->minimum() + appended, bottom->maximum() + appended);
    recalculateIndicators(shownBars().first + kept);
    if (appended > 0)
        m_container->SyncBottomAxes(bottom->maximum(), bottom->minimum());
    // Needed even when no bar was appended, because the newest bar's high or low may have changed.
    if (scrolls)
        m_container->Autoscale(chart);
    const QPoint mouse = chart->mapFromGlobal(QCursor::pos());
    // The readout shows only while the pointer is over the chart.
    const bool active = m_window && m_window->isActiveWindow() && chart->rect().contains(mouse);
    // Every change above reached the chart through its series and axes, which asked for a repaint of what
    // changed: it comes with the info panels' new values once the refresh is done.
    chart->setTitleText(m_container->BuildTitle(chart, mouse.x(), mouse.y(), active));
}

void TQuorvelView::ApplyCursorSetting()
{
    // Without an ini file the cursor is off.
    const int mode =
        GlobalIni ? GlobalIni->readInteger(QStringLiteral("ChartCont"), QStringLiteral("Kurzor"), 0) : 0;
    SetCursorMode(mode);
    if (m_window)
        m_window->SetCursorButton(mode);
}

// Mode 0 switches the cursor off, 1 gives a vertical line that snaps, 2 both lines moving freely.
// Another value switches it on in the style it had. The sub-charts are only switched on or off
// here.
void TQuorvelView::SetCursorMode(int mode)
{
    TQvCursorTool *tool = MainChart()->CursorTool();
    // The style first: switching the cursor on reports it.
    if (mode == 1) {
        tool->setStyle(CursorStyle::Vertical);
        tool->setSnap(true);
    } else if (mode == 2) {
        tool->setStyle(CursorStyle::Both);
        tool->setSnap(false);
    }
    tool->setActive(mode != 0);
    for (int i = 0; i < m_container->SubChartCount(); ++i)
        m_container->GetIndChart(i)->CursorTool()->setActive(mode != 0);
}

void TQuorvelView::ToggleLogScale()
{
    TQvChart *chart = MainChart();
    // The right axis decides for both, so the two scales of the price series cannot end up
    // different.
    const bool toLog = !chart->rightAxis()->isLogarithmic();
    for (ChartAxis *axis : {chart->leftAxis(), chart->rightAxis()}) {
        axis->setLogarithmic(toLog);
        if (toLog)
            axis->setLogarithmicBase(10);
    }
    chart->Redraw();
}

void TQuorvelView::DeleteAllDrawings()
{
    m_container->DeleteAllDrawings();
}

void TQuorvelView::SaveImage()
{
    if (m_window)
        SaveChartImage(Reszveny().InstData.Name + PeriodLabel(m_container->Period()), m_window);
}

bool TQuorvelView::PushHistory(THistList *list)
{
    const TReszveny &r = Reszveny();
    if (r.InstData.Name.isEmpty())
        return false;
    // Nothing here starts the refresh again; the view stays stopped until a later GrafRajz.
    StopRefresh();
    const QString caption = (m_window ? m_window->windowTitle() : QString()) + QLatin1Char(' ') +
                            HunFormat::dateToStr(m_startDay) + QLatin1Char('-') +
                            HunFormat::dateToStr(m_endDay);
    XmlDocument &document = list->Push(caption, &r);
    // The view goes under the first child of the document's root; the bars are handed over
    // separately, with the record given to Push.
    ToXML(document, document.documentElement().childElements().value(0));
    return true;
}

void TQuorvelView::RestoreHistoryBars(THistList *list)
{
    // Only puts the stored bars into the record. A following FromXML finds them there and draws
    // them without a download.
    list->GetItem(0)->RestoreTo(Reszveny());
}

void TQuorvelView::CopyFrom(TQuorvelView &other)
{
    m_startDay = other.m_startDay;
    // Set before the drawing, which compares the end day with the reference day.
    SetEndDate(other.m_endDay);
    m_container->CopyFrom(*other.m_container);
    OnGrafRajz();
}

XmlNode TQuorvelView::ToXML(XmlDocument &document, XmlNode node) const
{
    // With a null node the view becomes the root of the document.
    XmlNode view = node ? node.appendChild(QStringLiteral("View"))
                        : document.createDocumentElement(QStringLiteral("View"));
    ViewDates{m_startDay, m_endDay, m_fileName}.ToXML(view);
    m_container->ToXML(view);
    return view;
}

void TQuorvelView::FromXML(const XmlNode &node, int dayShift)
{
    const ViewDates dates = ViewDates::FromXML(node, ReferenceDay(), dayShift);
    m_fileName = dates.FileName;
    m_startDay = dates.StartDay;
    SetEndDate(dates.EndDay);
    if (m_window)
        m_window->ShowDates(m_startDay, m_endDay);
    SetProgressMessage(QStringLiteral("Idő intervallum beállítása..."));
    // The container is read by position, from the first child element, and brings the instrument
    // whose name is used below.
    m_container->FromXML(node.childElements().value(0), ProgramState::Instruments());

    const QString name = Reszveny().InstData.Name;
    SetProgressMessage(QStringLiteral("Adatok letöltése: ") + name);
    // The bars come from the first source that applies: the local file, bars already in the
    // record, or a download.
    if (!m_fileName.isEmpty()) {
        LoadFromFile();
        return;
    }
    if (!Reszveny().DataList.isEmpty()) {
        GrafRajz();
        return;
    }
    // Lets the window paint while the download runs, in case its updates were switched off.
    if (m_window)
        m_window->setUpdatesEnabled(true);
    QPointer<TQuorvelView> alive(this);
    // An exception is not caught here and goes to the caller, unlike in LoadInstrument and Reload.
    LetoltesStart();
    if (alive)
        SetProgressMessage(QStringLiteral("Adatok letöltve: ") + name);
}
