#pragma once

#include "controls/QvOfficeSelector.h"

#include <Qt>

// Pen styles by the numbers the files store.
enum TPenStyle
{
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame,
    psUserStyle,
    psAlternate
};

enum TSelectionType
{
    stOffice,
    stBorland
};

// Between a tool's position and a pen style, for both style sets.
TPenStyle PenStyleOfTool(TSelectionType set, int toolIndex);
int ToolOfPenStyle(TSelectionType set, TPenStyle style);
// The line pictures of the office set, 99 by 9: a black line three pixels thick on a see-through ground.
QImage PenStylePicture(int index);

// The line-style picker: its face shows the selected style's picture, its drop-down the styles one per
// row, as the office set (eight pictures and "More Styles") or the seven pen styles from solid to inside
// frame.
class TQvOfficePenStyleSelector : public TQvCustomOfficeSelector
{
    Q_OBJECT
public:
    explicit TQvOfficePenStyleSelector(QWidget *parent = nullptr);

    TSelectionType SelectionType() const { return m_selectionType; }
    // A changed set rebuilds the tools; a selection past them moves to the last tool.
    void SetSelectionType(TSelectionType type);
    using TQvCustomOfficeSelector::PenColor;
    using TQvCustomOfficeSelector::SetPenColor;

    // A selection past the tools (one a caller deleted) reads as none.
    TPenStyle GetSelectedPenStyle() const
    {
        return PenStyleOfTool(m_selectionType, SelectedIndex() < Tools.Count() ? SelectedIndex() : -1);
    }
    void SetSelectedPenStyle(TPenStyle style) { SetSelectedIndex(ToolOfPenStyle(m_selectionType, style)); }

Q_SIGNALS:
    void OnSelectPenStyle(TPenStyle style);

protected:
    void PrepareToolPanel() override;
    void DoSelect(int index, TQvSelectorItem *item) override;

private:
    void BuildStyleTools();

    TSelectionType m_selectionType = stOffice;
};
