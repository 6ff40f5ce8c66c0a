#include "ChartFixtures.h"
#include "charts/CustomIndSeries.h"
#include "charts/IndChartKinds.h"
#include "charts/IndData.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QuorvelView.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "core/Reszveny.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A chart window's chart over bars at consecutive x, its series holding no x array: the price series, two
// moving averages whose first bars have no point, and the volume sub-chart. Live bars, a removed overlay and
// a rebuild must leave every point where an x array would have put it.
class ChartBuild : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterIndicatorKinds();
        view = std::make_unique<TQuorvelView>(nullptr, 0, 0, false);
        container = view->ChartContainer();
        container->resize(800, 500);
        container->SetPeriod(7);
        for (int period : {3, 5})
            addIndicator(isMVA, icNone, period);
        addIndicator(isNone, icForg, 0);
        view->RebuildIndicators();
        TReszveny &r = view->Reszveny();
        for (int i = 0; i < 40; ++i)
            r.DataList.AddData(bar(i));
        // The older half only warms the indicators up; the series start at x = 100.
        r.Count = 120;
        r.LoadedCount = 40;
        r.SeriesCount = 20;
        r.SettleToBars();
        view->GrafRajz();
    }

    void addIndicator(TIndSeriesType series, TIndChartType chart, int period)
    {
        TIndDataList *list = container->IndDataLists().append(NewIndicatorList(series, chart));
        TIndData &record = *list->GetItem(container->Period());
        if (period > 0)
            record.SetPeriod1(period);
        record.SetActive(true);
    }

    static TReszvenyData bar(int i)
    {
        const double close = 50 + (i * 7 % 11);
        return {.Date = 40000.0 + i,
                .Low = close - 3,
                .High = close + 2,
                .Open = close - 1,
                .Close = close,
                .Volume = 1000.0 + i};
    }

    // A live refresh that opened one more bar.
    void appendLiveBar()
    {
        TReszveny &r = view->Reszveny();
        r.DataList.AddData(bar(int(r.DataList.count())));
        r.XValueList.AddValue(r.Count);
        r.PrevCount = r.Count;
        ++r.Count;
        ++r.LoadedCount;
        ++r.SeriesCount;
        view->UpdateSeries();
    }

    std::vector<TCustomIndSeries *> overlays() const
    {
        std::vector<TCustomIndSeries *> found;
        for (int i = 0; i < view->MainChart()->seriesCount(); ++i)
            if (auto *s = qobject_cast<TCustomIndSeries *>(view->MainChart()->series(i)))
                found.push_back(s);
        return found;
    }

    // Every series against the bars and against overlays calculated afresh.
    void expectPointsAtTheirBars()
    {
        const TReszveny &r = view->Reszveny();
        const ChartSeries *prices = view->MainChart()->series(0);
        const int first = r.LoadedCount - r.SeriesCount;
        ASSERT_EQ(prices->count(), r.SeriesCount);
        for (int i = 0; i < prices->count(); ++i) {
            EXPECT_EQ(prices->xValue(i), r.XValueList.GetValue(first + i)) << i;
            EXPECT_EQ(prices->yValue(i), r.DataList.GetClose(first + i)) << i;
        }
        EXPECT_EQ(prices->lowerBound(r.Count - 1), prices->count() - 1);
        for (const TCustomIndSeries *overlay : overlays()) {
            TMVASeries fresh(view->MainChart());
            fresh.Period1 = overlay->Period1;
            fresh.Calculate(*view->MainChart());
            ASSERT_EQ(overlay->count(), fresh.count()) << overlay->Period1;
            for (int i = 0; i < fresh.count(); ++i) {
                EXPECT_EQ(overlay->xValue(i), fresh.xValue(i)) << overlay->Period1 << ' ' << i;
                EXPECT_EQ(overlay->yValue(i), fresh.yValue(i)) << overlay->Period1 << ' ' << i;
            }
            EXPECT_EQ(overlay->maxXValue(), r.Count - 1);
        }
        ASSERT_EQ(container->SubChartCount(), 1);
        const ChartSeries *volume = container->GetIndChart(0)->series(0);
        ASSERT_EQ(volume->count(), prices->count());
        for (int i = 0; i < volume->count(); ++i)
            EXPECT_EQ(volume->xValue(i), prices->xValue(i)) << i;
    }

    ScopedGlobalIni ini;
    std::unique_ptr<TQuorvelView> view;
    TQvChartContainer *container = nullptr;
};

TEST_F(ChartBuild, LiveBarsARemovedOverlayAndARebuildKeepEveryPointAtItsBar)
{
    ASSERT_EQ(overlays().size(), 2u);
    EXPECT_EQ(overlays()[0]->xValue(0), 100); // the warm-up bars before the series start have no point
    expectPointsAtTheirBars();
    appendLiveBar();
    appendLiveBar();
    expectPointsAtTheirBars();

    TCustomIndSeries *removed = overlays()[0];
    view->MainChart()->removeSeries(removed);
    delete removed;
    appendLiveBar();
    ASSERT_EQ(overlays().size(), 1u);
    expectPointsAtTheirBars();

    view->GrafRajz();
    expectPointsAtTheirBars();
}

} // namespace
