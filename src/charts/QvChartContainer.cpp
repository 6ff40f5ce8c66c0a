/*
 * Keeps one main price chart and a stack of indicator sub-charts on the same stretch of time.
 * Zooming, undoing a zoom, choosing a bar count and using the scroll bar all go through m_nav,
 * which answers with a NavigationStep; applyStep puts it on the main bottom axis first and then on
 * the sub-charts, whose vertical scaling reads the main range. Indicators are built from the
 * records in m_lists by factories registered per kind, so a kind must be registered before a list
 * that uses it is added. New sub-charts take their look from the main chart, which therefore has
 * to be set up before them. Vertical lines, cursors and titles are passed between the charts
 * through the signals connected in bindChart.
 */
#include "charts/QvChartContainer.h"

#include "chartengine/CandleSeries.h"
#include "chartengine/ChartColor.h"
#include "charts/AutoscaleRange.h"
#include "charts/ChartSplitter.h"
#include "charts/ChartTitleText.h"
#include "charts/CustomIndChart.h"
#include "charts/CustomIndSeries.h"
#include "charts/IndicatorCalc.h"
#include "charts/InfoShape.h"
#include "charts/QvChart.h"
#include "charts/QvCursorTool.h"
#include "charts/SubChartLayout.h"
#include "charts/XAxisSetForm.h"
#include "core/DrawToolHistoryList.h"
#include "core/ListIndexError.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/DrawTool.h"
#include "platform/Rounding.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <map>

namespace {

// The map lives inside the function so that it is built on the first call; a registration made
// during static initialisation finds it ready.
std::map<int, TQvChartContainer::SubChartFactory> &subChartFactories()
{
    static std::map<int, TQvChartContainer::SubChartFactory> factories;
    return factories;
}

std::map<int, TQvChartContainer::SeriesFactory> &seriesFactories()
{
    static std::map<int, TQvChartContainer::SeriesFactory> factories;
    return factories;
}

// Their vertical scale is fixed.
bool hasFixedScale(const TIndDataList *list)
{
    // The main chart has no list, so a null list counts as freely scaled.
    return list && (list->IndChartType == icRSI || list->IndChartType == icStoh);
}

// The rounded value must fit an int, because converting a double outside that range is undefined.
int roundInt(double value)
{
    return int(roundHalfEven(value));
}

// Sets the same grid on the left, right and bottom axes; the top axis is left as it is.
void setGrid(TIndChart *chart, const QColor &color, int width, Qt::PenStyle style)
{
    for (ChartAxis *axis : {chart->leftAxis(), chart->rightAxis(), chart->bottomAxis()}) {
        AxisLine &grid = axis->look().grid;
        grid.color = color;
        grid.width = width;
        grid.style = style;
    }
}

} // namespace

// Hands back the factory that was registered before, empty if there was none, so a caller can put
// it back later. Passing an empty factory unregisters the kind, after which AddIndChart returns
// null for it.
TQvChartContainer::SubChartFactory TQvChartContainer::RegisterSubChartKind(int kind, SubChartFactory factory)
{
    auto &factories = subChartFactories();
    const auto found = factories.find(kind);
    SubChartFactory previous;
    if (found != factories.end()) {
        // Moved out before the erase, which destroys the map's own copy.
        previous = std::move(found->second);
        factories.erase(found);
    }
    if (factory)
        factories.emplace(kind, std::move(factory));
    return previous;
}

// A later registration for the same kind replaces the earlier one, which is not returned.
void TQvChartContainer::RegisterSeriesKind(int kind, SeriesFactory factory)
{
    seriesFactories()[kind] = std::move(factory);
}

TQvChartContainer::TQvChartContainer(QWidget *parent) : QWidget(parent)
{
    m_scrollBar = new QScrollBar(Qt::Horizontal, this);
    m_scrollBar->setFixedHeight(ScrollBarHeight);
    m_scrollBar->hide();
    // Reacts to the scroll bar being moved; applyScrollBar blocks this signal while it writes the
    // bar itself.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &TQvChartContainer::ScrollBarScroll);

    m_mainChart = std::make_unique<TQvChart>(this);
    // A chart needs an active tool from the start, since SetPeriod, DrawOut and the snapshots use
    // ActiveDrawTool without a null check.
    m_mainChart->SetActiveDrawTool(m_mainChart->DrawTools().GetTool(Period()));
    bindChart(m_mainChart.get());
    m_nav.SetMaxOffsFactor(TimeAxisNavigation::DefaultMaxOffsFactor, width());
    m_settings.GridVisible = true;
    // The settings start from the colours the chart already draws with, packed as integers in BGR
    // order; AxisColor and GridColor unpack them again.
    m_settings.GridColor = int(ChartColor::toBgr(m_mainChart->leftAxis()->look().grid.color));
    m_settings.AxisColor = int(ChartColor::toBgr(m_mainChart->leftAxis()->look().axis.color));
    m_history = new TDrawToolHistoryList(this);
}

TQvChartContainer::~TQvChartContainer() = default;

// The container keeps ownership of the chart. An index outside the stack throws, and that includes
// the -1 that IndexOfSubChart gives for a chart it does not find.
TIndChart *TQvChartContainer::GetIndChart(int index) const
{
    if (index < 0 || index >= SubChartCount())
        throw ListIndexError(index);
    return m_subCharts[size_t(index)].chart.get();
}

// Gives -1 for the main chart too; listOf and SnapshotElementName rely on that to tell it from the
// sub-charts.
int TQvChartContainer::IndexOfSubChart(const TIndChart *chart) const
{
    for (size_t i = 0; i < m_subCharts.size(); ++i) {
        if (m_subCharts[i].chart.get() == chart)
            return int(i);
    }
    return -1;
}

