#pragma once

#include "drawing/DrawComponent.h"

#include <QPointF>
#include <QtGlobal>
#include <memory>
#include <vector>

class TDrawTool;

// A tool's drawings in creation order; owns them. Painting and hit testing go in this order, so later
// drawings lie on top and the oldest under the mouse is the one hit.
class TDrawObjects
{
public:
    explicit TDrawObjects(TDrawTool *tool) : m_tool(tool) {}
    ~TDrawObjects();

    TDrawTool *Tool() const { return m_tool; }
    int Count() const { return int(m_objects.size()); }
    TDrawComponent *At(int index) const { return m_objects[size_t(index)].get(); }
    TDrawComponent *Last() const { return m_objects.empty() ? nullptr : m_objects.back().get(); }
    int IndexOf(const TDrawComponent *object) const;
    TDrawComponent *Append(std::unique_ptr<TDrawComponent> object);
    // Frees the drawing; false when it is not in the list.
    bool Remove(const TDrawComponent *object);
    void Clear();

private:
    TDrawTool *m_tool;
    std::vector<std::unique_ptr<TDrawComponent>> m_objects;
};

// A new drawing of the code, made by the list's tool (whose draw type becomes the code), with all its
// points at value, appended to the list; none for a code that names no kind.
TDrawComponent *DrawTypeFactory(TDrawObjects &objects, quint8 code, QPointF value);
