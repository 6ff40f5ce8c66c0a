#pragma once

#include <QList>

class TDrawComponent;
class TDrawTool;

// The selected drawings of one tool, in the order they were selected; does not own them. A selected
// drawing shows the grips of its points in the tool's grip list.
class TSelectList
{
public:
    explicit TSelectList(TDrawTool *tool) : m_tool(tool) {}

    int Count() const { return int(m_objects.size()); }
    TDrawComponent *At(int index) const { return m_objects.at(index); }
    bool Contains(const TDrawComponent *object) const;
    // Without add the selection is cleared first; a drawing already selected changes nothing.
    void Select(TDrawComponent *object, bool add);
    // Deselects all and frees the grips; the drawings stay.
    void Clear();
    // Moves every selected drawing by a pixel delta.
    void MoveBy(int dx, int dy);
    // Deletes every selected drawing from the tool.
    void DeleteSelected();
    // Takes a drawing that is being freed out of the selection.
    void Forget(const TDrawComponent *object);

private:
    TDrawTool *m_tool;
    QList<TDrawComponent *> m_objects;
};
