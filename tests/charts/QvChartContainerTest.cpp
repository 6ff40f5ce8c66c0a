/*
 * Exercises the container that stacks a price chart over indicator sub-charts: its layout, shared
 * time axis, scrolling, titles, undo snapshots, XML state, default indicators, colours and
 * mirrored vertical lines. The fixture's helpers feed price bars straight into the main chart and
 * register an indicator list before asking the container for its sub-chart. Expected pixels come
 * from a container 800 wide and 600 high, and axis limits are bar indexes, not dates. Work that
 * the container puts off, such as deleting a closed sub-chart or reporting a bad settings file,
 * becomes visible only after posted events are delivered.
 */
#include "charts/QvChartContainer.h"

#include "ChartFixtures.h"
#include "chartengine/CandleSeries.h"
#include "charts/ChartSplitter.h"
#include "charts/QvChart.h"
#include "core/DrawToolHistoryList.h"
#include "core/InstrumentList.h"
#include "core/InstrumentsById.h"
#include "core/ListIndexError.h"
#include "drawing/DrawCodes.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/DrawTool.h"
#include "platform/DayNumber.h"
#include "platform/HunFormat.h"
#include "support/BareSubCharts.h"

#include <QDate>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The two helpers work on the container of the base fixture. Both go in through the same data that
// a real chart holds, the instrument's DataList with its counters and the container's
// IndDataLists, so a test calls them before it checks ranges or layout.
class QvChartContainerTest : public ContainerFixture
{
protected:
    // n daily bars from 2011-01-03 as the price series, all of them shown.
    void fillBars(int n)
    {
        TQvChart *main = container->MainChart();
        TReszveny &r = main->Reszveny;
        r.InstData.Name = QStringLiteral("OTP Bank");
        r.InstData.Code = QStringLiteral("OTP");
        auto *series = new CandleSeries(main);
        const double first = DayNumber::fromDate(QDate(2011, 1, 3));
        for (int i = 0; i < n; ++i) {
            // The closes repeat every seven bars: 100, 102, up to 112, then 100 again. With lows 3
            // below and highs 3 above, seven or more neighbouring bars span 97 to 115, which lets
            // a test know the price range of a scrolled view beforehand.
            const double close = 100 + (i % 7) * 2;
            r.DataList.AddData({.Date = first + i,
                                .Low = close - 3,
                                .High = close + 3,
                                .Open = close - 1,
                                .Close = close,
                                .Volume = 1000.0 + i});
            // The x value is the bar's index, so a time axis from 169 to 199 means bars 169 to
            // 199. The prices go in the order open, high, low, close, unlike the field order of
            // the record above.
            series->addOHLC(i, close - 1, close + 3, close - 3, close, HunFormat::dateToStr(first + i));
        }
        main->addSeries(series);
        // The three counters must agree with the number of bars just added; adding to DataList is
        // not relied on to set them.
        r.Count = r.SeriesCount = r.LoadedCount = n;
    }

    TIndChart *addSubChart(TIndChartType kind, int index = -1)
    {
        // The container's collection takes ownership of the new list, and the raw pointer is kept
        // to fill it in. Kind, place and activity are set before AddIndChart, which gets the
        // finished list. The result is null when the kind has no chart class, though the list
        // itself has then already been appended.
        TIndDataList *list = container->IndDataLists().append(std::make_unique<TIndDataList>());
        list->IndChartType = kind;
        list->Index = index;
        // Activity is held per period, so this switches the indicator on for the current one only.
        // A test that wants another period calls SetPeriod before this helper.
        list->GetItem(container->Period())->SetActive(true);
        return container->AddIndChart(list);
    }

    // The instrument the charts read from a workbook: id 1.
    static InstrumentsById instruments()
    {
        TInstrumentList list;
        TInstData otp;
        otp.Id = 1;
        otp.Name = QStringLiteral("OTP Bank");
        list.Add(otp);
        InstrumentsById byId;
        byId.AssignById(list);
        return byId;
    }

    ScopedGlobalIni ini;

    // Bare panels stand in for the indicator kinds the tests add.
    BareSubCharts kinds{icForg, icRSI, icMACD};
};

