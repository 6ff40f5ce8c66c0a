/*
 * Stores a selector's tools in order and copies their settings between lists, giving null for an
 * index outside the list.
 */
#include "controls/QvSelectorItem.h"

void TQvSelectorItem::Assign(const TQvSelectorItem &source)
{
    Caption = source.Caption;
    Enable = source.Enable;
    ImageIndex = source.ImageIndex;
    Value = source.Value;
    Hint = source.Hint;
    CaptionAlignment = source.CaptionAlignment;
    ItemType = source.ItemType;
    BackGroundColor = source.BackGroundColor;
    Tag = source.Tag;
}

TQvSelectorItem *TQvSelectorItems::Add()
{
    m_items.push_back(std::make_unique<TQvSelectorItem>());
    return m_items.back().get();
}

TQvSelectorItem *TQvSelectorItems::GetItem(int index) const
{
    return index >= 0 && index < Count() ? m_items[size_t(index)].get() : nullptr;
}

void TQvSelectorItems::Delete(int index)
{
    // Later tools move down one index, so stored indices can shift.
    if (index >= 0 && index < Count())
        m_items.erase(m_items.begin() + index);
}

void TQvSelectorItems::Assign(const TQvSelectorItems &source)
{
    // The old items are destroyed here, so pointers to them end; the copies are new objects.
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(*source.GetItem(i));
}
