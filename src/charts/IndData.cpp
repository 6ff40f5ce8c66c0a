/*
 * Holds indicator settings and moves them between memory, XML and other lists. Init and both
 * FromXML methods write fields directly, so no listener hears them, while Assign goes through the
 * setters and emits OnChange for each value. A list writes its ten records in period order and
 * reads them back by that order. An eleventh child belongs to the sub-chart: it is copied into a
 * private document, from which XmlNode() hands it out.
 */
#include "charts/IndData.h"

#include "core/ListIndexError.h"
#include "core/XmlAttr.h"

void TIndData::Init(int period1, int period3, double period2, int seriesColor, int upColor, int downColor,
                    bool mvaVisible, int width, quint8 mvaSeriesType)
{
    m_period1 = period1;
    m_period3 = period3;
    m_period2 = period2;
    m_seriesColor = seriesColor;
    m_upColor = upColor;
    m_downColor = downColor;
    m_mvaVisible = mvaVisible;
    m_width = width;
    m_mvaSeriesType = mvaSeriesType;
}

void TIndData::ToXML(XmlNode parent, int number) const
{
    XmlNode node = parent.appendChild(QStringLiteral("IndData%1").arg(number));
    SetAttrInt(node, "Width", m_width);
    SetAttrInt(node, "Period1", m_period1);
    SetAttrFloat(node, "Period2", m_period2);
    SetAttrInt(node, "Period3", m_period3);
    SetAttrInt(node, "SeriesColor", m_seriesColor);
    SetAttrInt(node, "UpColor", m_upColor);
    SetAttrInt(node, "DownColor", m_downColor);
    SetAttrBool(node, "MVAVisible", m_mvaVisible);
    SetAttrBool(node, "Active", m_active);
    SetAttrInt(node, "MVASeriesType", m_mvaSeriesType);
}

void TIndData::FromXML(const XmlNode &node)
{
    m_width = GetAttrInt(node, "Width", 1);
    m_period1 = GetAttrInt(node, "Period1", 1);
    m_period2 = GetAttrFloat(node, "Period2", 1.0);
    m_period3 = GetAttrInt(node, "Period3", 1);
    m_seriesColor = GetAttrInt(node, "SeriesColor", 1);
    m_upColor = GetAttrInt(node, "UpColor", 1);
    m_downColor = GetAttrInt(node, "DownColor", 1);
    m_mvaVisible = GetAttrBool(node, "MVAVisible", false);
    m_active = GetAttrBool(node, "Active", false);
    m_mvaSeriesType = quint8(GetAttrInt(node, "MVASeriesType", 0));
}

TIndDataList::TIndDataList()
{
    // Each slot gets its record here and keeps it for the life of the list, so a pointer from
    // GetItem is never null and stays valid as long as the list does.
    for (auto &item : m_items) {
        item = std::make_unique<TIndData>();
        item->SetActive(false);
    }
}

TIndData *TIndDataList::GetItem(int period) const
{
    if (period < 0 || period >= PeriodCount)
        throw ListIndexError(period);
    return m_items[size_t(period)].get();
}

XmlNode TIndDataList::XmlNode() const
{
    // Inside the class the name XmlNode means this method, so the type needs the leading ::.
    // value(0) gives a null node when the root has no child.
    return m_chartElement ? m_chartElement->documentElement().childElements().value(0) : ::XmlNode();
}

void TIndDataList::Assign(const TIndDataList &other)
{
    IndSeriesType = other.IndSeriesType;
    IndChartType = other.IndChartType;
    // Each setter emits at once, so a listener on this list can run while the later values of the
    // same record are still the old ones.
    for (int p = 0; p < PeriodCount; ++p) {
        const TIndData &from = *other.GetItem(p);
        TIndData &to = *GetItem(p);
        to.SetWidth(from.Width());
        to.SetPeriod1(from.Period1());
        to.SetPeriod2(from.Period2());
        to.SetPeriod3(from.Period3());
        to.SetSeriesColor(from.SeriesColor());
        to.SetUpColor(from.UpColor());
        to.SetDownColor(from.DownColor());
        to.SetMVAVisible(from.MVAVisible());
        to.SetActive(from.Active());
        to.SetMVASeriesType(from.MVASeriesType());
    }
}

XmlNode TIndDataList::ToXML(::XmlNode parent, int subChartIndex, int number) const
{
    ::XmlNode node = parent.appendChild(QStringLiteral("CIndDataList%1").arg(number));
    SetAttrInt(node, "IndSeriesType", IndSeriesType);
    SetAttrInt(node, "IndChartType", IndChartType);
    SetAttrInt(node, "Index", subChartIndex);
    for (int p = 0; p < PeriodCount; ++p)
        GetItem(p)->ToXML(node, p);
    return node;
}

void TIndDataList::FromXML(const ::XmlNode &node)
{
    IndSeriesType = TIndSeriesType(GetAttrInt(node, "IndSeriesType", 0));
    IndChartType = TIndChartType(GetAttrInt(node, "IndChartType", 0));
    Index = GetAttrInt(node, "Index", -1);
    const QList<::XmlNode> children = node.childElements();
    // Names of the children are not checked. With four children, periods 0 to 3 are read and 4 to
    // 9 keep their values.
    for (int p = 0; p < PeriodCount && p < children.size(); ++p)
        GetItem(p)->FromXML(children[p]);
    // Dropped first, so that a node without an eleventh child does not leave the element of an
    // earlier read behind.
    m_chartElement.reset();
    if (children.size() > PeriodCount) {
        m_chartElement = std::make_unique<XmlDocument>();
        m_chartElement->createDocumentElement(QStringLiteral("root")).appendCopy(children[PeriodCount]);
    }
}
