// The XML layer: load, walk every element and attribute, save, reload: the second save equals the first.
#include "FuzzInput.h"
#include "platform/XmlDocument.h"

namespace {

void walk(const XmlNode &node, int depth)
{
    if (depth > 200)
        return;
    node.name();
    node.text();
    node.attributes();
    for (const XmlNode &child : node.childElements())
        walk(child, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    XmlDocument document;
    if (!document.loadFromBytes(FuzzInput::bytes(data, size)))
        return 0;
    walk(document.documentElement(), 0);
    const QByteArray saved = document.toBytes();
    XmlDocument again;
    if (!again.loadFromBytes(saved))
        __builtin_trap();
    if (again.toBytes() != saved)
        __builtin_trap();
    return 0;
}
