/*
 * Drives the indicator classes through a real chart container: bars go into the main chart,
 * indicator lists are added, and the resulting overlays and sub-charts are checked for points,
 * captions, info texts, scales, saved settings, copying and dragging. The fixture's helpers make
 * the list and its active record first, then let the container create the chart object linked to
 * it. A changed record is expected to reach that object by itself, but after a change to the bars
 * the tests call Calculate or Recalculate. The last two tests compare overlays that go on from
 * earlier results with fully calculated ones and demand equal points.
 */
#include "ChartFixtures.h"
#include "chartengine/AnnotationTool.h"
#include "chartengine/CandleSeries.h"
#include "chartengine/ColorLineTool.h"
#include "charts/CustomIndSeries.h"
#include "charts/IndChartKinds.h"
#include "charts/IndData.h"
#include "charts/IndicatorCalc.h"
#include "charts/IndicatorCatalog.h"
#include "charts/IndicatorSettingsFile.h"
#include "charts/InfoShape.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "charts/SubChartMath.h"
#include "core/InstrumentsById.h"
#include "core/XmlAttr.h"
#include "platform/DayNumber.h"
#include "platform/HunFormat.h"

#include <QApplication>
#include <QDate>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Fixture with a container whose main chart can be filled with simple bars, plus helpers that add
// an indicator the way the container expects it. The kinds are registered before the base fixture
// sets up, so they are known before a test asks for one.
class IndicatorChartsTest : public ContainerFixture
{
protected:
    void SetUp() override
    {
        RegisterIndicatorKinds();
        ContainerFixture::SetUp();
    }

    // n daily bars, the newest shown of them shown, rising closes 1, 2, ...; x = bar + 1000 - n.
    void fillBars(int n, int shown, double volume = 1000)
    {
        TQvChart *main = container->MainChart();
        TReszveny &r = main->Reszveny;
        auto *series = new CandleSeries(main);
        const double first = DayNumber::fromDate(QDate(2011, 1, 3));
        for (int i = 0; i < n; ++i) {
            const double close = i + 1;
            r.DataList.AddData({.Date = first + i,
                                .Low = close - 0.5,
                                .High = close + 0.5,
                                .Open = close,
                                .Close = close,
                                .Volume = volume});
            // Hidden bars go into DataList alone. With 60 bars and 40 shown, bars 0 to 19 are left
            // out here and the series starts at bar 20 with x = 960; calculations can still warm
            // up on the hidden ones.
            if (i >= n - shown)
                series->addOHLC(i + 1000 - n, close, close + 0.5, close - 0.5, close,
                                HunFormat::dateTimeToStr(first + i));
        }
        main->addSeries(series);
        // Count stays 1000 however few bars are loaded, which puts the newest bar at x = 999 for
        // any n. The tests below rely on that fixed x.
        r.Count = 1000;
        r.LoadedCount = n;
        r.SeriesCount = shown;
    }

    // Appends a list for one kind, the other argument being 0, and switches on its record for the
    // container's current period. It creates no chart object; that is left to AddIndSeries or
    // AddIndChart.
    TIndDataList *addList(int seriesKind, int chartKind)
    {
        TIndDataList *list = container->IndDataLists().append(NewIndicatorList(seriesKind, chartKind));
        list->GetItem(container->Period())->SetActive(true);
        return list;
    }

    // Adds a sub-chart of the given kind and hands it the parameters of its active record. The
    // result is null when the created object is not a T, so a wrong kind shows up as a failed
    // assertion in the tests that check it.
    template <typename T> T *addChart(int kind)
    {
        TIndDataList *list = addList(0, kind);
        auto *chart = dynamic_cast<T *>(container->AddIndChart(list));
        if (chart)
            chart->SetParams(*list->GetItem(container->Period()));
        return chart;
    }

    TIndData &record(TIndDataList *list) { return *list->GetItem(container->Period()); }

    ScopedGlobalIni ini;
};

} // namespace

