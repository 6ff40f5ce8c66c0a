#include "ChartFixtures.h"
#include "charts/GrafFrissThread.h"
#include "charts/IndChart.h"
#include "charts/IndData.h"
#include "charts/IndicatorCatalog.h"
#include "charts/InfoShape.h"
#include "charts/PreviewForm.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "core/Reszveny.h"
#include "core/XrChangeMgr.h"
#include "dataservice/IntradayTrades.h"
#include "platform/DayNumber.h"

#include <QCoreApplication>
#include <QDate>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QDate Day(2024, 3, 12);

// Trade i at 9:59:30 + 7 i seconds, or, with second given, all at that second of the day.
QString tradeLines(int first, int count, int second = -1)
{
    QString text;
    for (int i = first; i < first + count; ++i) {
        const int at = second >= 0 ? second : 10 * 3600 - 30 + i * 7;
        text += QStringLiteral("%1;2024.03.12 %2:%3:%4;7;%5,5;10\n")
                    .arg(i + 1)
                    .arg(at / 3600)
                    .arg(at / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(at % 60, 2, 10, QLatin1Char('0'))
                    .arg(100 + i % 5);
    }
    return text;
}

int area(const QRegion &region)
{
    int pixels = 0;
    for (const QRect &r : region)
        pixels += r.width() * r.height();
    return pixels;
}

// An indicator with its kind's defaults, switched on for the container's period.
void addIndicator(TQvChartContainer &container, TIndSeriesType series, TIndChartType chart)
{
    TIndDataList *list = container.IndDataLists().append(NewIndicatorList(series, chart));
    list->GetItem(container.Period())->SetActive(true);
}

// A live 1-minute chart of 2,000 bars in a container of 1000x600, fed by a real trade list, with a moving
// average, the Bollinger band and the parabolic SAR over the prices and a volume sub-chart below.
class LiveRepaint : public testing::Test
{
protected:
    void SetUp() override
    {
        const int day = int(DayNumber::fromDate(Day));
        view = std::make_unique<TQuorvelView>(nullptr, day - 30, day, false);
        container = view->ChartContainer();
        container->resize(1000, 600);
        container->SetPeriod(1);
        TReszveny &r = view->Reszveny();
        r.InstData.Id = 7;
        r.InstData.Code = QStringLiteral("LIVE");
        r.InstData.Name = QStringLiteral("Live");
        const double end = DayNumber::fromDate(Day) + 10.0 / 24;
        for (int i = 0; i < Bars; ++i) {
            const double close = 100 + 3 * std::sin(i / 40.0);
            r.DataList.AddData({.Date = end - (Bars - 1 - i) / 1440.0,
                                .Low = close - 2,
                                .High = close + 3,
                                .Open = close - 1,
                                .Close = close,
                                .Volume = 1000});
        }
        r.Count = r.LoadedCount = r.SeriesCount = Bars;
        r.XValueList.addRange(0, Bars);
        r.takeLastBar();
        RegisterIndicatorKinds();
        for (const auto &[series, chart] :
             {std::pair{isMVA, icNone}, {isBoll, icNone}, {isSar, icNone}, {isNone, icForg}})
            addIndicator(*container, series, chart);
        view->RebuildIndicators();
        TGrafFrissThread &worker = view->RefreshWorker();
        worker.setDaySources([day] { return day; }, [day] { return day; });
        worker.setTradeSource([this](QStringList &lines, int from, quint32 *generation) {
            feed.KoteslistGet2(lines, from, generation);
        });
        feed.HandleReply(tradeLines(0, next));
        view->GrafRajz();
        worker.SetStopped(false);
        view->DataChanged(ckIntra);
        render();
    }

    void tick(int second = -1)
    {
        feed.HandleReply(tradeLines(next, 20, second));
        next += 20;
        view->DataChanged(ckIntra);
    }
    QImage render()
    {
        QImage image(container->size(), QImage::Format_RGB32);
        container->render(&image);
        return image;
    }
    // The container as the screen shows it. A chart asks for its repaint once the event loop comes round: one
    // pass works out where, the next paints.
    QImage onScreen()
    {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        return container->screen()
            ->grabWindow(container->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage renderWhole()
    {
        for (int i = 0; i < container->SubChartCount(); ++i)
            container->GetIndChart(i)->invalidate();
        view->MainChart()->invalidate();
        return render();
    }

    static constexpr int Bars = 2000;
    ScopedGlobalIni ini;
    IntradayTrades feed;
    std::unique_ptr<TQuorvelView> view;
    TQvChartContainer *container = nullptr;
    int next = 30;
};

// The overlays go on from their state and the sub-chart keeps the points that came out as they were, so
// each chart repaints only the newest bar's columns.
TEST_F(LiveRepaint, TickInTheNewestBarRepaintsPartOfTheChartAsAWholeRepaintWould)
{
    const int lastSecond = 10 * 3600 - 30 + (next - 1) * 7;
    for (int round = 0; round < 3; ++round) {
        tick(lastSecond + 1 + round);
        const QImage partial = render();
        const TQvChart *chart = view->MainChart();
        EXPECT_LT(area(chart->lastRepaintedRegion()), chart->width() * chart->height() / 4) << round;
        const TIndChart *sub = container->GetIndChart(0);
        EXPECT_LT(area(sub->lastRepaintedRegion()), sub->width() * sub->height() / 4) << round;
        EXPECT_TRUE(partial == renderWhole()) << round;
    }
}

// The cross cursor, the readout in the title line and the info panels follow the mouse over the cached
// frames.
TEST_F(LiveRepaint, CrossCursorMoveRepaintsLittleAsAWholeRepaintWould)
{
    view->SetCursorMode(2);
    TQvChart *chart = view->MainChart();
    render();
    const QRect plot = chart->plotRect();
    for (const QPoint at :
         {plot.center(), plot.topLeft() + QPoint(40, 30), plot.bottomRight() - QPoint(30, 20)}) {
        QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(chart, &move);
        const QImage partial = render();
        EXPECT_LT(area(chart->lastRepaintedRegion()), chart->width() * chart->height() / 4) << at.x();
        EXPECT_TRUE(partial == renderWhole()) << at.x();
    }
}

// The parts of a widget the window repainted.
class PaintedArea : public QObject
{
public:
    explicit PaintedArea(QWidget *widget) { widget->installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// On screen, a tick and a cursor move ask the window to repaint only what they changed, and the window then
// shows what a whole repaint shows.
TEST_F(LiveRepaint, OnScreenATickOrACursorMoveRepaintsLittleAndShowsAWholeRepaint)
{
    container->show();
    TQvChart *chart = view->MainChart();
    TIndChart *sub = container->GetIndChart(0);
    PaintedArea painted(chart), subPainted(sub);
    const int lastSecond = 10 * 3600 - 30 + (next - 1) * 7;
    tick(lastSecond + 1);
    onScreen();
    view->SetCursorMode(2);
    onScreen();
    const QRect plot = chart->plotRect();
    struct Change
    {
        std::function<void()> make;
        bool tick;
    };
    const Change changes[] = {
        {[&] { tick(lastSecond + 2); }, true},
        {[&] { tick(lastSecond + 3); }, true},
        {[&] {
             const QPoint at = plot.center();
             QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
             QCoreApplication::sendEvent(chart, &move);
         },
         false},
    };
    for (const Change &change : changes) {
        // The whole repaint of the round before reaches the screen too.
        onScreen();
        painted.region = subPainted.region = QRegion();
        change.make();
        const QImage shown = onScreen();
        EXPECT_GT(area(painted.region), 0);
        EXPECT_LT(area(painted.region), chart->width() * chart->height() / 4);
        if (change.tick) {
            EXPECT_GT(area(subPainted.region), 0);
            EXPECT_LT(area(subPainted.region), sub->width() * sub->height() / 4);
        }
        EXPECT_TRUE(shown == renderWhole());
    }
    container->hide();
}

TEST_F(LiveRepaint, TickThatOpensBarsRepaintsAsAWholeRepaintWould)
{
    const double newest = view->MainChart()->bottomAxis()->maximum();
    tick();
    const ChartAxis *bottom = view->MainChart()->bottomAxis();
    ASSERT_GT(bottom->maximum(), newest);
    // The sub-chart shows the new bars with the main chart at once.
    const ChartAxis *subBottom = container->GetIndChart(0)->bottomAxis();
    EXPECT_EQ(subBottom->minimum(), bottom->minimum());
    EXPECT_EQ(subBottom->maximum(), bottom->maximum());
    const QImage partial = render();
    EXPECT_TRUE(partial == renderWhole());
}

// The pixels an info panel sets whatever lies below it (its text and frame), in its chart's own pixels: those
// that come out the same drawn over white and over black.
std::vector<std::pair<QPoint, QRgb>> solidPixels(TInfoShape &panel, const QSize &size)
{
    QImage over[2] = {QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32)};
    over[0].fill(Qt::white);
    over[1].fill(Qt::black);
    for (QImage &image : over) {
        QPainter painter(&image);
        panel.DrawShape(painter);
    }
    std::vector<std::pair<QPoint, QRgb>> solid;
    const QRect area = panel.paintedArea() & QRect(QPoint(), size);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (over[0].pixel(x, y) == over[1].pixel(x, y))
                solid.emplace_back(QPoint(x, y), over[0].pixel(x, y));
        }
    }
    return solid;
}

// Of the info panels' text and frame pixels, those the container's image shows otherwise.
int coveredPanelPixels(const QImage &image, const std::vector<std::pair<TIndChart *, TInfoShape *>> &panels)
{
    int covered = 0;
    for (const auto &[chart, panel] : panels) {
        const auto solid = solidPixels(*panel, chart->size());
        EXPECT_GT(solid.size(), 20u);
        for (const auto &[at, color] : solid)
            covered += image.pixel(chart->pos() + at) != color;
    }
    return covered;
}

// The series run densely under the info panels; the panels' texts show above them after a whole repaint,
// after a live tick's partial one and after a cursor move, in the frame and on the screen.
TEST_F(LiveRepaint, InfoPanelTextsShowAboveTheSeries)
{
    TQvChart *chart = view->MainChart();
    TIndChart *sub = container->GetIndChart(0);
    const std::vector<std::pair<TIndChart *, TInfoShape *>> panels = {
        {chart, chart->InfoShape()}, {chart, chart->IndInfoShape()}, {sub, sub->InfoShape()}};
    for (const auto &[owner, panel] : panels)
        ASSERT_TRUE(panel->isActive());
    EXPECT_EQ(coveredPanelPixels(renderWhole(), panels), 0);

    const int lastSecond = 10 * 3600 - 30 + (next - 1) * 7;
    tick(lastSecond + 1);
    EXPECT_EQ(coveredPanelPixels(render(), panels), 0);

    container->show();
    onScreen();
    tick(lastSecond + 2);
    EXPECT_EQ(coveredPanelPixels(onScreen(), panels), 0);
    // The cross cursor: the panels show the bar under the mouse.
    view->SetCursorMode(2);
    onScreen();
    const QPoint at = chart->plotRect().center();
    QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &move);
    EXPECT_EQ(coveredPanelPixels(onScreen(), panels), 0);
    container->hide();
}

// A print preview captures the chart dressed for the page: the window behind it keeps showing the chart as
// it was.
TEST_F(LiveRepaint, ThePrintPreviewLeavesTheChartOnTheScreenAsItWas)
{
    container->show();
    const int lastSecond = 10 * 3600 - 30 + (next - 1) * 7;
    tick(lastSecond + 1);
    const QImage before = onScreen();
    // A tick whose repaint is still to come when the preview captures.
    tick(lastSecond + 2);
    TPreviewForm preview;
    preview.ChartContainer = container;
    preview.show();
    const QImage shown = onScreen();
    const QImage grabbed = container->grab().toImage().convertToFormat(QImage::Format_RGB32);
    preview.close();
    const QImage whole = renderWhole();
    EXPECT_FALSE(shown == before) << "the tick shows";
    EXPECT_TRUE(shown == whole);
    EXPECT_TRUE(grabbed == whole);
    container->hide();
}

} // namespace
