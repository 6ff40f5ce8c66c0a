#pragma once

#include "platform/XmlDocument.h"

#include <array>

class TDrawTool;
class TIndChart;

// The ten drawing tools of a chart, one per chart period code (0 ticks .. 9 monthly), so every
// period of a chart keeps its own drawings. The tools are children of the chart.
class TDrawTools
{
public:
    static constexpr int Count = 10;

    explicit TDrawTools(TIndChart *chart);

    // Raises ListIndexError for an index outside 0..9.
    TDrawTool *GetTool(int index) const;

    // Each tool takes the drawings of the other's tool of its period and stands idle.
    void CopyFrom(const TDrawTools &other);
    // Adds "DrawTools" under parent with "DrawTool0" .. "DrawTool9".
    void ToXML(XmlNode parent) const;
    // The i-th child element, whatever its name, goes to tool i, which then stands idle. An eleventh
    // child raises ListIndexError (the first ten are read).
    void FromXML(const XmlNode &node);
    void LoadDefaults();

private:
    std::array<TDrawTool *, Count> m_tools{};
};
