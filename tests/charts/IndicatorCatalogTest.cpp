/*
 * Checks the texts and default parameters that the catalogue gives for overlay and sub-chart
 * kinds. Names and suffixes are compared letter by letter, while defaults are first written into a
 * record and then read back through its getters. The later tests join the two halves: a name is
 * built from stored defaults, and a whole default set is built and sampled by position.
 */
#include "charts/IndicatorCatalog.h"

#include "charts/IndData.h"
#include "charts/IndicatorLists.h"

#include <gtest/gtest.h>

TEST(IndicatorCatalogTest, NamesOfTheKinds)
{
    EXPECT_EQ(IndSeriesTitle(isMVA, 2), QStringLiteral("MVAMin"));
    EXPECT_EQ(IndSeriesTitle(isWMA, 3), QStringLiteral("WMAMax"));
    EXPECT_EQ(IndSeriesTitle(isSar), QStringLiteral("Parabolic SAR"));
    EXPECT_EQ(IndSeriesMenuCaption(isSar), QStringLiteral("Prabolic SAR"));
    // The trailing space belongs to the display name, so it has to stay in the expected text.
    EXPECT_EQ(IndSeriesDisplayName(isEMA), QStringLiteral("Exp. Mozgóátlag "));
    EXPECT_EQ(IndChartTitle(icAcc), QStringLiteral("Accumlation/Distribution"));
    EXPECT_EQ(IndChartDisplayName(icMACDWeight), QStringLiteral("MACDsúly "));
    EXPECT_EQ(IndChartMenuCaption(icCandleHist), QStringLiteral("Gyertya Histogram"));
    // 21 has no title: the answer is an empty string, not a failure.
    EXPECT_EQ(IndChartTitle(21), QString());
}

TEST(IndicatorCatalogTest, ParameterSuffix)
{
    EXPECT_EQ(IndicatorParamText(14, 5, 0), QStringLiteral("(14, 5)"));
    // Fractions are written with a decimal comma, and a third period of 0 is left out.
    EXPECT_EQ(IndicatorParamText(2, 0.02, 0), QStringLiteral("(2, 0,02)"));
    EXPECT_EQ(IndicatorParamText(12, 26, 9), QStringLiteral("(12, 26, 9)"));
    // With a first period of 0 there are no brackets, and the remaining numbers follow a leading
    // comma.
    EXPECT_EQ(IndicatorParamText(0, 2.5, 3), QStringLiteral(", 2,5, 3"));
    EXPECT_EQ(IndicatorParamText(0, 0, 0), QString());
}

TEST(IndicatorCatalogTest, DefaultsOfEveryKind)
{
    struct Row
    {
        int series, chart, color, period1;
        double period2;
        int period3;
    };
    const int none = 0x1FFFFFFF;
    for (const Row &row : std::initializer_list<Row>{{isMVA, 0, 255, 21, 0, 0},
                                                     {isBoll, 0, 16711680, 20, 2.0, 0},
                                                     {isSar, 0, 8421376, 2, 2.0, 0},
                                                     {isLL, 0, 8421504, 20, 0, 0},
                                                     {0, icForg, none, 5, 0, 0},
                                                     {0, icStoh, 255, 5, 5.0, 3},
                                                     {0, icPPO, 255, 10, 30.0, 9},
                                                     {0, icOBV, 255, 0, 0, 0},
                                                     {0, icCCI, 255, 20, 0, 0},
                                                     {0, icCandleHist, none, 0, 0, 0},
                                                     {0, icTrendCandle, 255, 5, 0, 0}}) {
        TIndData record;
        record.SetActive(true);
        // 7 is put in so that the width of 1 checked below must come from the defaults; the active
        // flag, set before, has to survive them.
        record.SetWidth(7);
        SetIndicatorDefaults(record, row.series, row.chart);
        EXPECT_EQ(record.SeriesColor(), row.color) << row.series << "/" << row.chart;
        EXPECT_EQ(record.Period1(), row.period1) << row.series << "/" << row.chart;
        EXPECT_EQ(record.Period2(), row.period2) << row.series << "/" << row.chart;
        EXPECT_EQ(record.Period3(), row.period3) << row.series << "/" << row.chart;
        EXPECT_EQ(record.Width(), 1);
        EXPECT_TRUE(record.Active());
        EXPECT_EQ(record.UpColor(), row.chart == icForg ? 32768 : none);
    }
    // A kind without defaults leaves the period of a fresh record at 1.
    TIndData untouched;
    SetIndicatorDefaults(untouched, 0, 21);
    EXPECT_EQ(untouched.Period1(), 1);
}

TEST(IndicatorCatalogTest, IndicatorNameShowsTheStoredParameters)
{
    TIndDataList sar;
    sar.IndSeriesType = isSar;
    SetIndicatorDefaults(*sar.GetItem(7), isSar, 0);
    // The factor appears as it is stored, 2 and not 0,02.
    EXPECT_EQ(GetIndicatorName(sar, 7), QStringLiteral("Parabolic SAR (2, 2)"));
    TIndDataList macd;
    macd.IndChartType = icMACD;
    SetIndicatorDefaults(*macd.GetItem(3), 0, icMACD);
    EXPECT_EQ(GetIndicatorName(macd, 3), QStringLiteral("MACD (12, 26, 9)"));
    EXPECT_EQ(GetIndicatorName(TIndDataList(), 0), QString());
}

TEST(IndicatorCatalogTest, DefaultSetCarriesTheKindDefaults)
{
    IndicatorLists lists;
    lists.buildDefaultSet();
    ASSERT_EQ(lists.count(), 25);
    // Positions in the default set are fixed: these checks fail if a list is inserted or moved.
    EXPECT_EQ(lists.at(0)->GetItem(9)->Period1(), 21);
    const TIndDataList &volume = *lists.at(7);
    EXPECT_EQ(volume.IndChartType, icForg);
    EXPECT_EQ(volume.GetItem(7)->SeriesColor(), 0x1FFFFFFF);
    EXPECT_EQ(volume.GetItem(7)->DownColor(), 255);
    EXPECT_EQ(lists.at(24)->GetItem(0)->Period2(), 26.0);
    // Building the set fills in parameters but switches nothing on for period 7.
    EXPECT_TRUE(lists.activeIn(7).empty());
}
