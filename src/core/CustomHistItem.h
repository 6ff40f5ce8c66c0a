#pragma once

#include "platform/XmlDocument.h"

// One snapshot of a history: an XML document of its own. Derived items add what else they keep.
class TCustomHistItem
{
public:
    TCustomHistItem() = default;
    virtual ~TCustomHistItem() = default;
    TCustomHistItem(const TCustomHistItem &) = delete;
    TCustomHistItem &operator=(const TCustomHistItem &) = delete;

    XmlDocument &Document() { return m_document; }
    const XmlDocument &Document() const { return m_document; }

    // Makes the document an independent copy of the source's document.
    virtual void Assign(const TCustomHistItem &source);

private:
    XmlDocument m_document;
};
