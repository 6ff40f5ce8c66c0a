/*
 * Owns a set of indicator lists in order and hands out plain pointers to them. The set comes from
 * the built-in defaults, a settings file or XML, and replacing it or removing a list ends the
 * pointers given out earlier.
 */
#include "charts/IndicatorLists.h"

#include "charts/IndicatorCatalog.h"

int IndicatorLists::indexOf(const TIndDataList *list) const
{
    for (size_t i = 0; i < m_lists.size(); ++i) {
        if (m_lists[i].get() == list)
            return int(i);
    }
    return -1;
}

TIndDataList *IndicatorLists::append(std::unique_ptr<TIndDataList> list)
{
    m_lists.push_back(std::move(list));
    return m_lists.back().get();
}

// An index outside the set is ignored, so the -1 of indexOf can be passed straight in.
void IndicatorLists::removeAt(int index)
{
    if (index >= 0 && index < count())
        m_lists.erase(m_lists.begin() + index);
}

void IndicatorLists::buildDefaultSet()
{
    m_lists = DefaultIndicatorLists();
}

// Any status but Loaded falls back to the built-in set.
void IndicatorLists::loadDefaults(const IndicatorSettingsFile &file)
{
    if (file.status() != IndicatorSettingsFile::Status::Loaded) {
        buildDefaultSet();
        return;
    }
    m_lists = file.lists(IndicatorSettingsFile::Reader::Chart);
}

std::vector<TIndDataList *> IndicatorLists::activeIn(int period) const
{
    std::vector<TIndDataList *> result;
    for (const auto &list : m_lists) {
        if (list->GetItem(period)->Active())
            result.push_back(list.get());
    }
    return result;
}

// Adds to the lists already held, one per child element, without clearing them first.
void IndicatorLists::fromXML(const XmlNode &node)
{
    for (const XmlNode &child : node.childElements())
        append(std::make_unique<TIndDataList>())->FromXML(child);
}