// Sub-charts are named by id and not by place. The id travels with the entry in MoveSubChart, so a
// chart with id 4 stays "a4" wherever it stands and an older snapshot still finds it.
QString TQvChartContainer::SnapshotElementName(const TIndChart *chart) const
{
    const int index = IndexOfSubChart(chart);
    if (index < 0)
        return QStringLiteral("MainChart");
    return QStringLiteral("a%1").arg(m_subCharts[size_t(index)].id);
}

QColor TQvChartContainer::AxisColor() const
{
    return ChartColor::fromBgr(quint32(m_settings.AxisColor));
}

QColor TQvChartContainer::GridColor() const
{
    return ChartColor::fromBgr(quint32(m_settings.GridColor));
}

// The main chart comes first, then the sub-charts from top to bottom. The list is a copy of the
// pointers and owns nothing.
QList<TIndChart *> TQvChartContainer::charts() const
{
    QList<TIndChart *> result{m_mainChart.get()};
    for (const SubChart &sub : m_subCharts)
        result << sub.chart.get();
    return result;
}

TIndDataList *TQvChartContainer::listOf(const TIndChart *chart) const
{
    const int index = IndexOfSubChart(chart);
    return index < 0 ? nullptr : m_subCharts[size_t(index)].list;
}

// With no price series or no points the result is a default span, which callers recognise by its
// zero point count.
PriceSpan TQvChartContainer::priceSpan() const
{
    const ChartSeries *price = m_mainChart->series(0);
    if (!price || price->count() == 0)
        return {};
    return {price->count(), price->xValue(0), price->xValue(price->count() - 1)};
}

AxisSpan TQvChartContainer::mainRange() const
{
    const ChartAxis *axis = m_mainChart->bottomAxis();
    const PriceSpan price = priceSpan();
    // An automatic range is only known after painting; it spans the price series.
    if (axis->isAutomatic() && price.points > 0)
        return {price.firstX, price.lastX};
    // Taken for a fixed range, and also for an automatic axis while there are no prices to span.
    return {axis->minimum(), axis->maximum()};
}

// To be called once for each chart, since a second call would connect everything twice. The
// lambdas may hold the raw chart pointer because Qt drops a connection when its sender is
// destroyed.
void TQvChartContainer::bindChart(TIndChart *chart)
{
    connect(chart, &Chart::zoomed, this, [this, chart] { ChartZoom(chart); });
    connect(chart, &Chart::undoneZoom, this, &TQvChartContainer::ChartUndoZoom);
    // The chart has already moved itself here, so only the navigation state and the scroll bar are
    // brought into line with the new range.
    connect(chart, &Chart::scrolled, this, [this] {
        m_nav.follow(mainRange());
        applyScrollBar();
    });
    connect(chart->CursorTool(), &CursorTool::changed, this,
            [this, chart](double x, double, int index) { CursorChange(chart, x, index); });
    connect(chart, &Chart::axisClicked, this,
            [this, chart](ChartAxis *axis, Qt::MouseButton button) { ChartClickAxis(chart, axis, button); });
    connect(chart, &TIndChart::OnMouseMove, this,
            [this](TIndChart *sender, Qt::KeyboardModifiers, int x, int y) {
                // The title stands on the main chart whichever chart the mouse is over; the sender
                // only decides which values are quoted in it.
                m_mainChart->setTitleText(BuildTitle(sender, x, y, true));
            });
    connect(chart, &TIndChart::OnMouseLeave, this,
            [this] { m_mainChart->setTitleText(BuildTitle(nullptr, 0, 0, false)); });
    // The tools of every period are connected at once, so SetPeriod can switch between them
    // without binding again.
    for (int p = 0; p < TDrawTools::Count; ++p) {
        TDrawTool *tool = chart->DrawTools().GetTool(p);
        connect(tool, &TDrawTool::OnDrawOut, this, &TQvChartContainer::DrawOut);
        if (chart == m_mainChart.get()) {
            connect(tool, &TDrawTool::OnVertLineCreated, this,
                    [this](DrawingSurface *, QPointF value) { MainVertLineCreated(value); });
            // Only moves made on the main chart are followed; a line moved on a sub-chart moves
            // there alone.
            connect(tool, &TDrawTool::OnVertLineMoved, this, &TQvChartContainer::VertLineMoved);
        } else {
            connect(tool, &TDrawTool::OnVertLineCreated, this, &TQvChartContainer::SubVertLineCreated);
        }
    }
}

// Returns null, with the list unchanged, when the kind has no factory or the factory makes
// nothing. The series is created for the main chart and drawn over the prices.
ChartSeries *TQvChartContainer::AddIndSeries(TIndDataList *list)
{
    const auto factory = seriesFactories().find(list->IndSeriesType);
    if (factory == seriesFactories().end())
        return nullptr;
    ChartSeries *series = factory->second(m_mainChart.get(), list);
    if (!series)
        return nullptr;
    list->Chart = series;
    m_mainChart->addSeries(series);
    return series;
}

