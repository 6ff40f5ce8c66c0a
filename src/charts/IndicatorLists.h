#pragma once

#include "charts/IndData.h"
#include "charts/IndicatorSettingsFile.h"

#include <vector>

// The indicator lists a chart container knows (its IndDataLists), in their order, owned. A chart shows
// the lists that are active in its period.
class IndicatorLists
{
public:
    int count() const { return int(m_lists.size()); }
    TIndDataList *at(int index) const { return m_lists.at(size_t(index)).get(); }
    int indexOf(const TIndDataList *list) const;
    const IndDataListVector &lists() const { return m_lists; }

    void clear() { m_lists.clear(); }
    TIndDataList *append(std::unique_ptr<TIndDataList> list);
    // Frees the list at index; an index outside the lists is ignored.
    void removeAt(int index);

    // The built-in set: one list per overlay kind 1..7, then one per sub-chart kind 1..18, each record with
    // its kind's defaults, nothing active.
    void buildDefaultSet();
    // Replaces the lists by the indicator settings file's (chart defaults), or by the built-in set when
    // the file is missing or not a well-formed document.
    void loadDefaults(const IndicatorSettingsFile &file);

    // The lists whose record of period is Active, in list order.
    std::vector<TIndDataList *> activeIn(int period) const;

    // Appends "IndDataLists" under parent with every list in order, each given the sub-chart index
    // subChartIndex returns for it (-1 for none), and returns the lists' elements in the same order.
    template <typename SubChartIndex>
    std::vector<XmlNode> toXML(XmlNode parent, SubChartIndex subChartIndex) const
    {
        XmlNode element = parent.appendChild(QStringLiteral("IndDataLists"));
        std::vector<XmlNode> written;
        for (size_t i = 0; i < m_lists.size(); ++i)
            written.push_back(m_lists[i]->ToXML(element, subChartIndex(*m_lists[i]), int(i)));
        return written;
    }
    // Appends one list per child element of "IndDataLists", in document order.
    void fromXML(const XmlNode &node);

private:
    IndDataListVector m_lists;
};
