#pragma once

#include <QString>
#include <memory>
#include <vector>

class TIndData;
class TIndDataList;

// The names and default settings of the indicator kinds (overlay kinds 1..7, sub-chart kinds 1..20).

// The kind's title: the overlay's by its price source (0 close, 1 open, 2 low, 3 high; only the moving
// averages have one), the sub-chart's as it is. Empty for an unknown kind.
QString IndSeriesTitle(int kind, int source = 0);
QString IndChartTitle(int kind);
// The names lists and the panel show, ending in a blank before the parameter suffix.
QString IndSeriesDisplayName(int kind);
QString IndChartDisplayName(int kind);
// The captions of the panel's add menu.
QString IndSeriesMenuCaption(int kind);
QString IndChartMenuCaption(int kind);

// The parameter suffix: "(P1, P2, P3)", a part left out where its value is not above 0, the brackets only
// with P1; P2 in the shortest decimal-comma text.
QString IndicatorParamText(int period1, double period2, double period3);
// The list's display name and the suffix of its record of period; empty without a kind.
QString GetIndicatorName(const TIndDataList &list, int period);
// Fills the record silently with the defaults of an overlay kind, then of a sub-chart kind; Active and
// Proportion stay as they are.
void SetIndicatorDefaults(TIndData &record, int seriesKind, int chartKind);
// A new list of the kind with every period's record set to its defaults, none active.
std::unique_ptr<TIndDataList> NewIndicatorList(int seriesKind, int chartKind);
// The built-in set: one list per overlay kind 1..7, then one per sub-chart kind 1..18, nothing active.
std::vector<std::unique_ptr<TIndDataList>> DefaultIndicatorLists();

// Registers the classes of every kind with the chart container.
void RegisterIndicatorKinds();