TEST_F(QvChartContainerTest, StacksSubChartsAndHandsTheTimeAxisToTheLowest)
{
    TIndChart *a = addSubChart(icForg);
    TIndChart *b = addSubChart(icRSI);
    TIndChart *c = addSubChart(icMACD);
    ASSERT_TRUE(a && b && c);
    // The first sub-chart added stays lowest and later ones go on top of it. From the bottom: 600
    // - 114 = 486, a 2-pixel splitter, 484 - 90 = 394, a splitter, 392 - 90 = 302, and the last
    // splitter at 300, which leaves 300 pixels to the main chart. The lowest panel is 24 pixels
    // taller than the others and is the one showing the time axis.
    EXPECT_EQ(a->geometry(), QRect(0, 486, 800, 114));
    EXPECT_EQ(b->geometry(), QRect(0, 394, 800, 90));
    EXPECT_EQ(c->geometry(), QRect(0, 302, 800, 90));
    EXPECT_EQ(c->Splitter()->geometry(), QRect(0, 300, 800, 2));
    EXPECT_EQ(container->MainChart()->height(), 300);
    EXPECT_TRUE(a->bottomAxis()->look().ticks.visible);
    EXPECT_FALSE(b->bottomAxis()->look().ticks.visible);
    EXPECT_FALSE(container->MainChart()->bottomAxis()->look().ticks.visible);
    EXPECT_EQ(container->MainChart()->margins().bottom, 0);

    container->RemoveAllSubCharts();
    EXPECT_EQ(container->SubChartCount(), 0);
    // With no sub-chart left, the main chart is the lowest one again, so it has to get back its
    // axis ticks and label space as well as the full height.
    EXPECT_TRUE(container->MainChart()->bottomAxis()->look().ticks.visible);
    EXPECT_EQ(container->MainChart()->bottomAxis()->labelsSize(), 8);
    EXPECT_EQ(container->MainChart()->height(), 600);
}

TEST_F(QvChartContainerTest, SubChartsGoBySavedPlaceAndKindsWithoutAClassMakeNothing)
{
    // The sub-chart with place 2 is added first and the one with place 1 second, so the order
    // checked below can come only from the saved Index and not from the order of adding.
    TIndChart *second = addSubChart(icRSI, 2);
    TIndChart *first = addSubChart(icMACD, 1);
    EXPECT_EQ(container->GetIndChart(0), first);
    EXPECT_EQ(container->GetIndChart(1), second);
    // One past the last known kind gives a null chart and leaves the count at 2, so callers have
    // to check the result.
    EXPECT_EQ(addSubChart(TIndChartType(LastIndChartType + 1)), nullptr);
    EXPECT_EQ(container->SubChartCount(), 2);
    EXPECT_THROW(container->GetIndChart(2), ListIndexError);
}

TEST_F(QvChartContainerTest, CloseButtonRemovesTheSubChartLaterAndHidesItsIndicator)
{
    TIndChart *a = addSubChart(icForg);
    addSubChart(icRSI);
    TIndDataList *list = container->IndDataLists().at(0);
    // A QPointer turns null when its object is destroyed, which tells a sub-chart merely taken out
    // of the stack from one that is deleted. The button belongs to the chart being closed, so
    // deleting it at once would destroy the sender in the middle of its own signal.
    QPointer<TIndChart> watched(a);
    a->CloseButton()->click();
    EXPECT_EQ(container->SubChartCount(), 1);
    // The list outlives its chart: closing switches the indicator off for this period but does not
    // drop its settings.
    EXPECT_FALSE(list->GetItem(container->Period())->Active());
    EXPECT_TRUE(watched) << "still alive inside its own click";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched);
    EXPECT_TRUE(container->GetIndChart(0)->bottomAxis()->look().ticks.visible);
}

