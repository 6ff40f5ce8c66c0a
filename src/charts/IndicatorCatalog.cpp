/*
 * Turns an indicator's kind code into its texts, its default settings and its chart object. Kind
 * codes start at 1 and index the name tables at kind - 1; a code outside its table gives an empty
 * text. Defaults go from a row per kind through a scratch record into the settings record's Init,
 * and a new list repeats that for every period. Registration hands the chart container one factory
 * per kind, which creates the indicator, links it to its list and calculates it.
 */
#include "charts/IndicatorCatalog.h"

#include "charts/CustomIndSeries.h"
#include "charts/IndChartKinds.h"
#include "charts/IndData.h"
#include "charts/QvChart.h"
#include "charts/QvChartContainer.h"
#include "platform/HunFormat.h"

#include <array>

namespace {

// What a colour stays at when no default row supplies one, as for sub-chart kind 19 and for the
// main colour of the volume chart.
constexpr int NoColor = 0x1FFFFFFF;

struct SeriesNames
{
    const char *display;
    const char *menu;
};

// Index = kind - 1.
constexpr std::array<SeriesNames, 7> SeriesKinds{{
    {"Mozgóátlag ", "Mozgóátlag"},
    {"Exp. Mozgóátlag ", "Exp. Mozgóátlag"},
    {"Súly. Mozgóátlag ", "Súly. Mozgóátlag"},
    {"Bollinger ", "Bollinger Szalag"},
    {"Parabolic SAR ", "Prabolic SAR"},
    {"Highest High ", "Highest High"},
    {"Lowest Low ", "Lowest Low"},
}};

struct ChartNames
{
    const char *title;
    // Ends in a blank because the suffix is appended directly: "RSI " and "(14, 5)" give "RSI (14,
    // 5)".
    const char *display;
    const char *menu;
};

// Index = kind - 1 here too, so kind 5 reads row 4. A row inserted in the middle would shift the
// names of the kinds after it.
constexpr std::array<ChartNames, 20> ChartKinds{{
    {"Forgalom", "Forgalom ", "Forgalom"},
    {"RSI", "RSI ", "RSI"},
    {"Stochastic", "Stochastic ", "Stochastic"},
    {"MACD", "MACD ", "MACD"},
    {"MACD histogram", "MACD Hist. ", "MACD Histogram"},
    {"TRIX", "TRIX ", "TRIX"},
    {"PPO", "PPO ", "PPO"},
    {"Momentum", "Momentum ", "Momentum"},
    {"OBV", "OBV ", "OBV"},
    {"Accumlation/Distribution", "Accumlation/Dist. ", "Acc/Dist"},
    {"CMF", "CMF ", "CMF"},
    {"PVO", "PVO ", "PVO"},
    {"ATR", "ATR ", "ATR"},
    {"CCI", "CCI ", "CCI"},
    {"ADX", "ADX ", "ADX"},
    {"ATR%", "ATR% ", "ATR%"},
    {"MACDexp", "MACDexp ", "MACDexp"},
    {"MACDsúly", "MACDsúly ", "MACDsúly"},
    {"Gyertya Histogram", "Gyertya Hist. ", "Gyertya Histogram"},
    {"Trend Gyertya", "Trend Gyertya ", "Trend Gyertya"},
}};

bool isSeriesKind(int kind)
{
    return kind >= 1 && kind <= int(SeriesKinds.size());
}

// The bound is the table's own size, so a kind that passes can index ChartKinds without another
// check.
bool isChartKind(int kind)
{
    return kind >= 1 && kind <= int(ChartKinds.size());
}

// A default row: a negative integer or NaN keeps the value before it.
struct Defaults
{
    int color = -1;
    int period1 = -1;
    double period2 = -1;
    int period3 = -1;
};

// Values stand in the order colour, period 1, period 2, period 3. A 0 is a real value and
// overwrites, while the row of an unknown kind is all -1 and changes nothing; that lets the
// overlay row and the sub-chart row be applied one after the other.
Defaults seriesDefaults(int kind)
{
    switch (kind) {
    case 1:
        return {255, 21, 0, 0};
    case 2:
        return {32768, 9, 0, 0};
    case 3:
        return {8388736, 5, 0, 0};
    case 4:
        return {16711680, 20, 2.0, 0};
    case 5:
        return {8421376, 2, 2.0, 0};
    case 6:
        return {128, 20, 0, 0};
    case 7:
        return {8421504, 20, 0, 0};
    default:
        return {};
    }
}

// Kind 19 has no case and gets the empty row, so its periods stay 0 and its name carries no
// suffix.
Defaults chartDefaults(int kind)
{
    switch (kind) {
    case 1:
        return {-1, 5, -1, -1};
    case 2:
        return {255, 14, 5.0, -1};
    case 3:
        return {255, 5, 5.0, 3};
    case 4:
    // The four MACD kinds share one row, shown as "(12, 26, 9)".
    case 5:
    case 17:
    case 18:
        return {255, 12, 26.0, 9};
    case 6:
        return {255, 12, 26.0, -1};
    case 7:
        return {255, 10, 30.0, 9};
    case 8:
        return {255, 12, -1, -1};
    case 9:
    case 10:
        return {255, -1, -1, -1};
    case 11:
        return {255, 21, -1, -1};
    case 12:
        return {255, 12, 26.0, -1};
    case 13:
    case 15:
    case 16:
        return {255, 14, -1, -1};
    case 14:
        return {255, 20, -1, -1};
    case 20:
        return {255, 5, -1, -1};
    default:
        return {};
    }
}

// Gathers the settings before they go to Init in one call. The starting values are what a setting
// ends up with when no row supplies it.
struct Record
{
    int color = NoColor, upColor = NoColor, downColor = NoColor;
    int period1 = 0, period3 = 0;
    double period2 = 0.0;
    bool mvaVisible = false;

