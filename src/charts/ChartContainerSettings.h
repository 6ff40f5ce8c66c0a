#pragma once

#include "platform/XmlDocument.h"

// The chart container's own settings: the look it gives all its charts, the free space right of the newest
// bar, the period and the next linked vertical line's id. Colours are 0x00BBGGRR values. Read from
// [ChartCont] of the settings file and kept in the workbook as the element "ChartContainer".
class ChartContainerSettings
{
public:
    double MaxOffsFactor = 0.15;
    int AxisColor = 0;
    int GridColor = 0xDFDFDF;
    bool GridVisible = true;
    int GridWidth = 1;
    int GridStyle = 2; // dotted
    int VertLineID = 0;
    int Period = 7; // daily
    bool InfoPanelVisible = true;

    // "AxisColor", "GridColor", "GridVisible", "InfoShapeVisible" and "MaxOffsFactor" from [ChartCont] of
    // GlobalIni, each with its default when missing.
    void loadIni();

    // Appends "ChartContainer" under parent with the attributes in their fixed order and returns it.
    XmlNode writeXml(XmlNode parent) const;
    // Reads the attributes of "ChartContainer"; a missing one takes its default (an older file's grid is
    // silver and its next line id -1), and so does a free space outside 0..1 of the width.
    void readXml(const XmlNode &node);

    // The child element at a position (readers go by position, not name); raises ListIndexError when the
    // element has fewer children.
    static XmlNode childAt(const XmlNode &node, int index);
};