TEST_F(QvChartContainerTest, DataCountScrollAndUndoZoomKeepEveryChartInStep)
{
    fillBars(200);
    TIndChart *sub = addSubChart(icForg);
    // The argument is the position of a choice, not a number of bars. Choice 3 spans 30 bar steps,
    // so with 200 bars the view opens on the newest, 199 - 30 = 169 to 199.
    EXPECT_TRUE(container->SetDataCount(3));
    const ChartAxis *main = container->MainChart()->bottomAxis();
    EXPECT_DOUBLE_EQ(main->minimum(), 169);
    EXPECT_DOUBLE_EQ(main->maximum(), 199);
    EXPECT_DOUBLE_EQ(sub->bottomAxis()->minimum(), 169);
    EXPECT_TRUE(container->ScrollBar()->isVisibleTo(container.get()));
    EXPECT_EQ(container->ScrollBar()->value(), 199);
    EXPECT_EQ(container->ScrollBar()->maximum(), 199);
    EXPECT_EQ(container->MainChart()->CandleCountIndex(), 3);

    // The scroll value is the index of the right-hand bar. The width of the view stays at 30
    // steps, so 150 gives 120 to 150, and the price axis is fitted again to the bars in view.
    container->ScrollBar()->setValue(150);
    EXPECT_DOUBLE_EQ(main->maximum(), 150);
    EXPECT_DOUBLE_EQ(sub->bottomAxis()->maximum(), 150);
    EXPECT_EQ(container->ScrollPos(), 150);
    // Candles 120..150 range from 97 to 115.
    EXPECT_DOUBLE_EQ(container->MainChart()->leftAxis()->minimum(), 97);
    EXPECT_DOUBLE_EQ(container->MainChart()->leftAxis()->maximum(), 115);

    QSignalSpy shown(container.get(), &TQvChartContainer::DataCountShown);
    // Undoing a zoom on a sub-chart makes the container apply the current choice again to the
    // charts. The scroll position survives, so the view returns to 120 to 150 and not to the
    // newest bars.
    Q_EMIT sub->undoneZoom();
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown[0][0].toInt(), 3);
    EXPECT_EQ(container->MainChart()->CandleCountIndex(), 3);
    EXPECT_EQ(container->ScrollBar()->value(), 150);
    EXPECT_DOUBLE_EQ(sub->bottomAxis()->minimum(), 120);
    EXPECT_DOUBLE_EQ(sub->bottomAxis()->maximum(), 150);

    // Choice 0 shows the whole series, 0 to 199, and needs no scroll bar. The free space to the
    // right of the newest bar is 120 pixels, 0.15 of the 800-pixel width.
    ASSERT_TRUE(container->SetDataCount(0));
    Q_EMIT sub->undoneZoom();
    EXPECT_EQ(shown[1][0].toInt(), 0);
    EXPECT_FALSE(container->ScrollBar()->isVisibleTo(container.get()));
    EXPECT_DOUBLE_EQ(sub->bottomAxis()->minimum(), 0);
    EXPECT_DOUBLE_EQ(sub->bottomAxis()->maximum(), 199);
    EXPECT_EQ(main->maximumOffset(), 120);
}

TEST_F(QvChartContainerTest, TooFewBarsKeepTheCurrentView)
{
    fillBars(20);
    // Twenty bars cannot fill the 30 steps of choice 3. The refusal is reported by the return
    // value, and the earlier choice 0 stays in force.
    EXPECT_FALSE(container->SetDataCount(3));
    EXPECT_FALSE(container->ScrollBar()->isVisibleTo(container.get()));
    EXPECT_EQ(container->MainChart()->CandleCountIndex(), 0);
}

TEST_F(QvChartContainerTest, TitleAndCaptionFollowTheMouse)
{
    fillBars(30);
    QSignalSpy caption(container.get(), &TQvChartContainer::CaptionChanged);
    // Without a chart under the mouse the title gives the dates of the first and last bar: thirty
    // daily bars from 2011.01.03 end 29 days later, on 2011.02.01.
    EXPECT_EQ(container->BuildTitle(nullptr, 0, 0, false),
              QStringLiteral("OTP Bank( NAPI)  (OTP)  2011.01.03-2011.02.01"));
    ASSERT_EQ(caption.count(), 1);
    EXPECT_EQ(caption[0][0].toString(), QStringLiteral("OTP Bank NAPI"));
    container->BuildTitle(nullptr, 0, 0, false);
    EXPECT_EQ(caption.count(), 1) << "the caption is set only when it changes";
}