// Builds a sub-chart for the list, puts it in its place in the stack, gives it the main chart's
// look and signals, and lays the container out. Returns null, with the list and the stack
// unchanged, when the kind has no factory or the factory makes nothing.
TIndChart *TQvChartContainer::AddIndChart(TIndDataList *list)
{
    const auto factory = subChartFactories().find(list->IndChartType);
    if (factory == subChartFactories().end())
        return nullptr;
    // Held by a unique_ptr at once, so the chart is freed if a later step throws before the stack
    // takes it over.
    std::unique_ptr<TIndChart> created(factory->second(this, list));
    if (!created)
        return nullptr;
    TIndChart *chart = created.get();
    chart->SetActiveDrawTool(chart->DrawTools().GetTool(Period()));
    list->Chart = chart;

    // The place follows from the Index of the lists already in the stack and not from the order of
    // adding; a chart without a list counts as -1.
    std::vector<int> places;
    for (const SubChart &sub : m_subCharts)
        places.push_back(sub.list ? sub.list->Index : -1);
    const int position = SubChartLayout::insertPosition(places, list->Index);
    // The entry owns the chart but only points to the list, which belongs to m_lists. The id
    // counter only goes up, so an id is not given out twice.
    m_subCharts.insert(m_subCharts.begin() + position,
                       SubChart{std::move(created), list, m_nextSubChartId++});

    dressLikeMain(chart);
    bindChart(chart);
    chart->SetGraphPopUpMenu(m_mainChart->GraphPopUpMenu());
    chart->InfoShape()->setColor(m_mainChart->InfoShape()->color());
    chart->InfoShape()->setTransparency(m_mainChart->InfoShape()->transparency());
    chart->setScrollButton(m_mainChart->scrollButton());
    chart->show();
    Layout();
    SetChartAxisColor(chart, m_mainChart->leftAxis()->look().axis.color);
    return chart;
}

// Copies margins, range, colours, grid and axis visibility from the main chart. Equal side margins
// matter beyond looks: BuildTitle reads a sub-chart's mouse position on the main chart's axis.
void TQvChartContainer::dressLikeMain(TIndChart *chart)
{
    const TQvChart *main = m_mainChart.get();
    chart->margins().left = main->margins().left;
    chart->margins().right = main->margins().right;
    ChartAxis *bottom = chart->bottomAxis();
    // Goes through mainRange because the main axis may still be automatic, and its own limits are
    // then not known before painting.
    bottom->setMinMax(mainRange().minimum, mainRange().maximum);
    chart->SetFreeSpace(m_nav.MaximumOffset());
    chart->leftAxis()->setLabelsSize(main->leftAxis()->labelsSize());
    chart->rightAxis()->setLabelsSize(main->rightAxis()->labelsSize());
    chart->setPanelColor(main->panelColor());
    if (chart->Splitter())
        chart->Splitter()->SetColor(main->panelColor());
    chart->gradient() = main->gradient();
    chart->setBackWallTransparent(main->isBackWallTransparent());
    // The right axis stands for the main chart's grid, which the grid setters keep equal on the
    // left, right and bottom axes.
    const AxisLine &grid = main->rightAxis()->look().grid;
    setGrid(chart, grid.color, grid.width, grid.style);
    SetChartGridVisible(chart, GridVisible());
    chart->leftAxis()->setVisible(main->leftAxis()->isVisible());
    chart->rightAxis()->setVisible(main->rightAxis()->isVisible());
    chart->CursorTool()->setActive(main->CursorTool()->isActive());
}

// Switches a chart between showing the time labels at its foot and leaving them to another chart.
// The axis is not hidden without them: it loses its ticks, its label size drops to 1 and its line
// narrows from 2 to 1.
void TQvChartContainer::carryBottomAxis(TIndChart *chart, bool carries)
{
    chart->margins().bottom = carries ? 10 : 0;
    ChartAxis *axis = chart->bottomAxis();
    axis->setLabelsSize(carries ? 8 : 1);
    AxisLook &look = axis->look();
    look.ticks.visible = carries;
    look.minorTicks.visible = carries;
    look.axis.width = carries ? 2 : 1;
}

// Places the main chart, the sub-charts, their splitters and the scroll bar. It has to run after a
// change to the container's size, to the number, order or proportions of the sub-charts, or to the
// scroll bar's visibility.
void TQvChartContainer::Layout()
{
    const int w = width();
    // isVisibleTo tells whether the bar would show once the container does; isVisible would be
    // false for as long as the container itself is hidden, and the bar's height would not be set
    // aside.
    const int area = height() - (m_scrollBar->isVisibleTo(this) ? ScrollBarHeight : 0);
    std::vector<double> proportions;
    for (const SubChart &sub : m_subCharts)
        proportions.push_back(sub.chart->Proportion());
    const SubChartLayout::Result layout = SubChartLayout::layout(area, proportions);

    m_mainChart->setGeometry(0, 0, w, layout.mainHeight);
    carryBottomAxis(m_mainChart.get(), layout.mainCarriesBottomAxis);
    for (size_t i = 0; i < m_subCharts.size(); ++i) {
        TIndChart *chart = m_subCharts[i].chart.get();
        const SubChartLayout::Place &place = layout.subCharts[i];
        chart->setGeometry(0, place.top, w, place.height);
        carryBottomAxis(chart, place.carriesBottomAxis);
        // The splitter is placed on its own, in the same coordinates as the charts, because moving
        // the chart does not move it.
        if (ChartSplitter *splitter = chart->Splitter()) {
            splitter->setGeometry(0, place.splitterTop, w, SubChartLayout::SplitterHeight);
            splitter->show();
            splitter->update();
        }
        chart->invalidate();
    }
    m_scrollBar->setGeometry(0, height() - ScrollBarHeight, w, ScrollBarHeight);
    m_mainChart->invalidate();
}

// Destroys the charts at once, so it must not run from a signal of one of them; CloseSubChart
// handles that case. The lists stay in m_lists.
void TQvChartContainer::releaseSubCharts()
{
    m_subCharts.clear();
    m_activeSubChart = -1;
    Layout();
}

void TQvChartContainer::RemoveAllSubCharts()
{
    // The snapshots name sub-charts by id, and those ids do not come back once the charts are
    // gone.
    ClearDrawHistory();
    releaseSubCharts();
}

// The target is the chart's index after the move. Moving 0 to 2 in A B C D first leaves B C D and
// then gives B C A D. An index out of range, or a move to the same place, does nothing.
void TQvChartContainer::MoveSubChart(int from, int to)
{
    const int count = SubChartCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    SubChart moved = std::move(m_subCharts[size_t(from)]);
    m_subCharts.erase(m_subCharts.begin() + from);
    m_subCharts.insert(m_subCharts.begin() + to, std::move(moved));
    // The active index may now point at another chart, so it is reset instead of being worked out
    // again.
    m_activeSubChart = -1;
    Layout();
    update();
}