    // The row applied last wins, field by field. For RSI, {255, 14, 5.0, -1} sets the colour and
    // the first two periods and leaves period3 at 0.
    void apply(const Defaults &row)
    {
        if (row.color >= 0)
            color = row.color;
        if (row.period1 >= 0)
            period1 = row.period1;
        if (row.period2 >= 0)
            period2 = row.period2;
        if (row.period3 >= 0)
            period3 = row.period3;
    }
};

} // namespace

// Only kinds 1 to 3 look at source, and one outside 0..3 counts as close: kind 2 gives "EMAMax"
// for source 3 and "EMAClose" for source 7.
QString IndSeriesTitle(int kind, int source)
{
    static const char *const averages[] = {"MVA", "EMA", "WMA"};
    static const char *const sources[] = {"Close", "Open", "Min", "Max"};
    if (kind >= 1 && kind <= 3)
        return QLatin1String(averages[kind - 1]) +
               QLatin1String(sources[source >= 0 && source <= 3 ? source : 0]);
    switch (kind) {
    case 4:
        return QStringLiteral("Bollinger");
    case 5:
        return QStringLiteral("Parabolic SAR");
    case 6:
        return QStringLiteral("HH");
    case 7:
        return QStringLiteral("LL");
    default:
        return {};
    }
}

QString IndChartTitle(int kind)
{
    return isChartKind(kind) ? QString::fromUtf8(ChartKinds[size_t(kind - 1)].title) : QString();
}

// The tables hold accented letters, hence fromUtf8; the Latin-1 wrapper used for the titles above
// would garble them.
QString IndSeriesDisplayName(int kind)
{
    return isSeriesKind(kind) ? QString::fromUtf8(SeriesKinds[size_t(kind - 1)].display) : QString();
}

QString IndChartDisplayName(int kind)
{
    return isChartKind(kind) ? QString::fromUtf8(ChartKinds[size_t(kind - 1)].display) : QString();
}

QString IndSeriesMenuCaption(int kind)
{
    return isSeriesKind(kind) ? QString::fromUtf8(SeriesKinds[size_t(kind - 1)].menu) : QString();
}

QString IndChartMenuCaption(int kind)
{
    return isChartKind(kind) ? QString::fromUtf8(ChartKinds[size_t(kind - 1)].menu) : QString();
}

