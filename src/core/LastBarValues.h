#pragma once

#include "core/DataList.h"

// The newest bar as a chart's instrument keeps it beside its bar list (live refresh moves it with every
// trade), and as a snapshot of the instrument keeps it. The bar goes in and out whole, so no copy can
// drop or swap a field.
struct LastBarValues
{
    double LastOpen = 0;
    double LastLow = 0;
    double LastHigh = 0;
    double LastClose = 0;
    double LastDate = 0;
    double LastVolume = 0;

    TReszvenyData LastBar() const
    {
        return {.Date = LastDate,
                .Low = LastLow,
                .High = LastHigh,
                .Open = LastOpen,
                .Close = LastClose,
                .Volume = LastVolume};
    }

    void SetLastBar(const TReszvenyData &bar)
    {
        LastDate = bar.Date;
        LastLow = bar.Low;
        LastHigh = bar.High;
        LastOpen = bar.Open;
        LastClose = bar.Close;
        LastVolume = bar.Volume;
    }
};
