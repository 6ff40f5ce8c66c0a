/*
 * Keeps three things in step: the list of selected drawings, their Selected flags and the tool's
 * grips.
 */
#include "drawing/SelectList.h"

#include "drawing/DrawComponent.h"
#include "drawing/DrawTool.h"

bool TSelectList::Contains(const TDrawComponent *object) const
{
    return m_objects.contains(const_cast<TDrawComponent *>(object));
}

void TSelectList::Select(TDrawComponent *object, bool add)
{
    // Returning early for a selected drawing also prevents a second set of grips, and keeps a
    // multiple selection intact when add is false.
    if (!object || Contains(object))
        return;
    if (!add)
        Clear();
    object->Selected = true;
    m_objects.append(object);
    object->CreateGrips();
}

void TSelectList::Clear()
{
    for (TDrawComponent *object : std::as_const(m_objects))
        object->Selected = false;
    m_tool->Grips().Clear();
    m_objects.clear();
}

void TSelectList::MoveBy(int dx, int dy)
{
    for (TDrawComponent *object : std::as_const(m_objects))
        object->Move(dx, dy);
}

void TSelectList::DeleteSelected()
{
    // Walks a copy with the selection already emptied, so a Forget call during deletion cannot
    // alter the list being iterated.
    const QList<TDrawComponent *> doomed = m_objects;
    m_objects.clear();
    for (TDrawComponent *object : doomed)
        m_tool->DeleteObject(object);
}

void TSelectList::Forget(const TDrawComponent *object)
{
    m_objects.removeAll(const_cast<TDrawComponent *>(object));
}