// Each part tests its own value: 20, 2.5 and 0 give "(20, 2,5)", and three zeros give an empty
// text.
QString IndicatorParamText(int period1, double period2, double period3)
{
    QString text;
    if (period1 > 0)
        text = QLatin1Char('(') + QString::number(period1);
    if (period2 > 0)
        text += QStringLiteral(", ") + HunFormat::floatToStr(period2);
    if (period3 > 0)
        text += QStringLiteral(", ") + HunFormat::floatToStr(period3);
    if (period1 > 0)
        text += QLatin1Char(')');
    return text;
}

// The record is fetched before the kind is looked at, so period must be valid even for a list
// without a kind.
QString GetIndicatorName(const TIndDataList &list, int period)
{
    const TIndData &record = *list.GetItem(period);
    QString name;
    if (isSeriesKind(list.IndSeriesType))
        name = IndSeriesDisplayName(list.IndSeriesType);
    // Where a list has both kinds set, the sub-chart's name replaces the overlay's.
    if (isChartKind(list.IndChartType))
        name = IndChartDisplayName(list.IndChartType);
    if (name.isEmpty())
        return {};
    return name + IndicatorParamText(record.Period1(), record.Period2(), record.Period3());
}

void SetIndicatorDefaults(TIndData &record, int seriesKind, int chartKind)
{
    // With neither kind known the record is left untouched, not reset.
    if (!isSeriesKind(seriesKind) && !isChartKind(chartKind))
        return;
    Record r;
    r.apply(seriesDefaults(seriesKind));
    r.apply(chartDefaults(chartKind));
    // The volume chart is the one kind with separate up and down colours; its row leaves the main
    // colour unset.
    if (chartKind == 1) {
        r.upColor = 32768;
        r.downColor = 255;
    }
    record.Init(r.period1, r.period3, r.period2, r.color, r.upColor, r.downColor, r.mvaVisible, 1, 0);
}

std::unique_ptr<TIndDataList> NewIndicatorList(int seriesKind, int chartKind)
{
    auto list = std::make_unique<TIndDataList>();
    list->IndSeriesType = TIndSeriesType(seriesKind);
    list->IndChartType = TIndChartType(chartKind);
    for (int p = 0; p < TIndDataList::PeriodCount; ++p)
        SetIndicatorDefaults(*list->GetItem(p), seriesKind, chartKind);
    return list;
}

std::vector<std::unique_ptr<TIndDataList>> DefaultIndicatorLists()
{
    std::vector<std::unique_ptr<TIndDataList>> lists;
    for (int kind = isMVA; kind <= LastIndSeriesType; ++kind)
        lists.push_back(NewIndicatorList(kind, icNone));
    // Stops at kind 18, so kinds 19 and 20 can be added but are not in the built-in set: 7
    // overlays and 18 sub-charts make 25 lists.
    for (int kind = icForg; kind <= icMACDWeight; ++kind)
        lists.push_back(NewIndicatorList(isNone, kind));
    return lists;
}

void RegisterIndicatorKinds()
{
    for (int kind = isMVA; kind <= LastIndSeriesType; ++kind) {
        // kind is captured by value because the factory runs after this loop has ended.
        TQvChartContainer::RegisterSeriesKind(kind, [kind](TQvChart *mainChart, TIndDataList *list) {
            TCustomIndSeries *series = CreateIndSeries(kind, mainChart);
            // Linked first, so the list is already attached when the first calculation runs.
            series->LinkIndDataList(list);
            series->Calculate(*mainChart);
            return series;
        });
    }
    // Unlike the built-in set, this runs through the last kind, 20.
    for (int kind = icForg; kind <= LastIndChartType; ++kind) {
        TQvChartContainer::RegisterSubChartKind(kind,
                                                [kind](TQvChartContainer *container, TIndDataList *list) {
                                                    TCustomIndChart *chart = CreateIndChart(kind, container);
                                                    chart->LinkIndDataList(list);
                                                    chart->Calculate(*container->MainChart());
                                                    return chart;
                                                });
    }
}