// Empties the container down to a main chart without series, data or texts. The history goes
// first, as its snapshots describe drawings and charts that are about to disappear.
void TQvChartContainer::Clear()
{
    ClearDrawHistory();
    m_mainChart->ActiveDrawTool()->DeleteAll();
    m_mainChart->FreeAllSeries();
    m_mainChart->Reszveny.DataList.clear();
    m_mainChart->Reszveny.XValueList.clear();
    m_mainChart->InfoShape()->SetInfoText({});
    m_mainChart->IndInfoShape()->SetInfoText({});
    m_mainChart->title().text.clear();
    // Stored as well as emitted, so that BuildTitle sees a difference and announces the caption
    // again when an instrument is next shown.
    m_caption = QStringLiteral("Grafikon");
    Q_EMIT CaptionChanged(m_caption);
    releaseSubCharts();
}

// Deletes the drawings of the shown period only, since the tools of the other periods are not
// active. It records no snapshot itself.
void TQvChartContainer::DeleteAllDrawings()
{
    for (TIndChart *chart : charts())
        chart->ActiveDrawTool()->DeleteAll();
}

// Removes one sub-chart and marks its indicator inactive for the current period. FromXML skips
// inactive records, so a saved workbook does not bring the chart back.
void TQvChartContainer::CloseSubChart(int index)
{
    if (index < 0 || index >= SubChartCount())
        return;
    auto entry = m_subCharts.begin() + index;
    if (entry->list) {
        TIndData *record = entry->list->GetItem(Period());
        // All listeners of OnChange are cut off before the record is deactivated, so SetActive
        // cannot call back into a chart that is being closed.
        disconnect(record, &TIndData::OnChange, nullptr, nullptr);
        record->SetActive(false);
    }
    // Called from the chart's own close button: it goes when its handler has returned.
    TIndChart *chart = entry->chart.release();
    // The entry's pointer was released just before, so erasing it does not delete the chart. The
    // iterator must not be used after this.
    m_subCharts.erase(entry);
    // The deletion waits for the event loop, so the chart and its splitter are hidden now to leave
    // the screen at once.
    chart->hide();
    if (chart->Splitter())
        chart->Splitter()->hide();
    chart->deleteLater();
    m_activeSubChart = -1;
    Layout();
}

void TQvChartContainer::applyOffsets()
{
    for (TIndChart *chart : charts())
        chart->SetFreeSpace(m_nav.MaximumOffset());
}

// The factor is a share of the container's width, 0.05 being 5 percent, so the navigation needs
// the width as well and resizeEvent has to pass on each new one.
void TQvChartContainer::SetMaxOffsFactor(double factor)
{
    m_nav.SetMaxOffsFactor(factor, width());
    m_settings.MaxOffsFactor = factor;
    applyOffsets();
}

// Switches the drawing tools and the stored period; the price and indicator series are not
// reloaded here.
void TQvChartContainer::SetPeriod(int period)
{
    for (TIndChart *chart : charts()) {
        TDrawTool *tool = chart->DrawTools().GetTool(period);
        // The outgoing tool is set idle while it is still the active one; otherwise it would
        // return in the middle of a drawing when its period is chosen again.
        chart->ActiveDrawTool()->SetDrawType(TDrawTool::Idle);
        chart->SetActiveDrawTool(tool);
    }
    m_settings.Period = period;
}

void TQvChartContainer::applyScrollBar()
{
    const ScrollBarState &state = m_nav.scrollBar();
    // Has to be compared before setVisible below, after which the two would be equal.
    const bool layoutChanges = state.visible != m_scrollBar->isVisibleTo(this);
    {
        // Without the blocker setRange and setValue would emit valueChanged, and ScrollBarScroll
        // would start a new step from inside this one.
        const QSignalBlocker blocker(m_scrollBar);
        m_scrollBar->setRange(state.minimum, state.maximum);
        m_scrollBar->setValue(state.position);
    }
    m_scrollBar->setVisible(state.visible);
    // Showing or hiding the bar changes the height left for the charts; a mere change of position
    // needs no new layout.
    if (layoutChanges)
        Layout();
}

// The common end of zooming, undoing, scrolling and choosing a bar count. A step without a range
// leaves the axes alone and only refreshes the free space and the scroll bar.
void TQvChartContainer::applyStep(const NavigationStep &step)
{
    applyOffsets();
    if (step.range) {
        m_mainChart->bottomAxis()->setMinMax(step.range->minimum, step.range->maximum);
        // Comes before Autoscale, which then replaces the automatic scale with a fixed one; if
        // Autoscale finds no range, the axes stay automatic.
        if (step.verticalAutomatic) {
            m_mainChart->leftAxis()->setAutomatic(true);
            m_mainChart->rightAxis()->setAutomatic(true);
        }
        if (step.autoscale)
            Autoscale(m_mainChart.get());
        // Runs after the main axis is set, because scaling the sub-charts reads mainRange. The
        // maximum is passed first.
        SyncBottomAxes(step.range->maximum, step.range->minimum);
    }
    applyScrollBar();
    m_mainChart->invalidate();
}

// Returns false when the navigation does not accept the choice, and then no axis changes and no
// signal is sent.
bool TQvChartContainer::SetDataCount(int index)
{
    NavigationStep step;
    if (!m_nav.SetDataCount(index, priceSpan(), mainRange(), width(), step))
        return false;
    m_mainChart->SetCandleCountIndex(m_nav.CandleCountIndex());
    Q_EMIT DataCountShown(m_nav.CandleCountIndex());
    applyStep(step);
    return true;
}

