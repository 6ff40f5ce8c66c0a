/*
 * Moves the container's settings between the members, the settings file and a workbook element.
 * Both readers fill in a default for what is missing, though not the same one throughout: the grid
 * colour falls back to 0xDFDFDF from the settings file and to 0xC0C0C0 from a workbook. GridWidth
 * and GridStyle are neither read nor written here, and loadIni leaves Period and VertLineID as
 * they are.
 */
#include "charts/ChartContainerSettings.h"

#include "core/ListIndexError.h"
#include "core/QvIniFile.h"
#include "core/XmlAttr.h"

namespace {

const QString Section = QStringLiteral("ChartCont");

} // namespace

void ChartContainerSettings::loadIni()
{
    AxisColor = GlobalIni->readInteger(Section, QStringLiteral("AxisColor"), 0);
    GridColor = GlobalIni->readInteger(Section, QStringLiteral("GridColor"), 0xDFDFDF);
    GridVisible = GlobalIni->readBool(Section, QStringLiteral("GridVisible"), true);
    InfoPanelVisible = GlobalIni->readBool(Section, QStringLiteral("InfoShapeVisible"), true);
    MaxOffsFactor = GlobalIni->readFloat(Section, QStringLiteral("MaxOffsFactor"), 0.15);
}

XmlNode ChartContainerSettings::writeXml(XmlNode parent) const
{
    XmlNode node = parent.appendChild(QStringLiteral("ChartContainer"));
    SetAttrFloat(node, "MaxOffsFactor", MaxOffsFactor);
    SetAttrInt(node, "AxisColor", AxisColor);
    SetAttrInt(node, "GridColor", GridColor);
    SetAttrBool(node, "GridVisible", GridVisible);
    SetAttrInt(node, "VertLineID", VertLineID);
    SetAttrInt(node, "Period", Period);
    SetAttrBool(node, "InfoShapeVisible", InfoPanelVisible);
    return node;
}

void ChartContainerSettings::readXml(const XmlNode &node)
{
    // Free space of more than the chart's width, or less than none (a damaged file), is not taken.
    const double factor = GetAttrFloat(node, "MaxOffsFactor", 0.15);
    // A NaN fails the first comparison and so takes the default as well.
    MaxOffsFactor = factor >= 0 && factor <= 1 ? factor : 0.15;
    AxisColor = GetAttrInt(node, "AxisColor", 0);
    GridColor = GetAttrInt(node, "GridColor", 0xC0C0C0);
    GridVisible = GetAttrBool(node, "GridVisible", true);
    VertLineID = GetAttrInt(node, "VertLineID", -1);
    InfoPanelVisible = GetAttrBool(node, "InfoShapeVisible", true);
    Period = GetAttrInt(node, "Period", 7);
}

XmlNode ChartContainerSettings::childAt(const XmlNode &node, int index)
{
    const QList<XmlNode> children = node.childElements();
    // Tested before the access, since QList's operator[] does not check its index in release
    // builds.
    if (index < 0 || index >= children.size())
        throw ListIndexError(index);
    return children[index];
}
