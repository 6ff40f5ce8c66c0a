#pragma once

// A chart container filled like a downloaded daily chart: candles of random-walk bars, every one shown, with
// a volume and an RSI sub-chart computed over them. Shared by the chart dialogs' demo and benchmark.

#include "RandomWalkBars.h"
#include "chartengine/CandleSeries.h"
#include "charts/IndChart.h"
#include "charts/IndData.h"
#include "charts/IndicatorCalc.h"
#include "charts/IndicatorCatalog.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"

#include <algorithm>
#include <memory>

// Fills the chart with bars candles of a random walk, each bar in its bar list and in a new price series, the
// list reserved first as a download does.
inline void FillWalkCandles(TQvChart &main, int bars, std::uint64_t seed)
{
    TReszveny &r = main.Reszveny;
    r.DataList.reserve(bars);
    auto *candles = new CandleSeries(&main);
    candles->reserve(bars);
    RandomWalkBars walk(seed);
    for (int i = 0; i < bars; ++i) {
        const WalkBar bar = walk.next();
        r.DataList.AddData({.Date = 25000.0 + i,
                            .Low = bar.low,
                            .High = bar.high,
                            .Open = bar.open,
                            .Close = bar.close,
                            .Volume = bar.volume});
        candles->addOHLC(i, bar.open, bar.high, bar.low, bar.close);
    }
    main.addSeries(candles);
    r.Count = r.SeriesCount = r.LoadedCount = bars;
}

inline void FillSampleContainer(TQvChartContainer &container, int bars)
{
    RegisterIndicatorKinds();
    TQvChart *main = container.MainChart();
    main->Reszveny.InstData.Name = QStringLiteral("OTP Bank");
    FillWalkCandles(*main, bars, 10);
    for (TIndChartType kind : {icForg, icRSI}) {
        TIndDataList *list = container.IndDataLists().append(NewIndicatorList(isNone, kind));
        list->GetItem(container.Period())->SetActive(true);
        TIndChart *sub = container.AddIndChart(list);
        if (auto *calc = dynamic_cast<IndicatorCalc *>(sub)) {
            calc->SetParams(*list->GetItem(container.Period()));
            calc->Calculate(*main);
        }
    }
    container.SetDataCount(0);
}
