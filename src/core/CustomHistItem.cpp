/*
 * Copies a snapshot's document by writing it to bytes and loading those.
 */
#include "core/CustomHistItem.h"

void TCustomHistItem::Assign(const TCustomHistItem &source)
{
    if (source.m_document.documentElement().isNull())
        m_document.clear();
    else
        m_document.loadFromBytes(source.m_document.toBytes());
}
