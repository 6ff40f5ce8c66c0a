#pragma once

#include "platform/XmlDocument.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A workbook file written before version 3.9 (no "Verzio" on its root), read into plain values: sheets of
// chart windows with their dates, period, colours, drawings and indicators. Reading stops at the first
// failure, as the import does: what stands in the model is what was read before it, in file order, and
// the element that failed keeps the values read before its failure.

// One drawing: an element of "Elemzes" or of a sub-chart's drawing element. Coordinates are chart values
// (x along the time axis, y on the value axis), copied as they stand.
struct OldDrawing
{
    QString Kind;      // the element name, "line" ... "text"
    int DrawType = 0;  // the drawing kind code of the drawing tool
    QPointF Start;     // (X0, Y0): the object is made at this point
    bool Made = false; // the coordinates the object is made from were read
    // The points in the object's order; empty when the element failed before they were set.
    std::vector<QPointF> Points;
    // Optional values: a missing one leaves what the object has.
    std::optional<int> PenColor; // also the font colour
    std::optional<int> PenWidth;
    std::optional<int> PenStyle;
    std::optional<QStringList> PercentList;
    std::optional<int> ValueTypes; // 1 percentages shown, 2 level values shown
    std::optional<QString> FontName;
    std::optional<int> FontSize;
    std::optional<int> FontColor;
    std::optional<int> FontStyle; // bits: 1 bold, 2 italic, 4 underline, 8 strike-out
    std::optional<int> TextSide;
    std::optional<QString> Text;
    // The failure's own message; empty when the whole element was read.
    QString Error;

    bool Failed() const { return !Error.isEmpty(); }
    // The text side the object ends with, given the one it has: a vertical Fibonacci never keeps 0.
    int TextSideFrom(int current) const;
};

// One visible indicator of a chart, with its values for the chart's period.
struct OldIndicator
{
    int Position = 0;   // among all children of "Indikator", counted from 0
    int SeriesType = 0; // overlay series kind, 0 for a sub-chart
    int ChartType = 0;  // sub-chart kind, 0 for an overlay series
    int Period1 = 1;
    double Period2 = 1.0;
    int Period3 = 1;
    int SeriesColor = 255;
    int Width = 1;
    int UpColor = 0x8000;
    int DownColor = 255;
    bool MVAVisible = false;
    std::vector<OldDrawing> Drawings; // the sub-chart's
};

// One chart window.
struct OldChart
{
    QString Name; // the instrument's name
    // Whole day numbers, the start shifted by the days between the saving and today.
    std::optional<int> StartDay;
    int EndDay = 0;
    std::optional<double> MaxOffsFactor;
    std::optional<int> ChartColor;
    std::optional<int> Period;
    std::optional<int> DiagType;
    std::vector<OldDrawing> Drawings;
    std::vector<OldIndicator> Indicators;
    // Read to its end: only then is its download started.
    bool Complete = false;
};

struct OldSheet
{
    QString Caption;
    std::vector<OldChart> Charts;
};

struct OldWorkbook
{
    std::vector<OldSheet> Sheets;
    std::optional<int> ActivePageIndex;
    // The failure that ended the reading; empty when the whole tree was read.
    QString Error;

    bool Failed() const { return !Error.isEmpty(); }
};

// Reads the tree under root; today is the whole day the dates are shifted to.
OldWorkbook ReadOldWorkbook(const XmlNode &root, int today);
// The drawings of one drawing element; a failing drawing is kept with its error and the next one is read.
std::vector<OldDrawing> ReadOldDrawings(const XmlNode &element);

// The indicator kind name of an old indicator id ("itRSI" gives "icRSI"); raises ConvertError
// "Nincs a megadott intervallumban!" for any other id.
QString MapOldIndicatorId(const QString &oldId);
// "isMVA" 1 .. "isLL" 7, otherwise 0.
int IndSeriesTypeOfName(const QString &name);
// "icForg" 1 .. "icATRPC" 16, otherwise 0.
int IndChartTypeOfName(const QString &name);
// The entries between single blanks: two blanks in a row give an empty entry.
QStringList SplitAtSpaces(const QString &text);
