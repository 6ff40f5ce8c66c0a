/*
 * Holds the drawings of one tool in creation order and makes new ones from a kind code. Single
 * removal and clearing both run through Remove, which lets the tool drop its pointers to a drawing
 * before the drawing is freed.
 */
#include "drawing/DrawObjects.h"

#include "drawing/DrawComponent.h"
#include "drawing/DrawObjectKinds.h"
#include "drawing/DrawTool.h"

TDrawObjects::~TDrawObjects() = default;

int TDrawObjects::IndexOf(const TDrawComponent *object) const
{
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i].get() == object)
            return int(i);
    }
    return -1;
}

TDrawComponent *TDrawObjects::Append(std::unique_ptr<TDrawComponent> object)
{
    m_objects.push_back(std::move(object));
    return m_objects.back().get();
}

bool TDrawObjects::Remove(const TDrawComponent *object)
{
    const int index = IndexOf(object);
    if (index < 0)
        return false;
    if (m_tool)
        m_tool->forgetObject(object);
    m_objects.erase(m_objects.begin() + index);
    return true;
}

void TDrawObjects::Clear()
{
    // Taken from the back, so erasing shifts no other entry.
    while (!m_objects.empty())
        Remove(m_objects.back().get());
}

TDrawComponent *DrawTypeFactory(TDrawObjects &objects, quint8 code, QPointF value)
{
    TDrawTool *tool = objects.Tool();
    // Comes before CreateDrawKind, since the drawing is made with the tool's draw type.
    if (tool)
        tool->SetDrawType(code);
    std::unique_ptr<TDrawComponent> object = CreateDrawKind(code, tool);
    if (!object)
        return nullptr;
    object->CreatePoints(value);
    return objects.Append(std::move(object));
}
