/*
 * Keeps a fixed array of drawing tools and runs copying, saving, loading and default settings over
 * it in array order, so a tool's place in the XML is its index. CopyFrom and FromXML leave the
 * tools they touch idle.
 */
#include "charts/DrawTools.h"

#include "charts/IndChart.h"
#include "core/ListIndexError.h"
#include "drawing/DrawTool.h"

TDrawTools::TDrawTools(TIndChart *chart)
{
    for (TDrawTool *&tool : m_tools)
        tool = new TDrawTool(chart);
}

TDrawTool *TDrawTools::GetTool(int index) const
{
    // Checked while still signed: the cast below would turn -1 into a huge index.
    if (index < 0 || index >= Count)
        throw ListIndexError(index);
    return m_tools[size_t(index)];
}

void TDrawTools::CopyFrom(const TDrawTools &other)
{
    for (int i = 0; i < Count; ++i) {
        GetTool(i)->CopyFrom(*other.GetTool(i));
        GetTool(i)->SetDrawType(TDrawTool::Idle);
    }
}

void TDrawTools::ToXML(XmlNode parent) const
{
    XmlNode node = parent.appendChild(QStringLiteral("DrawTools"));
    for (int i = 0; i < Count; ++i)
        GetTool(i)->ToXML(node, i);
}

void TDrawTools::FromXML(const XmlNode &node)
{
    int i = 0;
    for (const XmlNode &child : node.childElements()) {
        TDrawTool *tool = GetTool(i++);
        tool->FromXML(child);
        tool->SetDrawType(TDrawTool::Idle);
    }
}

void TDrawTools::LoadDefaults()
{
    for (TDrawTool *tool : m_tools)
        tool->ReloadDefaults();
}