TEST_F(QvChartContainerTest, SnapshotsNameEverySubChartByAStableId)
{
    TIndChart *a = addSubChart(icForg);
    TIndChart *b = addSubChart(icRSI);
    const QString nameB = container->SnapshotElementName(b);
    container->DrawToolChanged();
    // An entry is put on the redo list by hand so that the next change has something to clear: a
    // new drawing step adds to the undo list and makes the undone steps invalid.
    container->DrawToolHistList()->RedoList()->PushSnapshot();
    container->DrawToolChanged();
    EXPECT_EQ(container->DrawToolHistList()->UndoList()->Count(), 2);
    EXPECT_EQ(container->DrawToolHistList()->RedoList()->Count(), 0);

    const XmlNode history =
        container->DrawToolHistList()->UndoList()->GetItem(0)->Document().documentElement().firstChild(
            "History");
    QStringList names;
    for (const XmlNode &child : history.childElements())
        names << child.name();
    EXPECT_EQ(names, QStringList({"MainChart", container->SnapshotElementName(a), nameB}));
    // Closing the lower sub-chart moves the other from position 1 to 0. Its element name must not
    // follow the position, or older snapshots would be matched to the wrong chart.
    a->CloseButton()->click();
    EXPECT_EQ(container->SnapshotElementName(b), nameB);
}

TEST_F(QvChartContainerTest, WritesAndReadsItsStateWithSubChartsInOrder)
{
    container->SetPeriod(8);
    // The id must be one that instruments() knows, since the reading container looks up its
    // instrument there.
    container->MainChart()->Reszveny.InstData.Id = 1;
    TIndChart *lower = addSubChart(icForg);
    TIndChart *upper = addSubChart(icRSI);
    upper->SetProportion(0.25);
    XmlDocument doc;
    const XmlNode node = container->ToXML(doc.createDocumentElement("View"));
    const QList<XmlNode> children = node.childElements();
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children[0].name(), QStringLiteral("MainChart"));
    EXPECT_EQ(children[1].name(), QStringLiteral("IndDataLists"));
    const QList<XmlNode> lists = children[1].childElements();
    ASSERT_EQ(lists.size(), 2);
    // Both lists were created with Index -1, so the numbers written here are the places in the
    // stack at the time of saving. Reading relies on them to restore the order.
    EXPECT_EQ(lists[0].attribute("Index"), QStringLiteral("0"));
    EXPECT_EQ(lists[1].attribute("Index"), QStringLiteral("1"));
    // The sub-chart's own state is the eleventh child of its list. QList::value returns an empty
    // node when the position does not exist, so a shorter list fails the comparison without
    // reading out of range.
    EXPECT_EQ(lists[1].childElements().value(10).name(), QStringLiteral("IndChart"));

    TQvChartContainer back;
    back.resize(800, 600);
    back.FromXML(node, instruments());
    EXPECT_EQ(back.Period(), 8);
    ASSERT_EQ(back.SubChartCount(), 2);
    EXPECT_EQ(back.IndDataLists().at(0)->Chart, back.GetIndChart(0));
    EXPECT_DOUBLE_EQ(back.GetIndChart(1)->Proportion(), 0.25);
    EXPECT_EQ(container->GetIndChart(0), lower);
}

TEST_F(QvChartContainerTest, ElementWithoutAttributesReadsDefaultsAndTooFewChildrenFail)
{
    XmlDocument doc;
    ASSERT_TRUE(
        doc.loadFromBytes("<ChartContainer><MainChart><Reszveny Nev=\"1\"/></MainChart><IndDataLists/>"
                          "</ChartContainer>"));
    container->FromXML(doc.documentElement(), instruments());
    EXPECT_EQ(container->Period(), 7);
    EXPECT_DOUBLE_EQ(container->MaxOffsFactor(), 0.15);
    EXPECT_EQ(container->VertLineID(), -1);

    XmlDocument bare;
    ASSERT_TRUE(bare.loadFromBytes("<ChartContainer Period=\"3\"><MainChart/></ChartContainer>"));
    // The element has one child where two are needed. Its Period of 3 must not be taken over,
    // which shows that the children are checked before anything is stored.
    EXPECT_THROW(container->FromXML(bare.documentElement(), instruments()), ListIndexError);
    EXPECT_EQ(container->Period(), 7) << "nothing is read from a short element";
}

