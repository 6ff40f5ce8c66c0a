#pragma once

#include "drawing/Grip.h"

#include <memory>
#include <vector>

class QPainter;
class TDrawTool;

// The grips one tool shows; owns them. Clearing makes the tool forget the grip under the mouse.
class TGripList
{
public:
    explicit TGripList(TDrawTool *tool) : m_tool(tool) {}

    int Count() const { return int(m_grips.size()); }
    TGrip *At(int index) const { return m_grips[size_t(index)].get(); }
    void Add(std::unique_ptr<TGrip> grip);
    void Paint(QPainter &painter) const;
    // The first grip in list order whose square holds the pixel.
    TGrip *HitTest(QPoint pixel) const;
    void Clear();

private:
    TDrawTool *m_tool;
    std::vector<std::unique_ptr<TGrip>> m_grips;
};
