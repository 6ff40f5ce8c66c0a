#pragma once

#include "controls/OfficeColor.h"
#include "controls/OfficeDraw.h"

#include <QRect>
#include <QString>
#include <memory>
#include <vector>

enum TQvSelectorItemType
{
    itAutoSizeButton,
    itFullWidthButton,
    itCaption
};

// One tool of a selector: a button in the rows, a full-width button or a caption row. The rectangle is
// set by the panel's layout.
struct TQvSelectorItem
{
    QRect Rect;
    QString Caption;
    bool Enable = true;
    int ImageIndex = -1;
    QString Value;
    QString Hint;
    TAlignment CaptionAlignment = taCenter;
    TQvSelectorItemType ItemType = itAutoSizeButton;
    TColor BackGroundColor = clNone;
    int Tag = 0;

    // Copies the published settings; the rectangle stays.
    void Assign(const TQvSelectorItem &source);
    // A button or full-width button that can be chosen.
    bool Selectable() const { return Enable && ItemType != itCaption; }
};

// The tools of a selector, in order. Items keep their address until they are deleted.
class TQvSelectorItems
{
public:
    TQvSelectorItem *Add();
    TQvSelectorItem *GetItem(int index) const;
    int Count() const { return int(m_items.size()); }
    void Delete(int index);
    void Clear() { m_items.clear(); }
    void Assign(const TQvSelectorItems &source);

private:
    std::vector<std::unique_ptr<TQvSelectorItem>> m_items;
};