// The zoomed chart may be a sub-chart: its new range goes through the navigation to the main chart
// and from there to the others.
void TQvChartContainer::ChartZoom(TIndChart *sender)
{
    const ChartAxis *axis = sender->bottomAxis();
    applyStep(m_nav.zoom({axis->minimum(), axis->maximum()}, priceSpan()));
}

// The range comes from the navigation and not from the chart where the zoom was undone. The bar
// count choice is read back because undoing may have changed it.
void TQvChartContainer::ChartUndoZoom()
{
    const NavigationStep step = m_nav.undoZoom(priceSpan(), width());
    m_mainChart->SetCandleCountIndex(m_nav.CandleCountIndex());
    Q_EMIT DataCountShown(m_nav.CandleCountIndex());
    applyStep(step);
}

void TQvChartContainer::ScrollBarScroll(int position)
{
    applyStep(m_nav.scroll(position, mainRange()));
}

// Takes the maximum before the minimum. Both are doubles, so swapped arguments would compile
// without a warning.
void TQvChartContainer::SyncBottomAxes(double maximum, double minimum)
{
    for (const SubChart &sub : m_subCharts) {
        sub.chart->bottomAxis()->setMinMax(minimum, maximum);
        Autoscale(sub.chart.get());
    }
}

// Fits the vertical axes to the points in the main chart's visible range. Nothing changes for an
// indicator with a fixed scale, without any series on the main chart, or when no range can be
// found.
void TQvChartContainer::Autoscale(TIndChart *chart)
{
    if (!chart || m_mainChart->seriesCount() == 0)
        return;
    const TIndDataList *list = listOf(chart);
    if (hasFixedScale(list))
        return;
    const TReszveny &instrument = m_mainChart->Reszveny;
    const auto [first, last] =
        TimeAxisNavigation::shownPoints(mainRange(), instrument.Count, instrument.SeriesCount);
    std::vector<AutoscaleSource> sources;
    for (int i = 0; i < chart->seriesCount(); ++i) {
        qint64 from = first;
        // A period read from a damaged file can be any whole number: the start is worked out wide.
        if (list && i == 1)
            from = from - list->GetItem(Period())->Period3() + 1;
        // A Period3 of 0 would give first + 1 and is held at first. Taking at least 0 as the upper
        // bound keeps the clamp valid when first is negative, as its bounds must not cross.
        sources.push_back({chart->series(i), int(std::clamp<qint64>(from, 0, std::max(first, 0)))});
    }
    const std::optional<AxisSpan> range = autoscaleRange(sources, last, list && list->IndChartType == icForg);
    if (!range)
        return;
    // Both axes get the same range, so a value stands at the same height on either side.
    chart->leftAxis()->setMinMax(range->minimum, range->maximum);
    chart->rightAxis()->setMinMax(range->minimum, range->maximum);
}

// Turns an x value into a point index of the price series. With Count 500 and 200 points shown, x
// 300 gives 0 and x 499 gives 199. The result can lie outside the series, and callers must have
// checked that series 0 exists.
int TQvChartContainer::barAt(double x) const
{
    // A sub-chart's cursor snaps to its own points, which start later than the price series'.
    return roundInt(x) - m_mainChart->Reszveny.Count + m_mainChart->series(0)->count();
}

// Carries the cursor of the sending chart to the others and refreshes the info panels. The index
// that comes with the signal counts the sender's own points, so it is ignored and the bar is
// worked out from x.
void TQvChartContainer::CursorChange(TIndChart *sender, double x, int)
{
    if (!m_mainChart->series(0))
        return;
    const int bar = barAt(x);
    m_mainChart->ShowInfoText(bar);
    for (const SubChart &sub : m_subCharts) {
        if (sender != m_mainChart.get())
            ResyncCursorTool(sender->CursorTool(), m_mainChart->CursorTool());
        if (sender != sub.chart.get())
            ResyncCursorTool(sender->CursorTool(), sub.chart->CursorTool());
        sub.chart->GetInfoText(bar);
    }
}

// Refreshes the panels without a cursor move, for instance after the data changed. With 200 bars,
// a cursor at bar 0 or 260 goes to bar 199; with a single bar the newest is bar 0, for which
// ShowInfoText shows nothing.
void TQvChartContainer::ShowCursorBar()
{
    const ChartSeries *price = m_mainChart->series(0);
    if (!price || price->count() == 0)
        return;
    TQvCursorTool *cursor = m_mainChart->CursorTool();
    int bar = barAt(cursor->xValue());
    // Bar 0 has no change to show; a cursor off the bars (left there by other data) goes to the newest.
    if (bar < 1 || bar >= price->count()) {
        bar = price->count() - 1;
        cursor->setXValue(price->xValue(bar));
    }
    m_mainChart->ShowInfoText(bar);
    for (const SubChart &sub : m_subCharts) {
        ResyncCursorTool(cursor, sub.chart->CursorTool());
        sub.chart->GetInfoText(bar);
    }
}

// A right click on any axis is noted on the chart, but only the bottom axis opens the offset
// dialog.
void TQvChartContainer::ChartClickAxis(TIndChart *sender, ChartAxis *axis, Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    sender->SetAxisClicked(true);
    if (axis != sender->bottomAxis())
        return;
    // While zoomed, the percentage comes from the offset in pixels that the axis really has: 40 on
    // a chart 800 wide gives 5. Otherwise it is the stored factor times 100. The width test avoids
    // a division by zero.
    const int percent = m_nav.isZoomed() && sender->width() > 0
                            ? roundInt(double(sender->bottomAxis()->maximumOffset()) / sender->width() * 100)
                            : roundInt(MaxOffsFactor() * 100);
    int value = percent;
    // The dialog edits the value in place, and its answer is turned back into a share, 7 becoming
    // 0.07.
    if (EditXAxisOffset(value))
        SetMaxOffsFactor(value / 100.0);
}

