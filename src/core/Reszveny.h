#pragma once

#include "core/DataList.h"
#include "core/InstData.h"
#include "core/LastBarValues.h"
#include "core/XValueList.h"
#include "platform/XmlDocument.h"

class InstrumentsById;

// The instrument of a chart's main price chart: its record, its bars and the counters with which loading
// and live refresh keep the bars and the price series in step, the newest bar's values and the style of
// the price series. The newest bar's values (LastOpen ... LastVolume) come from LastBarValues.
//
// The x rule: bar i of DataList sits at x = Count - LoadedCount + i on the bottom axis, and XValueList
// holds exactly these values. LoadedCount is the number of bars held, SeriesCount the newest of them that
// the price series shows (the older ones feed the indicators), Count the x the next new bar takes.
class TReszveny : public LastBarValues
{
public:
    TInstData InstData;
    qint32 TradePos = 0; // lines of today's trade list already merged by live refresh
    qint32 Count = 0;
    qint32 SeriesCount = 0;
    qint32 LoadedCount = 0;
    qint32 PrevCount = 0; // Count when the latest live refresh began
    TDataList DataList;
    TXValueList XValueList;
    int SeriesType = 1; // 0 line, 1 candlestick, 2 advanced candle, 3 bar
    bool Loaded = false;
    // Colours are 0x00BBGGRR values.
    int LineDiagColor = 0;
    int LineDiagWidth = 0;
    int CandleDiagUpColor = 0;
    int CandleDiagDownColor = 0;
    int CandleDiagBorderColor = 0;
    int AdvCandleDiagUpColor = 0;
    int AdvCandleDiagDownColor = 0;
    int AdvCandleDiagBorderColor1 = 0;
    int AdvCandleDiagBorderColor2 = 0;
    int BarDiagUpColor = 0;
    int BarDiagDownColor = 0;

    // Counters, record and newest-bar values from the source; its bars and x positions are appended to
    // the ones held. The line and candle colours are copied; the advanced-candle and bar colours and
    // PrevCount are not.
    void Assign(const TReszveny &source);

    // Appends the element "Reszveny" under parent and returns it.
    XmlNode ToXML(XmlNode parent) const;
    // Reads "Reszveny". "Nev" is the instrument id, or in older files its name (looked up in
    // instruments; 1 when no instrument has it). Raises ListIndexError for an id outside instruments.
    void FromXML(const XmlNode &node, const InstrumentsById &instruments);
    // Colours and series style from [ChartCont] of GlobalIni.
    void LoadIniSettings();

    // The newest bar of DataList becomes the last bar.
    void takeLastBar();
    // After bars were read: LoadedCount := the bars held, SeriesCount at most that, XValueList by the x
    // rule, and the newest bar's values. Count stays.
    void SettleToBars();
};
