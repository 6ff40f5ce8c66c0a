/*
 * Translates between tool positions and pen styles, draws the line pictures and fills the picker's
 * tools for one of two style sets. The tables of both sets depend on position: a tool's place in
 * BuildStyleTools must agree with its place in PenStyleOfTool and ToolOfPenStyle. A pick passes
 * through the base selector, and the picker then reports it as a pen style.
 */
#include "controls/QvOfficePenStyleSelector.h"

#include <QPainter>
#include <vector>

namespace {

// Dash and gap lengths of pictures 3 to 7; 0 marks a dot.
std::vector<int> dashPattern(int index)
{
    switch (index) {
    case 3:
        return {12, 7};
    case 4:
        return {12, 7, 6, 7};
    case 5:
        return {24, 7};
    case 6:
        return {24, 7, 6, 7};
    default:
        return {24, 7, 6, 7, 6, 7};
    }
}

} // namespace

// Several office tools share a style, so the way back is not exact: tool 5 gives psDash, for which
// ToolOfPenStyle answers 3. A position outside 0 to 7 reads as psClear, including 8, the "More
// Styles" button.
TPenStyle PenStyleOfTool(TSelectionType set, int toolIndex)
{
    static constexpr TPenStyle office[8] = {psSolid,   psDot,  psDot,     psDash,
                                            psDashDot, psDash, psDashDot, psDashDotDot};
    static constexpr TPenStyle borland[8] = {psSolid,      psDash,  psDot,         psDashDot,
                                             psDashDotDot, psClear, psInsideFrame, psClear};
    if (toolIndex < 0 || toolIndex > 7)
        return psClear;
    return set == stOffice ? office[toolIndex] : borland[toolIndex];
}

// The answer -1 means the set has no tool for the style, and SetSelectedPenStyle then leaves
// nothing selected.
int ToolOfPenStyle(TSelectionType set, TPenStyle style)
{
    static constexpr int office[9] = {0, 3, 1, 4, 7, 8, -1, -1, -1};
    static constexpr int borland[9] = {0, 1, 2, 3, 4, 5, 6, -1, -1};
    const int i = int(style);
    if (i < 0 || i > 8)
        return -1;
    return set == stOffice ? office[i] : borland[i];
}

QImage PenStylePicture(int index)
{
    QImage image(99, 9, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QColor black(Qt::black);
    if (index == 0) {
        painter.fillRect(QRect(3, 3, 92, 3), black);
    } else if (index == 1 || index == 2) {
        // Sixteen dots start at x 3, 9 and so on up to 93. Picture 1 crosses a column with a row,
        // which leaves out the four corners and looks round; picture 2 fills the square.
        for (int x = 3; x + 3 <= 96; x += 6) {
            if (index == 2) {
                painter.fillRect(QRect(x, 3, 3, 3), black);
            } else {
                painter.fillRect(QRect(x + 1, 3, 1, 3), black);
                painter.fillRect(QRect(x, 4, 3, 1), black);
            }
        }
    } else {
        const std::vector<int> pattern = dashPattern(index);
        int x = 3;
        // Even steps draw and odd steps skip, which stays true as the pattern repeats because each
        // pattern has an even length. The last dash is cut at 95: in picture 6 the dash starting
        // at 91 gets 4 pixels instead of 24.
        for (size_t i = 0; x < 95; ++i) {
            const int length = pattern[i % pattern.size()];
            if (i % 2 == 0)
                painter.fillRect(QRect(x, 3, std::min(length, 95 - x), 3), black);
            x += length;
        }
    }
    return image;
}

TQvOfficePenStyleSelector::TQvOfficePenStyleSelector(QWidget *parent) : TQvCustomOfficeSelector(parent)
{
    TQvImageList pictures;
    for (int i = 0; i < 8; ++i)
        pictures.append(PenStylePicture(i));
    // Recolouring is switched on before the pictures are handed over, because
    // SetToolImageOriginals builds the tool images at once.
    SetRecolorImages(true);
    SetToolImageOriginals(pictures);
    BuildStyleTools();
}

void TQvOfficePenStyleSelector::BuildStyleTools()
{
    struct Tool
    {
        int image;
        const char *hint;
    };
    static constexpr Tool office[8] = {{0, "Solid"},         {1, "Round Dot"},        {2, "Square Dots"},
                                       {3, "Dash"},          {4, "Dash Dots"},        {5, "Long Dash"},
                                       {6, "Long Dash Dot"}, {7, "Long Dash Dot Dot"}};
    // The pictures are those of the office set, so their numbers do not follow the positions.
    // Clear has none, and InsideFrame shares the solid line.
    static constexpr Tool borland[7] = {{0, "Solid"},      {3, "Dash"},   {1, "Dot"},        {4, "DashDot"},
                                        {7, "DashDotDot"}, {-1, "Clear"}, {0, "InsideFrame"}};
    Tools.Clear();
    const bool isOffice = m_selectionType == stOffice;
    const Tool *tools = isOffice ? office : borland;
    const int count = isOffice ? 8 : 7;
    for (int i = 0; i < count; ++i) {
        TQvSelectorItem *item = Tools.Add();
        item->ImageIndex = tools[i].image;
        item->Hint = QString::fromLatin1(tools[i].hint);
    }
    if (isOffice) {
        TQvSelectorItem *more = Tools.Add();
        more->ItemType = itFullWidthButton;
        more->Caption = more->Hint = QStringLiteral("More Styles");
    }
}

void TQvOfficePenStyleSelector::SetSelectionType(TSelectionType type)
{
    if (type == m_selectionType)
        return;
    m_selectionType = type;
    BuildStyleTools();
    // The position is kept, not the style: office tool 1 is a dot, the other set's tool 1 a dash.
    // Going from nine tools to seven moves a selection of 8 to 6.
    if (SelectedIndex() >= Tools.Count())
        SetSelectedIndex(Tools.Count() - 1);
}

void TQvOfficePenStyleSelector::PrepareToolPanel()
{
    TQvCustomOfficeSelector::PrepareToolPanel();
    if (TQvSelectorPanel *panel = ToolPanel()) {
        panel->Images = ToolImages;
        panel->LayoutItems();
    }
}

// The style comes from the selected index, not from the argument. This works for a pick in the
// panel because PanelSelect stores that index before it calls here.
void TQvOfficePenStyleSelector::DoSelect(int index, TQvSelectorItem *item)
{
    QPointer<TQvOfficePenStyleSelector> guard(this);
    TQvCustomOfficeSelector::DoSelect(index, item);
    if (guard)
        Q_EMIT OnSelectPenStyle(GetSelectedPenStyle());
}
