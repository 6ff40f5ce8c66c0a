/*
 * Paints and hit-tests grips in the order they were added, so where two overlap the later is drawn
 * on top but the earlier is hit.
 */
#include "drawing/GripList.h"

#include "drawing/DrawTool.h"

void TGripList::Add(std::unique_ptr<TGrip> grip)
{
    m_grips.push_back(std::move(grip));
}

void TGripList::Paint(QPainter &painter) const
{
    for (const auto &grip : m_grips)
        grip->Paint(painter);
}

TGrip *TGripList::HitTest(QPoint pixel) const
{
    for (const auto &grip : m_grips) {
        if (grip->HitTest(pixel))
            return grip.get();
    }
    return nullptr;
}

void TGripList::Clear()
{
    // Runs before the grips are freed, because pointers handed out by At and HitTest dangle
    // afterwards.
    if (m_tool)
        m_tool->forgetGrips();
    m_grips.clear();
}