// A finished drawing on one chart ends drawing mode on all of them and allows zooming again.
void TQvChartContainer::DrawOut()
{
    for (TIndChart *chart : charts()) {
        chart->ActiveDrawTool()->SetDrawType(TDrawTool::Idle);
        chart->zoomSettings().allow = true;
    }
    Q_EMIT OnDrawOut();
}

// Adds a copy of a vertical line to another chart under the current VertLineID. It leaves the
// counter alone, so the caller can give one ID to the whole group.
void TQvChartContainer::mirrorVertLine(TIndChart *chart, QPointF value)
{
    TDrawTool *tool = chart->ActiveDrawTool();
    tool->SetDrawType(DrawCodes::VertLine);
    TDrawComponent *line = DrawTypeFactory(tool->Objects(), DrawCodes::VertLine, value);
    line->GetPoint(0)->SetValue(value);
    line->RefreshPixels();
    line->ID = m_settings.VertLineID;
    chart->invalidate();
}

// The line just drawn is the last object of the active tool. With VertLineID 7 it and its copies
// on the sub-charts all get 7, and the counter moves to 8 only afterwards.
void TQvChartContainer::MainVertLineCreated(QPointF value)
{
    if (TDrawComponent *line = m_mainChart->ActiveDrawTool()->Objects().Last())
        line->ID = m_settings.VertLineID;
    for (const SubChart &sub : m_subCharts)
        mirrorVertLine(sub.chart.get(), value);
    ++m_settings.VertLineID;
}

void TQvChartContainer::SubVertLineCreated(DrawingSurface *chart, QPointF value)
{
    TIndChart *drawnOn = nullptr;
    for (const SubChart &sub : m_subCharts) {
        // The signal carries the base class pointer, so each chart is converted to that base
        // before the comparison.
        if (static_cast<DrawingSurface *>(sub.chart.get()) == chart)
            drawnOn = sub.chart.get();
    }
    // Leaves before any line or the counter is touched when the sender is not one of the current
    // sub-charts.
    if (!drawnOn)
        return;
    if (TDrawComponent *line = drawnOn->ActiveDrawTool()->Objects().Last())
        line->ID = m_settings.VertLineID;
    mirrorVertLine(m_mainChart.get(), value);
    m_mainChart->repaint();
    for (const SubChart &sub : m_subCharts) {
        if (sub.chart.get() != drawnOn)
            mirrorVertLine(sub.chart.get(), value);
    }
    ++m_settings.VertLineID;
}

// Moves the lines on the sub-charts that share the ID of the line moved on the main chart.
void TQvChartContainer::VertLineMoved(QPointF value, int id)
{
    for (const SubChart &sub : m_subCharts) {
        TDrawTool *tool = sub.chart->ActiveDrawTool();
        for (int i = 0; i < tool->ObjectCount(); ++i) {
            // Only linked vertical lines: every other drawing has ID 0 too.
            auto *line = dynamic_cast<TVertLine *>(tool->GetObject(i));
            if (!line || line->ID != id)
                continue;
            line->GetPoint(0)->SetValue(value);
            // The second point takes only the new x and keeps its own y, while the first takes the
            // whole value.
            line->GetPoint(1)->XValue = value.x();
            line->RefreshPixels();
        }
        // repaint draws at once instead of waiting for the event loop, so the copies keep up with
        // the dragged line.
        sub.chart->repaint();
    }
}

// Builds the main chart's title, with the values under the mouse when withCursor is set. It also
// updates the container's caption and emits CaptionChanged, but only when the text differs, as
// this runs on each mouse move. The chart may be null; without prices the title is empty.
QString TQvChartContainer::BuildTitle(TIndChart *chart, int x, int y, bool withCursor)
{
    const ChartSeries *price = m_mainChart->series(0);
    if (!price || price->count() == 0)
        return {};
    const TReszveny &instrument = m_mainChart->Reszveny;
    const QString caption = ChartTitleText::caption(instrument.InstData.Name, Period());
    if (caption != m_caption) {
        m_caption = caption;
        Q_EMIT CaptionChanged(caption);
    }
    QString title;
    if (!instrument.DataList.isEmpty())
        title = ChartTitleText::build(instrument.InstData.Name, instrument.InstData.Code, Period(),
                                      price->label(0),
                                      instrument.DataList.GetDate(instrument.DataList.count() - 1));
    const ChartSeries *first = chart ? chart->series(0) : nullptr;
    if (first && first->count() > 0 && withCursor) {
        // The same conversion as in barAt, but from a pixel. The sender's x can be read on the
        // main chart's axis because Layout gives all charts the same width and dressLikeMain the
        // same side margins.
        const int bar = roundInt(m_mainChart->bottomAxis()->toValue(x)) + price->count() - instrument.Count;
        TitleCursor cursor;
        if (bar >= 0 && bar < first->count())
            cursor.xLabel = first->label(bar);
        // The height is read on the sender's own axis, since each chart has its own vertical
        // scale.
        cursor.y = chart->leftAxis()->toValue(y);
        cursor.largestY = first->maxYValue();
        title += ChartTitleText::cursorText(cursor);
    }
    return title;
}

// When a workbook is being restored its indicators come from FromXML, so the default ones are left
// out. The main chart loads its settings before the defaults are added, because new sub-charts
// copy its look.
void TQvChartContainer::LoadIniSettings(bool restoring)
{
    m_settings.loadIni();
    SetMaxOffsFactor(m_settings.MaxOffsFactor);
    RemoveAllSubCharts();
    m_mainChart->LoadIniSettings();
    if (!restoring)
        LoadDefaultIndicators();
    for (const SubChart &sub : m_subCharts)
        sub.chart->LoadIniSettings();
}