TEST_F(QvChartContainerTest, DefaultIndicatorsComeFromTheSettingsFile)
{
    container->LoadIniSettings(false);
    // With no settings file the built-in set of 25 lists is loaded, none of them active for the
    // current period, hence neither sub-charts nor overlay series.
    EXPECT_EQ(container->IndDataLists().count(), 25);
    EXPECT_EQ(container->SubChartCount(), 0);
    EXPECT_EQ(container->MainChart()->seriesCount(), 0);

    QByteArray cycles;
    // Ten period entries are written, with only number 7, the container's current period, switched
    // on; true is stored as -1. The same file therefore gives one sub-chart here and none in the
    // container set to period 8.
    for (int p = 0; p < 10; ++p)
        cycles += QStringLiteral("<Cycle%1 Active=\"%2\"/>").arg(p).arg(p == 7 ? -1 : 0).toLatin1();
    QFile file(IndicatorSettingsFile::defaultFileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<SetupIndikatorFile><Ind0 IndSeriesType=\"0\" IndChartType=\"2\">" + cycles +
               "</Ind0></SetupIndikatorFile>");
    // Closing flushes the buffered bytes to disk, so the load that follows reads the complete
    // file.
    file.close();

    container->LoadIniSettings(false);
    EXPECT_EQ(container->IndDataLists().count(), 1);
    EXPECT_EQ(container->SubChartCount(), 1);

    TQvChartContainer weekly;
    weekly.SetPeriod(8);
    weekly.LoadDefaultIndicators();
    EXPECT_EQ(weekly.SubChartCount(), 0);
    container->LoadIniSettings(true);
    EXPECT_EQ(container->SubChartCount(), 0) << "a chart rebuilt from a workbook keeps no default set";
}

TEST_F(QvChartContainerTest, BrokenSettingsFileIsReportedOnceAndTheBuiltInSetUsed)
{
    QFile file(IndicatorSettingsFile::defaultFileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<SetupIndikatorFile><Ind0>");
    file.close();
    QSignalSpy errors(container.get(), &TQvChartContainer::IndicatorFileError);
    container->LoadDefaultIndicators();
    TQvChartContainer other;
    QSignalSpy otherErrors(&other, &TQvChartContainer::IndicatorFileError);
    other.LoadDefaultIndicators();
    EXPECT_TRUE(errors.isEmpty()) << "told when the event loop runs, once a new chart's window listens";
    QCoreApplication::processEvents();
    // Two containers meet the same broken file, but only one report may appear. Adding the two
    // counts leaves open which of them sends it.
    EXPECT_EQ(errors.count() + otherErrors.count(), 1);
    EXPECT_EQ(container->IndDataLists().count(), 25);
    EXPECT_EQ(other.IndDataLists().count(), 25);
}

TEST_F(QvChartContainerTest, LookSettersReachEveryChart)
{
    TIndChart *sub = addSubChart(icForg);
    container->SetChartColor(QColor(10, 20, 30));
    container->SetGridColor(QColor(1, 2, 3));
    container->SetGridVisible(false);
    container->SetMaxOffsFactor(0.25);
    // The cast gives both entries the type TIndChart pointer; a braced list in a range-for needs
    // one common type.
    for (TIndChart *chart : {static_cast<TIndChart *>(container->MainChart()), sub}) {
        EXPECT_EQ(chart->panelColor(), QColor(10, 20, 30));
        EXPECT_EQ(chart->leftAxis()->look().grid.color, QColor(1, 2, 3));
        EXPECT_FALSE(chart->bottomAxis()->look().grid.visible);
        // A quarter of the 800-pixel width is 200.
        EXPECT_EQ(chart->bottomAxis()->maximumOffset(), 200);
    }
    TIndChart *later = addSubChart(icRSI);
    EXPECT_EQ(later->panelColor(), QColor(10, 20, 30)) << "a new sub-chart dresses like the main chart";
    EXPECT_EQ(later->bottomAxis()->maximumOffset(), 200);
}

} // namespace

