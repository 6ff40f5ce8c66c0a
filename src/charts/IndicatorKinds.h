#pragma once

#include <QtGlobal>

// Kind codes of an indicator, stored as "IndSeriesType" and "IndChartType". A list has one of the two set;
// 0 means none.

// Overlay series drawn into the main price chart.
enum TIndSeriesType : quint8
{
    isNone = 0,
    isMVA = 1,
    isEMA = 2,
    isWMA = 3,
    isBoll = 4,
    isSar = 5,
    isHH = 6,
    isLL = 7,
};

// Sub-charts stacked under the main price chart.
enum TIndChartType : quint8
{
    icNone = 0,
    icForg = 1, // volume
    icRSI = 2,
    icStoh = 3,
    icMACD = 4,
    icMAHI = 5, // MACD histogram
    icTRIX = 6,
    icPPO = 7,
    icMom = 8,
    icOBV = 9,
    icAcc = 10,
    icCMF = 11,
    icPVO = 12,
    icATR = 13,
    icCCI = 14,
    icADX = 15,
    icATRPC = 16, // ATR in percent
    icMACDExp = 17,
    icMACDWeight = 18,
    icCandleHist = 19,
    icTrendCandle = 20,
};

inline constexpr int LastIndSeriesType = isLL;
inline constexpr int LastIndChartType = icTrendCandle;