TEST_F(IndicatorChartsTest, EveryKindIsCreatedCalculatedAndLinked)
{
    fillBars(60, 40);
    // Running to the last kind means that a newly added overlay kind is covered here without a
    // change to the test.
    for (int kind = isMVA; kind <= LastIndSeriesType; ++kind) {
        TIndDataList *list = addList(kind, 0);
        auto *series = qobject_cast<TCustomIndSeries *>(container->AddIndSeries(list));
        ASSERT_TRUE(series) << kind;
        EXPECT_EQ(list->Chart, series);
        EXPECT_GT(series->count(), 0) << kind;
        // Whatever the warm-up cuts off, it is cut at the old end: the last point still belongs to
        // the newest bar.
        EXPECT_EQ(series->xValue(series->count() - 1), 999);
    }
    for (int kind = icForg; kind <= LastIndChartType; ++kind) {
        auto *chart = addChart<TCustomIndChart>(kind);
        ASSERT_TRUE(chart) << kind;
        chart->Calculate(*container->MainChart());
        EXPECT_EQ(chart->IndChartType(), kind);
        // An assertion that ends the test, because the checks after it read the point at count -
        // 1.
        ASSERT_GT(chart->series(0)->count(), 0) << kind;
        EXPECT_LE(chart->series(0)->count(), 40) << kind;
        // The label checked next is that of bar 59, 59 days after the first bar's day.
        EXPECT_EQ(chart->series(0)->xValue(chart->series(0)->count() - 1), 999) << kind;
        // Points carry the bars' date labels without a text each.
        EXPECT_EQ(chart->series(0)->label(chart->series(0)->count() - 1), QStringLiteral("2011.03.03"))
            << kind;
    }
    // The loop added one sub-chart for each kind from icForg on, so this equality also needs
    // icForg to be 1 and the numbering to have no gaps.
    EXPECT_EQ(container->SubChartCount(), LastIndChartType);
    QImage image(800, 600, QImage::Format_ARGB32);
    container->render(&image);
}

