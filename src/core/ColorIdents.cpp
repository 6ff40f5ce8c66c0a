/*
 * Turns colour texts into the integers the program stores. textToColor chooses the reading by the
 * first character and can fall back from the identifier table to HunFormat's number parser;
 * identToColor is a linear search of that table.
 */
#include "core/ColorIdents.h"

#include "platform/HunFormat.h"

#include <array>

namespace {

struct Ident
{
    const char16_t *name;
    quint32 value;
};

// Marks a value as an index into the system colours: clBtnFace, index 15, becomes 0xFF00000F.
constexpr quint32 System = 0xFF000000;

// Keep the count equal to the number of rows. A spare entry would have a null name, which compares
// equal to an empty text. Index 25 has no identifier.
constexpr std::array<Ident, 52> Idents{{
    {u"clBlack", 0x000000},
    {u"clMaroon", 0x000080},
    {u"clGreen", 0x008000},
    {u"clOlive", 0x008080},
    {u"clNavy", 0x800000},
    {u"clPurple", 0x800080},
    {u"clTeal", 0x808000},
    {u"clGray", 0x808080},
    {u"clSilver", 0xC0C0C0},
    {u"clRed", 0x0000FF},
    {u"clLime", 0x00FF00},
    {u"clYellow", 0x00FFFF},
    {u"clBlue", 0xFF0000},
    {u"clFuchsia", 0xFF00FF},
    {u"clAqua", 0xFFFF00},
    {u"clWhite", 0xFFFFFF},
    {u"clMoneyGreen", 0xC0DCC0},
    {u"clSkyBlue", 0xF0CAA6},
    {u"clCream", 0xF0FBFF},
    {u"clMedGray", 0xA4A0A0},
    {u"clScrollBar", System | 0},
    {u"clBackground", System | 1},
    {u"clActiveCaption", System | 2},
    {u"clInactiveCaption", System | 3},
    {u"clMenu", System | 4},
    {u"clWindow", System | 5},
    {u"clWindowFrame", System | 6},
    {u"clMenuText", System | 7},
    {u"clWindowText", System | 8},
    {u"clCaptionText", System | 9},
    {u"clActiveBorder", System | 10},
    {u"clInactiveBorder", System | 11},
    {u"clAppWorkSpace", System | 12},
    {u"clHighlight", System | 13},
    {u"clHighlightText", System | 14},
    {u"clBtnFace", System | 15},
    {u"clBtnShadow", System | 16},
    {u"clGrayText", System | 17},
    {u"clBtnText", System | 18},
    {u"clInactiveCaptionText", System | 19},
    {u"clBtnHighlight", System | 20},
    {u"cl3DDkShadow", System | 21},
    {u"cl3DLight", System | 22},
    {u"clInfoText", System | 23},
    {u"clInfoBk", System | 24},
    {u"clHotLight", System | 26},
    {u"clGradientActiveCaption", System | 27},
    {u"clGradientInactiveCaption", System | 28},
    {u"clMenuHighlight", System | 29},
    {u"clMenuBar", System | 30},
    {u"clNone", 0x1FFFFFFF},
    {u"clDefault", 0x20000000},
}};

} // namespace

namespace ColorIdents {

bool identToColor(QStringView ident, int &color)
{
    for (const Ident &entry : Idents) {
        if (ident.compare(QStringView(entry.name), Qt::CaseInsensitive) == 0) {
            // System colours have the top bit set, so they come out negative: clWindow,
            // 0xFF000005, gives -16777211.
            color = int(entry.value);
            return true;
        }
    }
    return false;
}

bool textToColor(QStringView text, int &color)
{
    // No identifier in the table starts with a digit, so the search would be wasted on such a
    // text.
    if (!text.isEmpty() && text.front() >= u'0' && text.front() <= u'9')
        return HunFormat::tryStrToInt(text, color);
    return identToColor(text, color) || HunFormat::tryStrToInt(text, color);
}

} // namespace ColorIdents
