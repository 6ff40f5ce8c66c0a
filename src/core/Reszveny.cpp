/*
 * Copies, stores and restores a chart's instrument record, counters and price series style. The
 * StyleFields table drives the XML writer, the XML reader and the settings reader alike, so the
 * three agree on names and defaults. Bars are not part of the XML; once they have been read into
 * DataList, SettleToBars brings the counters, x positions and newest-bar values in line with them.
 */
#include "core/Reszveny.h"

#include "core/InstrumentsById.h"
#include "core/ListIndexError.h"
#include "core/QvIniFile.h"
#include "core/XmlAttr.h"
#include "platform/HunFormat.h"

#include <algorithm>

namespace {

const QString Section = QStringLiteral("ChartCont");

// The style fields with their names (XML attribute and settings key alike) and defaults.
struct StyleField
{
    const char *name;
    int TReszveny::*field;
    int defaultValue;
};

// A style field added here is saved and loaded everywhere at once, but Assign lists its fields by
// hand and does not follow this table.
constexpr StyleField StyleFields[] = {
    {"LineDiagColor", &TReszveny::LineDiagColor, 255},
    {"LineDiagWidth", &TReszveny::LineDiagWidth, 1},
    {"CandleDiagUpColor", &TReszveny::CandleDiagUpColor, 0xFFFFFF},
    {"CandleDiagDownColor", &TReszveny::CandleDiagDownColor, 0},
    {"CandleDiagBorderColor", &TReszveny::CandleDiagBorderColor, 0},
    {"AdvCandleDiagUpColor", &TReszveny::AdvCandleDiagUpColor, 0x8800},
    {"AdvCandleDiagDownColor", &TReszveny::AdvCandleDiagDownColor, 238},
    {"AdvCandleDiagBorderColor1", &TReszveny::AdvCandleDiagBorderColor1, 0x8800},
    {"AdvCandleDiagBorderColor2", &TReszveny::AdvCandleDiagBorderColor2, 238},
    {"BarDiagUpColor", &TReszveny::BarDiagUpColor, 0},
    {"BarDiagDownColor", &TReszveny::BarDiagDownColor, 0},
};

constexpr int DefaultSeriesType = 1;

int instrumentId(const QString &nev, const InstrumentsById &instruments)
{
    // A text that converts to a number is taken as the id without a look at the table; FromXML
    // checks its range afterwards.
    int id = 0;
    if (HunFormat::tryStrToInt(nev, id))
        return id;
    const TInstData found = FindInstrumentByName(nev, instruments);
    // A search result counts only when its id is in the table and its name matches exactly.
    return instruments.Contains(found.Id) && found.Name == nev ? found.Id : 1;
}

} // namespace

void TReszveny::Assign(const TReszveny &source)
{
    TradePos = source.TradePos;
    Loaded = source.Loaded;
    SeriesType = source.SeriesType;
    InstData.Assign(source.InstData);
    Count = source.Count;
    SeriesCount = source.SeriesCount;
    LoadedCount = source.LoadedCount;
    SetLastBar(source.LastBar());
    // The lists are appended to while the counters are overwritten, so the two agree only if this
    // object held no bars before.
    DataList.AddList(source.DataList);
    XValueList.AddList(source.XValueList);
    LineDiagColor = source.LineDiagColor;
    LineDiagWidth = source.LineDiagWidth;
    CandleDiagUpColor = source.CandleDiagUpColor;
    CandleDiagDownColor = source.CandleDiagDownColor;
    CandleDiagBorderColor = source.CandleDiagBorderColor;
}

XmlNode TReszveny::ToXML(XmlNode parent) const
{
    XmlNode node = parent.appendChild(QStringLiteral("Reszveny"));
    SetAttrInt(node, QStringLiteral("SeriesType"), SeriesType);
    SetAttrStr(node, QStringLiteral("Nev"), QString::number(InstData.Id));
    SetAttrStr(node, QStringLiteral("Name"), InstData.Name);
    for (const StyleField &f : StyleFields)
        SetAttrInt(node, QLatin1String(f.name), this->*f.field);
    return node;
}

void TReszveny::FromXML(const XmlNode &node, const InstrumentsById &instruments)
{
    SeriesType = GetAttrInt(node, QStringLiteral("SeriesType"), DefaultSeriesType);
    const int id = instrumentId(GetAttrStr(node, QStringLiteral("Nev"), QString()), instruments);
    // Checked before GetItem; by then SeriesType has already been replaced, while the record and
    // the style are still the old ones.
    if (id < 0 || id >= instruments.Count())
        throw ListIndexError(id);
    InstData.Assign(instruments.GetItem(id));
    // The saved name stands in only when the table's record has none.
    if (InstData.Name.isEmpty())
        InstData.Name = GetAttrStr(node, QStringLiteral("Name"), QString());
    for (const StyleField &f : StyleFields)
        this->*f.field = GetAttrInt(node, QLatin1String(f.name), f.defaultValue);
}

void TReszveny::LoadIniSettings()
{
    // GlobalIni must already be set here, as it is used without a null check.
    for (const StyleField &f : StyleFields)
        this->*f.field = GlobalIni->readInteger(Section, QLatin1String(f.name), f.defaultValue);
    SeriesType = GlobalIni->readInteger(Section, QStringLiteral("DiagView"), DefaultSeriesType);
}

void TReszveny::SettleToBars()
{
    LoadedCount = qint32(DataList.count());
    // LoadedCount must be settled first, since both this limit and the x positions below use it.
    SeriesCount = std::min(SeriesCount, LoadedCount);
    XValueList.clear();
    // With Count 500 and 300 bars held, the positions run from 200 to 499, and the next new bar
    // takes 500.
    XValueList.addRange(Count - LoadedCount, LoadedCount);
    // Without bars there is no last item to read, and the previous newest-bar values stay.
    if (!DataList.isEmpty())
        takeLastBar();
}

void TReszveny::takeLastBar()
{
    SetLastBar(DataList.item(DataList.count() - 1));
}