TEST_F(IndicatorChartsTest, ChangingARecordRecalculatesAndSwitchingItOffRemovesAtOnce)
{
    fillBars(30, 30);
    TIndDataList *list = addList(isMVA, 0);
    auto *series = qobject_cast<TMVASeries *>(container->AddIndSeries(list));
    ASSERT_TRUE(series);
    // No Calculate call follows: the record itself must trigger it. 30 bars with a window of 25
    // leave 30 - 25 + 1 = 6 points.
    record(list).SetPeriod1(25);
    EXPECT_EQ(series->count(), 6);
    record(list).SetMVASeriesType(2);
    EXPECT_EQ(series->IndName(), QStringLiteral("MVAMin"));
    EXPECT_EQ(series->GetCaption(), QStringLiteral("MVAMin(25)"));

    record(list).SetActive(false);
    // The one series left is the candle series from fillBars.
    EXPECT_EQ(container->MainChart()->seriesCount(), 1);
    EXPECT_TRUE(list->Chart.isNull());
    // Unlinked: a later change reaches nothing.
    record(list).SetActive(true);
    // Carries out pending deleteLater calls, so that the next change to the record would meet a
    // destroyed series if the link were still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    record(list).SetPeriod1(3);

    TIndDataList *rsiList = addList(0, icRSI);
    ASSERT_TRUE(container->AddIndChart(rsiList));
    record(rsiList).SetActive(false);
    EXPECT_EQ(container->SubChartCount(), 0);
    EXPECT_TRUE(rsiList->Chart.isNull());
    record(rsiList).SetPeriod1(3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(IndicatorChartsTest, SarCaptionShowsTheFactorsTheSettingsStoreWhole)
{
    fillBars(10, 10);
    TIndDataList *list = addList(isSar, 0);
    auto *sar = qobject_cast<TSARSeries *>(container->AddIndSeries(list));
    ASSERT_TRUE(sar);
    sar->SetParams(record(list));
    // The record holds 2 for the acceleration, while the series caption shows it as a hundredth of
    // that, 0,02. The indicator name further down is built from the record and keeps the 2. Both
    // texts are fixed here, so neither form may be carried over to the other.
    EXPECT_EQ(sar->GetCaption(), QStringLiteral("Parabolic SAR(2, 0,02)"));
    EXPECT_EQ(sar->InfoName(), sar->GetCaption());
    EXPECT_EQ(GetIndicatorName(*list, container->Period()), QStringLiteral("Parabolic SAR (2, 2)"));
    EXPECT_EQ(sar->pointerSize(), 1);
    EXPECT_FALSE(sar->isLineVisible());
}

TEST_F(IndicatorChartsTest, BollingerBandsShowInTheInfoPanelAndCountForTheRange)
{
    fillBars(30, 30);
    TIndDataList *list = addList(isBoll, 0);
    auto *boll = qobject_cast<TBollSeries *>(container->AddIndSeries(list));
    ASSERT_TRUE(boll);
    // The default window is 20, so 30 bars give 30 - 20 + 1 = 11 points, the first at bar 19.
    ASSERT_EQ(boll->count(), 11);
    EXPECT_GT(boll->UpperBand(0), boll->yValue(0));
    EXPECT_LT(boll->LowerBand(0), boll->yValue(0));
    double low, high;
    ASSERT_TRUE(boll->valueRange(0, boll->count(), low, high));
    // Closes rise by 1 per bar, so every window has the same spread and the newest upper band is
    // the highest value. The range has to include the bands, not just the middle line, or the
    // scale would cut them off.
    EXPECT_EQ(high, boll->UpperBand(10));
    // 25 counts price points. The Bollinger point for that bar is number 6, since its line starts
    // at bar 19, so the lookup has to go by x and not by index.
    container->MainChart()->ShowInfoText(25);
    EXPECT_TRUE(container->MainChart()->IndInfoShape()->text().contains(QStringLiteral("Felső")));
}

TEST_F(IndicatorChartsTest, InfoTextTakesTheValueAtTheBarsX)
{
    fillBars(20, 20);
    auto *momentum = addChart<TMomentumChart>(icMom);
    ASSERT_TRUE(momentum);
    momentum->Calculate(*container->MainChart());
    // Price point 15 is bar 15 (close 16); the momentum compares it with bar 4 (close 5).
    momentum->GetInfoText(15);
    EXPECT_EQ(momentum->InfoShape()->text(),
              QStringLiteral("<font color=255><b>Momentum(12):   </b>%1   </font>")
                  .arg(HunFormat::formatFloat(u"0.00", 16.0 / 5 * 100)));
    // A bar the momentum skips, and bar 0, leave the text as it was.
    const QString before = momentum->InfoShape()->text();
    // With a period of 12 the first momentum point is at bar 11, so bar 5 has none.
    momentum->GetInfoText(5);
    momentum->GetInfoText(0);
    EXPECT_EQ(momentum->InfoShape()->text(), before);

    auto *rsi = addChart<TRSIChart>(icRSI);
    rsi->Calculate(*container->MainChart());
    // At bar 2 the average has no point yet and its line of text is missing; at bar 10 it has one
    // and follows after a carriage return.
    rsi->GetInfoText(2);
    EXPECT_FALSE(rsi->InfoShape()->text().contains(QLatin1Char('\r')));
    rsi->GetInfoText(10);
    EXPECT_TRUE(rsi->InfoShape()->text().contains(QStringLiteral("\r<font color=32768><b>Átlag:   </b>")));

    auto *adx = addChart<TADXChart>(icADX);
    // ADX starts at bar twice the period minus 2. A period of 3 gives bar 4, well inside the 20
    // bars, so bar 19 has a value for all three lines.
    adx->Period1 = 3;
    adx->Calculate(*container->MainChart());
    adx->GetInfoText(19);
    EXPECT_TRUE(adx->InfoShape()->text().contains(QStringLiteral("+DMI:   </b>")));
    EXPECT_TRUE(adx->InfoShape()->text().contains(QStringLiteral("-DMI:   </b>")));
}

TEST_F(IndicatorChartsTest, VolumeChartShowsItsDivisor)
{
    fillBars(10, 10, 123456);
    auto *volume = addChart<TForgChart>(icForg);
    ASSERT_TRUE(volume);
    volume->Calculate(*container->MainChart());
    // 123456 has six digits, one more than the five shown undivided, so the volumes are divided by
    // 10 and drawn as 12345.6.
    EXPECT_EQ(volume->VolumeScale, 10);
    EXPECT_EQ(volume->series(0)->yValue(0), 12345.6);
    EXPECT_TRUE(volume->ScaleLabelLeft()->isActive());
    EXPECT_EQ(volume->ScaleLabelRight()->text(), QStringLiteral("x10"));
    // The info text gives the volume itself, multiplied back from the drawn value, not the scaled
    // one.
    volume->GetInfoText(3);
    EXPECT_TRUE(volume->InfoShape()->text().contains(QStringLiteral("</b>123456   ")));

    // A single five-digit volume among small ones sets the scale: 99999 still fits undivided, so
    // the divisor falls back to 1 and its labels must go off again.
    container->MainChart()->Reszveny.DataList.SetVolume(0, 99999);
    for (int i = 1; i < 10; ++i)
        container->MainChart()->Reszveny.DataList.SetVolume(i, 5);
    volume->Calculate(*container->MainChart());
    EXPECT_EQ(volume->VolumeScale, 1);
    EXPECT_FALSE(volume->ScaleLabelLeft()->isActive());
}

// OBV and A/D have their totals written divided by the scale of their last calculation: whenever the
// scale changes, up or down, from 1 or to it, the points and the labels follow it.
TEST_F(IndicatorChartsTest, TotalsFollowTheirScaleAsItChanges)
{
    fillBars(10, 10);
    TQvChart *main = container->MainChart();
    auto *obv = addChart<TOBVChart>(icOBV);
    auto *ad = addChart<TAccDistChart>(icAcc);
    ASSERT_TRUE(obv && ad);
    // With rising closes and every bar's volume the same, OBV's newest total is nine volumes, A/D's one.
    for (const double volume : {123456.0, 123456.0, 5.0, 1e6, 1e7, 2e7}) {
        // The list of volumes repeats its first value to see that an unchanged scale is not
        // applied twice, then drops to 5 for a scale of 1 and climbs again. For 123456, OBV's
        // newest total is 1111104 and is divided by 100, while A/D's is 123456 and is divided by
        // 10.
        for (int i = 0; i < 10; ++i)
            main->Reszveny.DataList.SetVolume(i, volume);
        // OBV counts nothing for bar 0 and adds the volume at each of the nine rises. For A/D
        // every close lies in the middle of its bar and contributes 0, which leaves the volume
        // that the first bar starts with.
        for (const auto &[chart, newest] : {std::pair<TOBVChart *, double>{obv, 9 * volume}, {ad, volume}}) {
            SCOPED_TRACE(chart->metaObject()->className() + std::string(" ") + std::to_string(volume));
            chart->Calculate(*main);
            const int scale = SubChartMath::TotalScale(newest);
            EXPECT_DOUBLE_EQ(chart->series(0)->yValue(9), newest / scale);
            EXPECT_EQ(chart->ScaleLabelRight()->isActive(), scale > 1);
            // The text is written even for a scale of 1; only the label's active state hides it
            // then.
            EXPECT_EQ(chart->ScaleLabelRight()->text(), QStringLiteral("x%1").arg(scale));
        }
    }
}

TEST_F(IndicatorChartsTest, DraggedBoundIsSavedAndReadBack)
{
    fillBars(30, 30);
    auto *rsi = addChart<TRSIChart>(icRSI);
    ASSERT_TRUE(rsi);
    EXPECT_EQ(rsi->TopLine()->value(), 70);
    // The signal is emitted directly, as at the end of a drag, so no mouse events are needed. The
    // chart has to take the new value into ValueTop, because that is the field written to the
    // settings.
    Q_EMIT rsi->TopLine()->endDragLine(75);
    EXPECT_EQ(rsi->ValueTop, 75);

    XmlDocument doc;
    XmlNode root = doc.createDocumentElement(QStringLiteral("root"));
    const XmlNode saved = rsi->ToXML(root);
    EXPECT_EQ(GetAttrFloat(saved, "ValueTop", 0), 75);

    auto *again = addChart<TRSIChart>(icRSI);
    // Only the top bound was moved, so after reading back the bottom line must still be at 30.
    again->FromXML(saved);
    again->Calculate(*container->MainChart());
    EXPECT_EQ(again->TopLine()->value(), 75);
    EXPECT_EQ(again->BottomLine()->value(), 30);

    // A node that carries settings but no bounds: reading it has to leave the default bounds in
    // place instead of setting them to 0.
    XmlNode fresh = root.appendChild(QStringLiteral("x"));
    SetAttrFloat(fresh, "Proportion", 0.2);
    auto *cci = addChart<TCCIChart>(icCCI);
    cci->FromXML(fresh);
    EXPECT_EQ(cci->ValueBottom, -100);

    auto *macd = addChart<TMACDChart>(icMACD);
    const XmlNode macdNode = macd->ToXML(root);
    // A chart without bounds still writes both attributes, as 0, and has just its middle line.
    EXPECT_EQ(GetAttrStr(macdNode, "ValueBottom", QString()), QStringLiteral("0"));
    EXPECT_EQ(GetAttrStr(macdNode, "ValueTop", QString()), QStringLiteral("0"));
    EXPECT_FALSE(macd->BottomLine());
    EXPECT_EQ(macd->MiddleLine()->value(), 0);
}

TEST_F(IndicatorChartsTest, SubChartTakesRoundedPeriodFromTheRecord)
{
    fillBars(30, 30);
    TIndDataList *list = addList(0, icRSI);
    auto *rsi = qobject_cast<TRSIChart *>(container->AddIndChart(list));
    record(list).SetPeriod2(2.5);
    // Halves round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Values beyond the
    // integer range stop at INT_MAX, and a window that long leaves the second series without
    // points.
    EXPECT_EQ(rsi->Period2, 2);
    record(list).SetPeriod2(3.5);
    EXPECT_EQ(rsi->Period2, 4);
    record(list).SetPeriod2(1e12);
    EXPECT_EQ(rsi->Period2, INT_MAX);
    EXPECT_EQ(rsi->series(1)->count(), 0);
}

TEST_F(IndicatorChartsTest, SubChartsMoveInTheList)
{
    fillBars(30, 30);
    TIndChart *a = addChart<TCustomIndChart>(icRSI);
    TIndChart *b = addChart<TCustomIndChart>(icMACD);
    TIndChart *c = addChart<TCustomIndChart>(icCCI);
    // The chart is taken out first and then put in at the target index: a, b, c becomes b, c, a.
    container->MoveSubChart(0, 2);
    EXPECT_EQ(container->GetIndChart(0), b);
    EXPECT_EQ(container->GetIndChart(1), c);
    EXPECT_EQ(container->GetIndChart(2), a);
    // A move onto itself and one from an invalid index both leave the order alone.
    container->MoveSubChart(1, 1);
    container->MoveSubChart(-1, 0);
    EXPECT_EQ(container->GetIndChart(1), c);
}

// The offscreen platform ends every drag at once without a drop, and a drop event names its source only
// while a platform drag runs; so the drag is driven as far as it goes and the drop side is offered one
// without a source, as a drag from another program brings.
TEST_F(IndicatorChartsTest, ControlDragOfASubChartCarriesTheWholeChart)
{
    fillBars(30, 30);
    TIndChart *a = addChart<TCustomIndChart>(icRSI);
    TIndChart *b = addChart<TCustomIndChart>(icMACD);
    // The second chart is made active first, so that the press on the first one visibly changes
    // the active index to 0.
    container->SetActiveSubChart(1);
    const QPoint from(40, 20);
    QMouseEvent press(QEvent::MouseButtonPress, from, a->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier);
    QApplication::sendEvent(a, &press);
    EXPECT_EQ(container->ActiveSubChart(), 0);
    const QSize size = a->size();
    // Ten pixels are Qt's default distance for starting a drag; a shorter move would leave no
    // QDrag to find.
    const QPoint to = from + QPoint(10, 0);
    QMouseEvent move(QEvent::MouseMove, to, a->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::ControlModifier);
    QApplication::sendEvent(a, &move);

    const QDrag *drag = a->findChild<QDrag *>();
    ASSERT_TRUE(drag);
    EXPECT_TRUE(drag->mimeData()->hasFormat(TIndChart::DragMimeType));
    EXPECT_EQ(drag->pixmap().size(), size);
    EXPECT_EQ(drag->hotSpot(), from);

    QMimeData foreign;
    foreign.setData(TIndChart::DragMimeType, QByteArray());
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &enter);
    // The right mime format is not enough: without a source chart the drag is refused, and so is
    // the drop. The order of the charts must be unchanged afterwards.
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(container->GetIndChart(0), a);
    EXPECT_EQ(container->GetIndChart(1), b);
}

TEST_F(IndicatorChartsTest, SettingsFileGivesANewIndicatorItsParameters)
{
    IndicatorLists lists;
    lists.buildDefaultSet();
    TIndData &rsi = *lists.at(8)->GetItem(7);
    ASSERT_EQ(lists.at(8)->IndChartType, icRSI);
    rsi.SetActive(true);
    rsi.SetPeriod1(9);
    TIndData &ema = *lists.at(1)->GetItem(7);
    ema.SetActive(true);
    ema.SetPeriod1(4);
    ema.SetSeriesColor(0x00FF00);
    IndicatorSettingsFile file;
    IndDataListVector vector;
    for (const auto &list : lists.lists()) {
        // The vector owns its lists through unique_ptr, while the default set keeps its own, so
        // each list is copied rather than handed over.
        auto copy = std::make_unique<TIndDataList>();
        copy->Assign(*list);
        vector.push_back(std::move(copy));
    }
    ASSERT_TRUE(file.save(IndicatorSettingsFile::defaultFileName(), vector));

    container->LoadDefaultIndicators();
    // The file holds the whole default set, but just the records switched on above become objects:
    // one sub-chart and one overlay.
    ASSERT_EQ(container->SubChartCount(), 1);
    auto *chart = qobject_cast<TRSIChart *>(container->GetIndChart(0));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->Period1, 9);
    // This test adds no bars and so no candle series, which makes the overlay series 0.
    auto *series = qobject_cast<TEMASeries *>(container->MainChart()->series(0));
    ASSERT_TRUE(series);
    EXPECT_EQ(series->Period1, 4);
    EXPECT_EQ(series->SavedColor, 0x00FF00);
}

