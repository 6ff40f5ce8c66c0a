#pragma once

#include <QString>
#include <functional>
#include <optional>

// What the mouse points at on a chart, for the title line.
struct TitleCursor
{
    // Label of the chart's first series at the bar under the mouse; none left of the first bar.
    std::optional<QString> xLabel;
    double y = 0.0;        // value of the chart's left axis at the mouse
    double largestY = 0.0; // the chart's first series' largest value: decides the decimals shown
};

// The main chart's title line and the chart window's caption, built from the instrument and the period.
class ChartTitleText
{
public:
    // "" for ticks, "1" ... "60" for minutes, " NAPI", " HETI", " HAVI" for days, weeks, months.
    static QString periodText(int period);
    // The chart window's caption: the instrument's name followed by the period text.
    static QString caption(const QString &name, int period);
    // Name, period, code, first bar's label and the newest bar's date-time; with a cursor also the bar's
    // label and the value under the mouse.
    static QString build(const QString &name, const QString &code, int period, const QString &firstLabel,
                         double newestDate);
    static QString cursorText(const TitleCursor &cursor);

    // The title line as it fits into available pixels, width measuring a text: whole when it fits;
    // otherwise the cursor part stays whole and the rest is shortened with "…", or left out when too
    // little of it would remain; a cursor part that does not fit alone is left out too.
    static QString fit(const QString &title, double available,
                       const std::function<double(const QString &)> &width);
    // The title without its cursor part.
    static QString withoutCursor(const QString &title);
};
