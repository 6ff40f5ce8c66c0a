/*
 * Reads a layout tree into plain structs, keeping whatever was read before a failure.
 * ReadVedazuvLayout makes a sheet of each child of the root, and readSheet makes a window of each
 * known element: emptyWindow picks the settings type, readPlacement fills the position, and
 * readSettings hands over to the reader for that type. A conversion or instrument lookup error in
 * the settings costs only the rest of that window's settings, while a ConvertError in the
 * placement travels up to ReadVedazuvLayout and ends the whole reading. Sheets and windows are
 * therefore added to the model before their contents are read.
 */
#include "marketwindows/VedazuvLayout.h"

#include "core/ConvertError.h"
#include "core/ListIndexError.h"
#include "core/RequiredAttr.h"
#include "core/XmlAttr.h"
#include "marketwindows/InstrumentIds.h"

#include <array>

namespace {

struct WindowKind
{
    const char16_t *element;
    int formType;
};

constexpr std::array<WindowKind, 4> WindowKinds{{
    {u"Kötéslista", 1},
    {u"Vedazuv", 2},
    {u"Grafikon", 3},
    {u"Ajánlat", 4},
}};

// Returns 0 for an element that is not in the table, which makes readSheet pass over it; the
// comparison is case-sensitive.
int formTypeOf(const QString &element)
{
    for (const WindowKind &kind : WindowKinds) {
        if (element == QStringView(kind.element))
            return kind.formType;
    }
    return 0;
}

TColor colorAttr(const XmlNode &node, const QString &name)
{
    return TColor(RequiredAttrInt(node, name));
}

bool hasAttr(const XmlNode &node, const QString &name)
{
    return node.hasAttribute(name);
}

// "1" exactly is on; anything else, or nothing, is off.
bool gridLinesAttr(const XmlNode &node)
{
    return GetAttrStr(node, QStringLiteral("GridLines"), QString()) == u"1";
}

// Appends one width at a time, so a failure at Column2Width leaves the widths of columns 0 and 1
// in the vector.
void readColumnWidths(const XmlNode &node, int count, std::vector<int> &widths)
{
    for (int column = 0; column < count; ++column)
        widths.push_back(RequiredAttrInt(node, QStringLiteral("Column%1Width").arg(column)));
}

TInstData namedInstrument(const XmlNode &node, const InstrumentsById &table)
{
    return FindInstrumentByName(GetAttrStr(node, QStringLiteral("RvNev"), QString()), table);
}

// Without an Inst child the result is an empty list, so Instruments is then set but empty rather
// than unset.
TInstrumentList instAttr(const XmlNode &window, const InstrumentsById &table)
{
    return LayoutInstruments(window.firstChild(QStringLiteral("Inst")), table);
}

// The order of these reads decides what survives a failure: if DownColor cannot be read,
// Instruments and UpColor are set and everything after them stays unset or empty. FontSize comes
// last, so a bad column width loses it too.
void readTradeList(const XmlNode &node, const InstrumentsById &table, LayoutTradeList &list)
{
    list.Instruments = instAttr(node, table);
    list.UpColor = colorAttr(node, QStringLiteral("UpColor"));
    list.DownColor = colorAttr(node, QStringLiteral("DownColor"));
    list.UnColor = colorAttr(node, QStringLiteral("UnColor"));
    list.View = RequiredAttrInt(node, QStringLiteral("Verzio"));
    list.GridLines = gridLinesAttr(node);
    list.Sort = RequiredAttrInt(node, QStringLiteral("Rend"));
    readColumnWidths(node, 4, list.ColumnWidths);
    list.FontSize = RequiredAttrInt(node, QStringLiteral("FontSize"));
}

// Unlike in the trade list, the font size is read before the column widths, so a failed width does
// not lose it.
void readQuoteBoard(const XmlNode &node, const InstrumentsById &table, LayoutQuoteBoard &board)
{
    board.Instruments = instAttr(node, table);
    board.UpColor = colorAttr(node, QStringLiteral("UpColor"));
    board.DownColor = colorAttr(node, QStringLiteral("DownColor"));
    board.UnColor = colorAttr(node, QStringLiteral("UnColor"));
    board.View = RequiredAttrInt(node, QStringLiteral("Verzio"));
    board.FontUpColor = colorAttr(node, QStringLiteral("FontUpColor"));
    board.FontDownColor = colorAttr(node, QStringLiteral("FontDownColor"));
    board.FontUnColor = colorAttr(node, QStringLiteral("FontUnColor"));
    board.OddColor = colorAttr(node, QStringLiteral("OddColor"));
    board.EvenColor = colorAttr(node, QStringLiteral("EvenColor"));
    board.FontSize = RequiredAttrInt(node, QStringLiteral("FontSize"));
    board.GridLines = gridLinesAttr(node);
    readColumnWidths(node, 12, board.ColumnWidths);
}

void readSmallChart(const XmlNode &node, const InstrumentsById &table, LayoutSmallChart &chart)
{
    chart.Instrument = namedInstrument(node, table);
    chart.Dynamic = GetAttrStr(node, QStringLiteral("BottomAxisAuto"), QString()) == u"1";
    chart.ChartColor = colorAttr(node, QStringLiteral("ChartColor"));
    chart.GridWidth = RequiredAttrInt(node, QStringLiteral("GridWidth"));
    chart.GridColor = colorAttr(node, QStringLiteral("GridColor"));
    chart.IntraForgColor = colorAttr(node, QStringLiteral("IntraForgColor"));
    chart.IntraGrafColor = colorAttr(node, QStringLiteral("IntraGrafColor"));
    chart.IntraGrafPenWidth = RequiredAttrInt(node, QStringLiteral("IntraGrafPenWidth"));
    if (hasAttr(node, QStringLiteral("AxisColor")))
        chart.AxisColor = colorAttr(node, QStringLiteral("AxisColor"));
    // TitleFontColor decides for both colours: without it LastZaroPenColor is ignored even when
    // present. With it, a failure at LastZaroPenColor also leaves the title colour,
    // LastZaroPenWidth and AxisChange unread.
    if (hasAttr(node, QStringLiteral("TitleFontColor"))) {
        chart.LastZaroPenColor = colorAttr(node, QStringLiteral("LastZaroPenColor"));
        chart.TitleFontColor = colorAttr(node, QStringLiteral("TitleFontColor"));
    }
    if (hasAttr(node, QStringLiteral("LastZaroPenWidth")))
        chart.LastZaroPenWidth = RequiredAttrInt(node, QStringLiteral("LastZaroPenWidth"));
    chart.AxisChange = GetAttrStr(node, QStringLiteral("AxisChange"), QString()) == u"1";
}

void readOrderBook(const XmlNode &node, const InstrumentsById &table, LayoutOrderBook &book)
{
    book.Instrument = namedInstrument(node, table);
    book.Color = colorAttr(node, QStringLiteral("Color"));
    book.FontSize = RequiredAttrInt(node, QStringLiteral("FontSize"));
    book.GridLines = gridLinesAttr(node);
    readColumnWidths(node, 6, book.ColumnWidths);
}

// The settings read up to the first failure, which ends them quietly.
void readSettings(const XmlNode &node, const InstrumentsById &table, LayoutWindow &window)
{
    // Catching here lets readSheet go on with the next window. ListIndexError has to be caught
    // too, since ReadVedazuvLayout catches only ConvertError and an unknown id would otherwise
    // escape from it as an exception.
    try {
        std::visit(
            [&](auto &settings) {
                using Settings = std::decay_t<decltype(settings)>;
                if constexpr (std::is_same_v<Settings, LayoutTradeList>)
                    readTradeList(node, table, settings);
                else if constexpr (std::is_same_v<Settings, LayoutQuoteBoard>)
                    readQuoteBoard(node, table, settings);
                else if constexpr (std::is_same_v<Settings, LayoutSmallChart>)
                    readSmallChart(node, table, settings);
                else
                    readOrderBook(node, table, settings);
            },
            window.Settings);
    } catch (const ConvertError &) {
    } catch (const ListIndexError &) {
    }
}

// Form type 1 takes the default branch: a new variant holds its first alternative,
// LayoutTradeList, so that type must stay first in the declaration of Settings.
LayoutWindow emptyWindow(const QString &element, int formType)
{
    LayoutWindow window{.Element = element, .FormType = formType};
    switch (formType) {
    case 2:
        window.Settings = LayoutQuoteBoard();
        break;
    case 3:
        window.Settings = LayoutSmallChart();
        break;
    case 4:
        window.Settings = LayoutOrderBook();
        break;
    default:
        break;
    }
    return window;
}

// Fills the fields one by one: a failure at FormHeight leaves Top and Left set in the window
// already added to the sheet, and its settings unread.
void readPlacement(const XmlNode &node, LayoutWindow &window)
{
    window.Top = RequiredAttrInt(node, QStringLiteral("FormTop"));
    window.Left = RequiredAttrInt(node, QStringLiteral("FormLeft"));
    window.Height = RequiredAttrInt(node, QStringLiteral("FormHeight"));
    window.Width = RequiredAttrInt(node, QStringLiteral("FormWidth"));
}

// Reads the sheet's windows into sheet; a failure of a window's placement is raised after the window was
// added, so it stays in the model.
void readSheet(const XmlNode &element, const InstrumentsById &table, LayoutSheet &sheet)
{
    for (const XmlNode &node : element.childElements()) {
        const int formType = formTypeOf(node.name());
        if (formType == 0)
            continue;
        sheet.Windows.push_back(emptyWindow(node.name(), formType));
        // The reference holds only until the next push_back, which may move the windows; that
        // comes in the next round of the loop at the earliest.
        LayoutWindow &window = sheet.Windows.back();
        readPlacement(node, window);
        readSettings(node, table, window);
    }
}

} // namespace

TInstrumentList LayoutInstruments(const XmlNode &inst, const InstrumentsById &table)
{
    TInstrumentList list;
    if (!inst)
        return list;
    for (const auto &attribute : inst.attributes()) {
        // The whole value is tried first so that a name containing blanks is found; an empty Name
        // means no match, and the value is then split into entries.
        const TInstData named = FindInstrumentByName(attribute.second, table);
        if (!named.Name.isEmpty())
            list.Add(named);
        else
            ParseInstrumentIds(attribute.second, table, list);
    }
    return list;
}

VedazuvLayout ReadVedazuvLayout(const XmlNode &root, const InstrumentsById &table)
{
    VedazuvLayout layout;
    try {
        for (const XmlNode &element : root.childElements()) {
            // Thrown before the sheet is added, so a sheet without a caption leaves no entry; the
            // sheets before it stay.
            if (!hasAttr(element, QStringLiteral("PageCaption")))
                throw ConvertError(QStringLiteral("PageCaption"));
            layout.Sheets.push_back({GetAttrStr(element, QStringLiteral("PageCaption"), QString()), {}});
            readSheet(element, table, layout.Sheets.back());
        }
    } catch (const ConvertError &error) {
        layout.Error = error.message();
    }
    return layout;
}