// Every indicator kind shown from a settings file whose numbers sit at the limits of their types: the
// new chart computes, lays out and paints without overflow.
TEST_F(IndicatorChartsTest, SettingsFileNumbersAtTheLimits)
{
    const struct
    {
        const char *integer;
        const char *real;
    } cases[] = {{"-2147483648", "-1E308"}, {"2147483647", "1E308"}, {"0", "0"}, {"-1", "-1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.integer);
        QByteArray text = "<SetupIndikatorFile>";
        int n = 0;
        // Writes one Ind element with a Cycle for every period, so the record in use is filled
        // whatever the container's period is. The same integer goes into all integer fields and
        // the same real into all real ones. n is raised on opening, hence n - 1 in the closing
        // tag.
        const auto addIndicator = [&](int series, int chart) {
            text += QStringLiteral("<Ind%1 IndSeriesType=\"%2\" IndChartType=\"%3\">")
                        .arg(n++)
                        .arg(series)
                        .arg(chart)
                        .toUtf8();
            for (int p = 0; p < TIndDataList::PeriodCount; ++p)
                text +=
                    QStringLiteral("<Cycle%1 Width=\"%2\" Period1=\"%2\" Period2=\"%3\" Period3=\"%2\" "
                                   "MVAVisible=\"-1\" Active=\"-1\" MVASeriesType=\"%2\" Proportion=\"%3\"/>")
                        .arg(p)
                        .arg(QLatin1String(c.integer), QString::fromLatin1(c.real).replace(u'.', u','))
                        .toUtf8();
            text += QStringLiteral("</Ind%1>").arg(n - 1).toUtf8();
        };
        for (int kind = isMVA; kind <= LastIndSeriesType; ++kind)
            addIndicator(kind, 0);
        for (int kind = icForg; kind <= LastIndChartType; ++kind)
            addIndicator(0, kind);
        text += "</SetupIndikatorFile>";
        QFile file(IndicatorSettingsFile::defaultFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();

        // A new container for each case, since the sub-charts of the previous one would add to the
        // count. The bars come before LoadDefaultIndicators so that the new indicators have data
        // to compute from.
        container = std::make_unique<TQvChartContainer>();
        container->resize(800, 600);
        fillBars(60, 40);
        container->LoadDefaultIndicators();
        EXPECT_EQ(container->SubChartCount(), LastIndChartType);
        TQvChart &main = *container->MainChart();
        for (int i = 0; i < main.seriesCount(); ++i) {
            // The candle series among them is no IndicatorCalc and is passed over by the null
            // check. For sub-charts the cast below is to a reference and throws if one is of
            // another type.
            if (auto *calc = dynamic_cast<IndicatorCalc *>(main.series(i)))
                calc->Calculate(main);
        }
        for (int i = 0; i < container->SubChartCount(); ++i)
            dynamic_cast<IndicatorCalc &>(*container->GetIndChart(i)).Calculate(main);
        container->Layout();
        container->grab();
    }
}

TEST_F(IndicatorChartsTest, CopiedContainerCopiesTheIndicators)
{
    fillBars(30, 30);
    TIndDataList *list = addList(isWMA, 0);
    auto *wma = qobject_cast<TWMASeries *>(container->AddIndSeries(list));
    wma->SetParams(record(list));
    // Changed on the series after SetParams, not in the record. The copy can therefore pass only
    // if it takes the values from the objects themselves; a copy made from the lists would bring
    // back the defaults.
    wma->Period1 = 3;
    wma->SavedColor = 0x123456;
    wma->Calculate(*container->MainChart());
    auto *volume = addChart<TForgChart>(icForg);
    volume->UpColor = 0x111111;

    TQvChartContainer copy;
    copy.resize(800, 600);
    copy.CopyFrom(*container);
    TWMASeries *copied = nullptr;
    for (int i = 0; i < copy.MainChart()->seriesCount(); ++i)
        copied = copied ? copied : qobject_cast<TWMASeries *>(copy.MainChart()->series(i));
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->Period1, 3);
    EXPECT_EQ(copied->SavedColor, 0x123456);
    // The copy holds calculated points too: 30 bars with a window of 3 give 28.
    EXPECT_EQ(copied->count(), 28);
    ASSERT_EQ(copy.SubChartCount(), 1);
    EXPECT_EQ(qobject_cast<TForgChart *>(copy.GetIndChart(0))->UpColor, 0x111111);
}

namespace {

// Each overlay twice on the main chart: one goes on after every live refresh, one calculates everything.
using OverlayPairs = std::vector<std::pair<TCustomIndSeries *, TCustomIndSeries *>>;

// Live refreshes: each moves the newest bar's close to price(step), every third starts a new bar; after
// each, the overlays that went on must hold the very points of a full calculation.
void expectLiveRefreshesMatch(TQvChart *main, const OverlayPairs &pairs, int steps,
                              const std::function<double(int)> &price)
{
    TReszveny &r = main->Reszveny;
    for (int step = 0; step < steps; ++step) {
        // Taken before a bar may be added, so that Recalculate starts at the bar whose close moved
        // and covers the new one after it as well.
        const int changed = int(r.DataList.count()) - 1;
        const double close = price(step);
        r.DataList.SetClose(changed, close);
        // High and low only widen, as they do while a bar is still forming.
        r.DataList.SetHigh(changed, std::max(r.DataList.GetHigh(changed), close));
        r.DataList.SetLow(changed, std::min(r.DataList.GetLow(changed), close));
        if (step % 3 == 2) {
            r.DataList.AddData({.Date = r.DataList.GetDate(changed) + 1,
                                .Low = close - 1,
                                .High = close + 2,
                                .Open = close,
                                .Close = close + 1,
                                .Volume = 10});
            // The three counters grow together with the list. Count and the number of bars both
            // rise by one, so the x of the older bars stays the same and the kept points remain in
            // place.
            ++r.Count;
            ++r.LoadedCount;
            ++r.SeriesCount;
        }
        for (auto [live, full] : pairs) {
            live->Recalculate(*main, changed);
            full->Calculate(*main);
            ASSERT_EQ(live->count(), full->count()) << live->IndName().toStdString() << " step " << step;
            for (int i = 0; i < full->count(); ++i) {
                ASSERT_EQ(live->xValue(i), full->xValue(i));
                // Exact equality, with no tolerance: going on has to repeat the same operations in
                // the same order as a full run. A failed ASSERT leaves only this function, so the
                // caller still deletes its overlays.
                ASSERT_EQ(live->yValue(i), full->yValue(i))
                    << live->IndName().toStdString() << " step " << step << " point " << i;
            }
            // The bands are kept apart from the middle line's points and need their own
            // comparison.
            if (auto *boll = qobject_cast<TBollSeries *>(live)) {
                auto *other = qobject_cast<TBollSeries *>(full);
                ASSERT_EQ(boll->UpperBandSeries().count(), other->UpperBandSeries().count());
                for (int i = 0; i < boll->count(); ++i) {
                    ASSERT_EQ(boll->UpperBand(i), other->UpperBand(i));
                    ASSERT_EQ(boll->LowerBand(i), other->LowerBand(i));
                }
            }
        }
    }
}

OverlayPairs overlayPairs(TQvChart *main)
{
    OverlayPairs pairs;
    for (int kind = isMVA; kind <= LastIndSeriesType; ++kind) {
        TCustomIndSeries *live = CreateIndSeries(kind, main);
        TCustomIndSeries *full = CreateIndSeries(kind, main);
        for (TCustomIndSeries *s : {live, full}) {
            // SAR reads the two numbers as acceleration settings, the others as a window of 7
            // bars. Type 3 makes the moving average work on the highs, which the refreshes also
            // change.
            s->Period1 = kind == isSar ? 2 : 7;
            s->Period2 = 2;
            s->MVASeriesType = 3;
            // The full run here gives the live overlay of each pair the results it goes on from.
            s->Calculate(*main);
        }
        pairs.emplace_back(live, full);
    }
    return pairs;
}

} // namespace

TEST_F(IndicatorChartsTest, OverlaysGoOnAfterALiveRefreshWithTheFullCalculationsPoints)
{
    fillBars(60, 45);
    TQvChart *main = container->MainChart();
    TReszveny &r = main->Reszveny;
    const OverlayPairs pairs = overlayPairs(main);
    // The price jumps about between 25 and 35, after closes that had climbed to 60. Thirty steps
    // add ten bars.
    expectLiveRefreshesMatch(main, pairs, 30, [](int step) { return 30 + (step * 37 % 11) - 5; });
    // A change further back than the newest bar calculates everything again.
    r.DataList.SetHigh(10, 500);
    // Index 5 means kind isMVA + 5, so it depends on the order of the kinds. Bar 10 is hidden, the
    // first shown one being bar 15, but a window of 7 there reaches back to bar 9 and takes the
    // change in.
    pairs[5].first->Recalculate(*main, 10);
    pairs[5].second->Calculate(*main);
    EXPECT_EQ(pairs[5].first->yValue(0), pairs[5].second->yValue(0));
    // The pairs hold plain pointers, so the overlays are deleted here while the main chart still
    // exists.
    for (auto [live, full] : pairs) {
        delete live;
        delete full;
    }
}

// The running sums start over at fixed bars and wherever a window turns flat: a refresh that crosses
// such a bar, into a flat stretch, goes on exactly as a full calculation does.
TEST_F(IndicatorChartsTest, OverlaysGoOnAcrossTheBarsWhereRunningSumsStartOver)
{
    fillBars(1020, 1020);
    TQvChart *main = container->MainChart();
    const OverlayPairs pairs = overlayPairs(main);
    // Twenty steps of rising prices, then a constant 500. Sixty steps add twenty bars, so the
    // history grows from 1020 to 1040 and the windows of 7 end up wholly inside the flat part.
    expectLiveRefreshesMatch(main, pairs, 60, [](int step) { return step < 20 ? 990.0 + step * 3 : 500.0; });
    for (auto [live, full] : pairs) {
        delete live;
        delete full;
    }
}