namespace {

// A vertical line drawn on one chart shows on every chart under one ID; moving it on the main chart
// moves only the linked vertical lines.
TEST_F(QvChartContainerTest, VerticalLinesAreMirroredAcrossTheCharts)
{
    fillBars(60);
    TIndChart *rsi = addSubChart(icRSI);
    TIndChart *macd = addSubChart(icMACD);
    for (TIndChart *c : {static_cast<TIndChart *>(container->MainChart()), rsi, macd})
        c->toImage(c->size());
    TDrawTool *mainTool = container->MainChart()->ActiveDrawTool();
    DrawTypeFactory(rsi->ActiveDrawTool()->Objects(), DrawCodes::Line, {10, 50}); // an unlinked drawing, ID 0
    rsi->ActiveDrawTool()->SetDrawType(DrawCodes::Idle);

    // The next free ID is read before drawing, because placing a line uses it up and raises the
    // counter by one. The checks then hold whatever number the container starts from.
    const int firstId = container->VertLineID();
    mainTool->SetDrawType(DrawCodes::VertLine);
    const QPoint at(container->MainChart()->XToPixel(20), container->MainChart()->plotRect().center().y());
    mainTool->MouseDown(Qt::LeftButton, Qt::LeftButton, {}, at.x(), at.y());
    mainTool->MouseUp(Qt::LeftButton, {}, at.x(), at.y());
    ASSERT_EQ(mainTool->ObjectCount(), 1);
    EXPECT_EQ(mainTool->GetObject(0)->ID, firstId);
    EXPECT_EQ(container->VertLineID(), firstId + 1);
    ASSERT_EQ(macd->ActiveDrawTool()->ObjectCount(), 1);
    const TDrawComponent *mirrored = macd->ActiveDrawTool()->GetObject(0);
    EXPECT_NE(dynamic_cast<const TVertLine *>(mirrored), nullptr);
    EXPECT_EQ(mirrored->ID, firstId);
    // The mouse works in whole pixels, so the line may land slightly beside bar 20; half a bar is
    // the tolerance.
    EXPECT_NEAR(mirrored->GetPoint(0)->XValue, 20, 0.5);

    // A line drawn on a sub-chart goes to the main chart and the other sub-chart.
    TDrawTool *rsiTool = rsi->ActiveDrawTool();
    rsiTool->SetDrawType(DrawCodes::VertLine);
    const QPoint subAt(rsi->XToPixel(40), rsi->height() / 2);
    rsiTool->MouseDown(Qt::LeftButton, Qt::LeftButton, {}, subAt.x(), subAt.y());
    EXPECT_EQ(mainTool->ObjectCount(), 2);
    EXPECT_EQ(macd->ActiveDrawTool()->ObjectCount(), 2);
    // The RSI panel now holds three objects in this order: the unlinked line, the copy of the main
    // chart's line, and its own new line. The indexes used below depend on it.
    EXPECT_EQ(rsiTool->ObjectCount(), 3);
    EXPECT_EQ(rsiTool->GetObject(2)->ID, firstId + 1);

    // Dragging the first line on the main chart carries its copies and nothing else.
    for (TIndChart *c : {static_cast<TIndChart *>(container->MainChart()), rsi, macd}) {
        // In idle mode a press picks up an existing object; with the vertical line tool still
        // chosen it would draw another one.
        c->ActiveDrawTool()->SetDrawType(DrawCodes::Idle);
        c->toImage(c->size());
    }
    rsiTool->GetObject(0)->ID = firstId; // even a drawing of another kind with that number stays
    // A vertical line can be picked up at any height, so a point 10 pixels below the original
    // click still hits it. The move without a button is what sets HitObject, and the press then
    // starts the drag.
    const QPoint grab(at.x(), at.y() + 10);
    mainTool->MouseMove(Qt::NoButton, {}, grab.x(), grab.y());
    ASSERT_EQ(mainTool->HitObject(), mainTool->GetObject(0));
    mainTool->MouseDown(Qt::LeftButton, Qt::LeftButton, {}, grab.x(), grab.y());
    const int dx = container->MainChart()->XToPixel(30) - at.x();
    mainTool->MouseMove(Qt::LeftButton, {}, grab.x() + dx, grab.y());
    mainTool->MouseUp(Qt::LeftButton, {}, grab.x() + dx, grab.y());
    const double movedTo = mainTool->GetObject(0)->GetPoint(0)->XValue;
    EXPECT_NEAR(movedTo, 30, 0.5);
    // The copies are compared exactly, without the half-bar tolerance: they take over the moved
    // line's value and do not work it out again from their own pixels.
    EXPECT_DOUBLE_EQ(macd->ActiveDrawTool()->GetObject(0)->GetPoint(0)->XValue, movedTo);
    EXPECT_DOUBLE_EQ(rsiTool->GetObject(1)->GetPoint(0)->XValue, movedTo);
    EXPECT_DOUBLE_EQ(rsiTool->GetObject(0)->GetPoint(0)->XValue, 10) << "not a vertical line";
    EXPECT_NEAR(rsiTool->GetObject(2)->GetPoint(0)->XValue, 40, 0.5) << "another ID";
}

} // namespace
