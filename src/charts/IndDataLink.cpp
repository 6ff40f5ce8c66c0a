/*
 * Ties one handler to the change signals of a list's ten records; linking first drops the former
 * list, so one at most is linked.
 */
#include "charts/IndDataLink.h"

#include "charts/IndData.h"

IndDataLink::IndDataLink(QObject *owner, Handler handler) : m_owner(owner), m_handler(std::move(handler)) {}

IndDataLink::~IndDataLink()
{
    Unlink();
}

void IndDataLink::Link(TIndDataList *list)
{
    Unlink();
    m_list = list;
    if (!list)
        return;
    for (int p = 0; p < TIndDataList::PeriodCount; ++p)
        QObject::connect(list->GetItem(p), &TIndData::OnChange, m_owner, m_handler);
}

void IndDataLink::Unlink()
{
    if (!m_list)
        return;
    // The list must still exist here.
    for (int p = 0; p < TIndDataList::PeriodCount; ++p)
        QObject::disconnect(m_list->GetItem(p), &TIndData::OnChange, m_owner, nullptr);
    // Another object may be the list's chart by now; it stays.
    if (m_list->Chart == m_owner)
        m_list->Chart = nullptr;
    m_list = nullptr;
}