void TQvChartContainer::LoadDefaultIndicators()
{
    IndicatorSettingsFile file;
    if (file.load(IndicatorSettingsFile::defaultFileName()) == IndicatorSettingsFile::Status::Broken &&
        file.firstReport()) {
        // Told once the event loop runs again: a new chart reads the file while it is being made, before
        // its window can listen.
        const QString message =
            file.brokenFileText() + QStringLiteral("\rAz új grafikonok indikátorok nélkül nyílnak meg.");
        // With this as the context object, Qt drops the queued call if the container is destroyed
        // before it runs.
        QMetaObject::invokeMethod(
            this, [this, message] { Q_EMIT IndicatorFileError(message); }, Qt::QueuedConnection);
    }
    m_lists.loadDefaults(file);
    for (TIndDataList *list : m_lists.activeIn(Period())) {
        // Settings are looked up by the list's place in m_lists and the period. If the file has
        // none, ReadParams is skipped and the indicator keeps the values it was created with.
        const XmlNode settings = file.periodElement(m_lists.indexOf(list), Period());
        if (list->IndChartType != icNone) {
            if (auto *chart = qobject_cast<TCustomIndChart *>(AddIndChart(list)); chart && !settings.isNull())
                chart->ReadParams(settings);
        } else if (list->IndSeriesType != isNone) {
            if (auto *series = qobject_cast<TCustomIndSeries *>(AddIndSeries(list));
                series && !settings.isNull())
                series->ReadParams(settings);
        }
    }
}

// The order of the children is part of the format: the main chart is written first and the lists
// second, and FromXML reads them by position.
XmlNode TQvChartContainer::ToXML(XmlNode parent) const
{
    // Worked on as a copy because the method is const and the current offset factor is held by the
    // navigation.
    ChartContainerSettings settings = m_settings;
    settings.MaxOffsFactor = MaxOffsFactor();
    XmlNode node = settings.writeXml(parent);
    m_mainChart->ToXML(node);
    // Gives -1 for a list drawn as an overlay series or not drawn at all, since its Chart is then
    // no sub-chart.
    const auto subChartIndex = [this](const TIndDataList &list) {
        return IndexOfSubChart(qobject_cast<const TIndChart *>(list.Chart.data()));
    };
    const std::vector<XmlNode> elements = m_lists.toXML(node, subChartIndex);
    // The elements stand in the order of m_lists, so the same index finds the list and its
    // element; a sub-chart adds its own state to that element.
    for (size_t i = 0; i < elements.size(); ++i) {
        const int index = subChartIndex(*m_lists.at(int(i)));
        if (index >= 0)
            GetIndChart(index)->ToXML(elements[i]);
    }
    return node;
}

// Restores the settings, the main chart and then the indicators. The period must be set before the
// lists are walked, because it picks the record that decides whether an indicator is shown.
void TQvChartContainer::FromXML(const XmlNode &node, const InstrumentsById &instruments)
{
    const XmlNode mainNode = ChartContainerSettings::childAt(node, 0);
    const XmlNode listsNode = ChartContainerSettings::childAt(node, 1);
    m_settings.readXml(node);
    SetMaxOffsFactor(m_settings.MaxOffsFactor);
    SetPeriod(m_settings.Period);
    m_mainChart->FromXML(mainNode, instruments);
    // Lists already present are kept and the read ones are added behind them, so only those from
    // here on are built.
    const int firstNew = m_lists.count();
    m_lists.fromXML(listsNode);
    for (int i = firstNew; i < m_lists.count(); ++i) {
        TIndDataList *list = m_lists.at(i);
        // An inactive list stays in m_lists without getting a series or chart.
        if (!list->GetItem(Period())->Active())
            continue;
        const TIndData &settings = *list->GetItem(Period());
        if (list->IndSeriesType != isNone) {
            if (auto *calc = dynamic_cast<IndicatorCalc *>(AddIndSeries(list)))
                calc->SetParams(settings);
        } else if (list->IndChartType != icNone) {
            TIndChart *chart = AddIndChart(list);
            if (auto *calc = dynamic_cast<IndicatorCalc *>(chart))
                calc->SetParams(settings);
            if (chart && !list->XmlNode().isNull())
                chart->FromXML(list->XmlNode());
        }
    }
    // AddIndChart laid each chart out before its own saved state was read, so the places are
    // worked out once more.
    Layout();
}

void TQvChartContainer::SetChartColor(const QColor &color)
{
    for (TIndChart *chart : charts()) {
        chart->setPanelColor(color);
        if (chart->Splitter())
            chart->Splitter()->SetColor(color);
    }
    // paintEvent fills the area around the charts with the main chart's panel colour, so the
    // container itself needs repainting too.
    update();
}

void TQvChartContainer::SetGradientColors(const QColor &start, const QColor &end, bool useMiddle,
                                          const QColor &middle)
{
    for (TIndChart *chart : charts()) {
        chart->gradient().start = start;
        chart->gradient().end = end;
        // An invalid colour stands for a gradient without a middle colour.
        chart->gradient().middle = useMiddle ? middle : QColor();
        chart->invalidate();
    }
}

void TQvChartContainer::SetGradientVisible(bool visible)
{
    for (TIndChart *chart : charts()) {
        chart->gradient().visible = visible;
        chart->setBackWallTransparent(!visible);
    }
}

void TQvChartContainer::SetGradientDirection(int direction)
{
    for (TIndChart *chart : charts()) {
        chart->gradient().direction = ChartGradient::directionFromCode(direction);
        chart->invalidate();
    }
}

// The setting is what ToXML saves, while sub-charts added later take the colour from the main
// chart's left axis; both must therefore be written.
void TQvChartContainer::SetAxisColor(const QColor &color)
{
    m_settings.AxisColor = int(ChartColor::toBgr(color));
    for (TIndChart *chart : charts())
        SetChartAxisColor(chart, color);
}

