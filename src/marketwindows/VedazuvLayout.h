#pragma once

#include "controls/OfficeColor.h"
#include "core/InstData.h"
#include "core/InstrumentList.h"
#include "core/InstrumentsById.h"
#include "platform/XmlDocument.h"

#include <QString>
#include <optional>
#include <variant>
#include <vector>

// A VedAzuv 3.9 layout file read into plain values: sheets of market windows with their placement and
// settings. A window's settings are read in the order they are applied, and the first one that fails ends
// them: what stands in the model is what was read before it. A failure outside a window's settings ends the
// reading; the model then holds everything read before it, the failing window with the placement values
// read so far.

struct LayoutTradeList
{
    std::optional<TInstrumentList> Instruments;
    std::optional<TColor> UpColor, DownColor, UnColor;
    std::optional<int> View;
    std::optional<bool> GridLines;
    std::optional<int> Sort;
    std::vector<int> ColumnWidths; // columns 0 .. 3, as far as they were read
    std::optional<int> FontSize;
};

struct LayoutQuoteBoard
{
    std::optional<TInstrumentList> Instruments;
    std::optional<TColor> UpColor, DownColor, UnColor;
    std::optional<int> View;
    std::optional<TColor> FontUpColor, FontDownColor, FontUnColor;
    std::optional<TColor> OddColor, EvenColor;
    std::optional<int> FontSize;
    std::optional<bool> GridLines;
    std::vector<int> ColumnWidths; // columns 0 .. 11
};

struct LayoutSmallChart
{
    std::optional<TInstData> Instrument;
    std::optional<bool> Dynamic; // the time axis follows the data
    std::optional<TColor> ChartColor;
    // The grids of the price, time and volume axes take the width, then the colour, axis by axis: with a
    // width but no colour only the price axis's width is set.
    std::optional<int> GridWidth;
    std::optional<TColor> GridColor;
    std::optional<TColor> IntraForgColor;
    std::optional<TColor> IntraGrafColor;
    std::optional<int> IntraGrafPenWidth;
    std::optional<TColor> AxisColor;
    // Read together: the previous-close line's colour first, then the title's.
    std::optional<TColor> LastZaroPenColor, TitleFontColor;
    std::optional<int> LastZaroPenWidth;
    // The volume goes to the right axis.
    bool AxisChange = false;
};

struct LayoutOrderBook
{
    std::optional<TInstData> Instrument;
    std::optional<TColor> Color;
    std::optional<int> FontSize;
    std::optional<bool> GridLines;
    std::vector<int> ColumnWidths; // columns 0 .. 5
};

struct LayoutWindow
{
    QString Element; // "Kötéslista", "Vedazuv", "Grafikon" or "Ajánlat"
    int FormType = 0;
    std::optional<int> Top, Left, Height, Width;
    std::variant<LayoutTradeList, LayoutQuoteBoard, LayoutSmallChart, LayoutOrderBook> Settings;
};

struct LayoutSheet
{
    QString Caption;
    std::vector<LayoutWindow> Windows;
};

struct VedazuvLayout
{
    std::vector<LayoutSheet> Sheets;
    // The failure that ended the reading; empty when the whole tree was read.
    QString Error;

    bool Failed() const { return !Error.isEmpty(); }
};

// Reads the tree under root; instruments are looked up in table.
VedazuvLayout ReadVedazuvLayout(const XmlNode &root, const InstrumentsById &table);

// The instruments of an "Inst" element: its attribute values in document order. A value that is an
// instrument's name as a whole stands for that instrument; any other is split at blanks, each entry an id or
// a name (an unknown name stands for id 1). Throws ListIndexError for an id the table has no instrument for.
TInstrumentList LayoutInstruments(const XmlNode &inst, const InstrumentsById &table);