// Not kept in m_settings; a sub-chart added later copies the visibility from the main chart.
void TQvChartContainer::SetAxesVisible(bool left, bool right)
{
    for (TIndChart *chart : charts())
        SetChartAxesVisible(chart, left, right);
}

void TQvChartContainer::SetGridColor(const QColor &color)
{
    m_settings.GridColor = int(ChartColor::toBgr(color));
    for (TIndChart *chart : charts()) {
        for (ChartAxis *axis : {chart->leftAxis(), chart->rightAxis(), chart->bottomAxis()})
            axis->look().grid.color = color;
    }
}

void TQvChartContainer::SetGridWidth(int width)
{
    m_settings.GridWidth = width;
    for (TIndChart *chart : charts()) {
        for (ChartAxis *axis : {chart->leftAxis(), chart->rightAxis(), chart->bottomAxis()})
            axis->look().grid.width = width;
    }
}

// The code number is stored as given and translated to a Qt pen style only for the axes.
void TQvChartContainer::SetGridStyle(int style)
{
    m_settings.GridStyle = style;
    for (TIndChart *chart : charts()) {
        for (ChartAxis *axis : {chart->leftAxis(), chart->rightAxis(), chart->bottomAxis()})
            axis->look().grid.style = ChartColor::penStyleFromCode(style);
    }
}

void TQvChartContainer::SetGridVisible(bool visible)
{
    m_settings.GridVisible = visible;
    for (TIndChart *chart : charts())
        SetChartGridVisible(chart, visible);
}

void TQvChartContainer::SetInfoPanelVisible(bool visible)
{
    m_settings.InfoPanelVisible = visible;
    for (TIndChart *chart : charts())
        chart->invalidate();
}

// Adds one element per chart under History, holding the drawings of the period being shown.
void TQvChartContainer::TakeSnapshot(TDrawToolHistList *list)
{
    XmlNode history = list->PushSnapshot().documentElement().firstChild(QStringLiteral("History"));
    for (TIndChart *chart : charts())
        chart->ActiveDrawTool()->ToXML(history.appendChild(SnapshotElementName(chart)), 0);
}

// A new change starts a new line of history, so the states that could be redone no longer follow
// from it.
void TQvChartContainer::DrawToolChanged()
{
    TakeSnapshot(m_history->UndoList());
    m_history->RedoList()->Clear();
}

void TQvChartContainer::ClearDrawHistory()
{
    m_history->UndoList()->Clear();
    m_history->RedoList()->Clear();
}

// Makes this container show the same as the other one. Period and lists come first, then the main
// chart, whose look and prices the indicators need, then the overlay series and last the
// sub-charts.
void TQvChartContainer::CopyFrom(TQvChartContainer &other)
{
    SetMaxOffsFactor(other.MaxOffsFactor());
    m_settings.AxisColor = other.m_settings.AxisColor;
    m_settings.GridColor = other.m_settings.GridColor;
    m_settings.GridVisible = other.m_settings.GridVisible;
    // Carried over so that new vertical lines here do not reuse an ID already taken by lines in
    // the copied state.
    m_settings.VertLineID = other.m_settings.VertLineID;
    SetPeriod(other.Period());
    // The copy keeps lists of its own, so it never reaches into the other container's.
    std::map<const TIndDataList *, TIndDataList *> copies;
    for (const auto &list : other.m_lists.lists()) {
        auto copy = std::make_unique<TIndDataList>();
        copy->Assign(*list);
        for (int p = 0; p < TIndDataList::PeriodCount; ++p)
            copy->GetItem(p)->SetProportion(list->GetItem(p)->Proportion());
        // Maps each original list to its copy, so the loops below can build from the copy while
        // walking the other container's charts.
        copies[list.get()] = m_lists.append(std::move(copy));
    }
    m_mainChart->CopyFrom(*other.m_mainChart);
    for (const auto &list : other.m_lists.lists()) {
        const auto *series = qobject_cast<const ChartSeries *>(list->Chart.data());
        // Only overlays on the other main chart are handled here; lists with a sub-chart, or not
        // drawn, have no such series.
        if (!series || series->chart() != other.m_mainChart.get())
            continue;
        auto *copy = qobject_cast<TCustomIndSeries *>(AddIndSeries(copies[list.get()]));
        if (const auto *original = qobject_cast<const TCustomIndSeries *>(series); copy && original) {
            // The parameters are copied before Calculate, which works from them and from this
            // container's own prices.
            copy->CopyFrom(*original);
            copy->Calculate(*m_mainChart);
        }
    }
    for (const SubChart &sub : other.m_subCharts) {
        // A sub-chart without a list has nothing its factory could be called with, so it is not
        // copied.
        if (!sub.list)
            continue;
        if (TIndChart *chart = AddIndChart(copies[sub.list])) {
            chart->CopyFrom(*sub.chart);
            if (auto *calc = dynamic_cast<IndicatorCalc *>(chart))
                calc->Calculate(*m_mainChart);
        }
    }
    Layout();
    update();
}

void TQvChartContainer::paintEvent(QPaintEvent *event)
{
    // The charts paint every pixel of their own: only what lies around them is filled.
    QRegion back = event->region();
    // A hidden chart paints nothing, so its area stays in the region to be filled.
    if (!m_mainChart->isHidden())
        back -= m_mainChart->geometry();
    for (int i = 0; i < SubChartCount(); ++i) {
        if (const TIndChart *chart = GetIndChart(i); chart && !chart->isHidden())
            back -= chart->geometry();
    }
    QPainter painter(this);
    for (const QRect &r : back)
        painter.fillRect(r, m_mainChart->panelColor());
}

void TQvChartContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The free space depends on the width, so the navigation learns the new one before the offsets
    // are applied and the charts placed.
    m_nav.resize(width());
    applyOffsets();
    Layout();
}
