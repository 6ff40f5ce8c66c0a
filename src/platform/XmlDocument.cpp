/*
 * Wraps pugixml so that callers deal in QString and light node handles. Input bytes are first
 * turned into UTF-8, then parsed into the document's tree; XmlNode methods rebuild a pugixml
 * handle from their raw pointer for each call and convert text on the way in and out. Output takes
 * the reverse path through one byte array, which both save overloads share. Loading, clearing or
 * creating a new root resets the tree, so node handles taken earlier must not be used afterwards.
 */
#include "platform/XmlDocument.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <cstring>
#include <pugixml.hpp>

namespace {

// A pugixml handle around a null pointer answers lookups with empty strings or null handles and
// ignores changes. The null behaviour of XmlNode rests on this, so most methods need no check of
// their own.
pugi::xml_node handle(pugi::xml_node_struct *node)
{
    return pugi::xml_node(node);
}

QString fromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Written by hand in toBytes(), which tells pugixml to leave out its own declaration; without that
// flag there would be two.
const QByteArray Declaration = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");

// The encoding an 8-bit file's declaration names, empty when it names none.
QString declaredEncoding(const QByteArray &bytes)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*<\?xml[^>]*?\sencoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])"));
    // Latin-1 gives every byte a character, so the search works before the real encoding is known.
    const QString head = QString::fromLatin1(bytes.left(256));
    const QRegularExpressionMatch match = pattern.match(head);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The document as UTF-8 bytes for the parser, or an error text.
bool toUtf8(const QByteArray &bytes, QByteArray &utf8, QString &error)
{
    // Recognises a byte order mark, or the byte pattern of a leading "<" in UTF-16 or UTF-32. This
    // must come first, because such a file cannot be searched for its declaration as 8-bit text.
    if (const auto detected = QStringConverter::encodingForData(bytes, u'<')) {
        QStringDecoder decoder(*detected);
        const QString text = decoder(bytes);
        utf8 = text.toUtf8();
        return true;
    }
    const QString declared = declaredEncoding(bytes);
    const bool declaredUtf8 = declared.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ||
                              declared.compare(u"UTF8", Qt::CaseInsensitive) == 0;
    if (!declared.isEmpty() && !declaredUtf8) {
        QStringDecoder decoder(declared.toLatin1().constData());
        if (!decoder.isValid()) {
            error = QStringLiteral("Unsupported encoding \"%1\"").arg(declared);
            return false;
        }
        const QString text = decoder(bytes);
        utf8 = text.toUtf8();
        return true;
    }
    QStringDecoder strict(QStringDecoder::Utf8);
    const QString decoded = strict(bytes); // the conversion itself is what sets hasError()
    // Only an undeclared file can reach the code page below. For example, byte E1 followed by "r"
    // is malformed UTF-8 but reads as "ár" in code page 1250.
    if (!strict.hasError() || declaredUtf8) {
        utf8 = bytes;
        return true;
    }
    QStringDecoder cp1250("windows-1250");
    const QString text = cp1250(bytes);
    utf8 = text.toUtf8();
    return true;
}

QString parseErrorText(const pugi::xml_parse_result &result, const QByteArray &utf8)
{
    const qsizetype offset = qBound(qsizetype(0), qsizetype(result.offset), utf8.size());
    const QByteArray before = utf8.left(offset);
    const qsizetype line = before.count('\n') + 1;
    const qsizetype column = offset - (before.lastIndexOf('\n') + 1) + 1;
    return QStringLiteral("%1 (line %2, column %3)")
        .arg(fromUtf8(result.description()))
        .arg(line)
        .arg(column);
}

// Far deeper than the workbook tree, its windows and their history snapshots.
constexpr int IndentedDepth = 64;

// The next node in document order below root, or null after the last one; depth follows the move.
pugi::xml_node nextInOrder(pugi::xml_node node, const pugi::xml_node &root, int &depth)
{
    if (const pugi::xml_node child = node.first_child()) {
        ++depth;
        return child;
    }
    // Climbs until an ancestor has a next sibling, and stops at root so that the walk never leaves
    // its subtree. Parent links replace recursion, so deep nesting uses no call stack.
    for (; node != root; node = node.parent(), --depth) {
        if (const pugi::xml_node sibling = node.next_sibling())
            return sibling;
    }
    return {};
}

// Root counts as depth 0, so for a whole document the root element is at 1 and a node at 65 is the
// first to exceed a limit of 64.
bool deeperThan(const pugi::xml_node &root, int limit)
{
    int depth = 0;
    for (pugi::xml_node node = root; node; node = nextInOrder(node, root, depth)) {
        if (depth > limit)
            return true;
    }
    return false;
}

// Compares the two nodes alone, not their children. Attributes are paired by position, so the same
// ones in another order count as different.
bool sameNode(const pugi::xml_node &a, const pugi::xml_node &b)
{
    if (a.type() != b.type() || std::strcmp(a.name(), b.name()) != 0 ||
        std::strcmp(a.value(), b.value()) != 0)
        return false;
    pugi::xml_attribute x = a.first_attribute();
    pugi::xml_attribute y = b.first_attribute();
    for (; x && y; x = x.next_attribute(), y = y.next_attribute()) {
        if (std::strcmp(x.name(), y.name()) != 0 || std::strcmp(x.value(), y.value()) != 0)
            return false;
    }
    return !x && !y;
}

// pugixml may hand over its output in several pieces, so each is appended. The target is held by
// reference and must outlive the writer.
struct ByteArrayWriter : pugi::xml_writer
{
    QByteArray &out;
    explicit ByteArrayWriter(QByteArray &target) : out(target) {}
    void write(const void *data, size_t size) override
    {
        out.append(static_cast<const char *>(data), qsizetype(size));
    }
};

} // namespace

QString XmlNode::name() const
{
    return fromUtf8(handle(m_node).name());
}

bool XmlNode::hasAttribute(const QString &name) const
{
    return bool(handle(m_node).attribute(name.toUtf8().constData()));
}

QString XmlNode::attribute(const QString &name) const
{
    return fromUtf8(handle(m_node).attribute(name.toUtf8().constData()).value());
}

void XmlNode::setAttribute(const QString &name, const QString &value)
{
    pugi::xml_node node = handle(m_node);
    if (node.type() != pugi::node_element)
        return;
    // Kept in a variable because the pointer from constData() is used twice and must stay valid
    // for both calls.
    const QByteArray key = name.toUtf8();
    pugi::xml_attribute attr = node.attribute(key.constData());
    if (!attr)
        attr = node.append_attribute(key.constData());
    attr.set_value(value.toUtf8().constData());
}

void XmlNode::removeAttribute(const QString &name)
{
    handle(m_node).remove_attribute(name.toUtf8().constData());
}

QList<QPair<QString, QString>> XmlNode::attributes() const
{
    QList<QPair<QString, QString>> list;
    for (const pugi::xml_attribute &attr : handle(m_node).attributes())
        list.append({fromUtf8(attr.name()), fromUtf8(attr.value())});
    return list;
}

QString XmlNode::text() const
{
    return fromUtf8(handle(m_node).text().get());
}

void XmlNode::setText(const QString &text)
{
    if (!isNull())
        handle(m_node).text().set(text.toUtf8().constData());
}

// The list is built before it is returned, so a caller may remove children while going through it.
QList<XmlNode> XmlNode::childElements() const
{
    QList<XmlNode> children;
    for (const pugi::xml_node &child : handle(m_node).children()) {
        if (child.type() == pugi::node_element)
            children.append(XmlNode(child.internal_object()));
    }
    return children;
}

XmlNode XmlNode::firstChild(const QString &name) const
{
    return XmlNode(handle(m_node).child(name.toUtf8().constData()).internal_object());
}

XmlNode XmlNode::parent() const
{
    const pugi::xml_node up = handle(m_node).parent();
    // The root element's parent is the document node, which is reported as null, so a climb
    // through parent() ends at the root element.
    return up.type() == pugi::node_element ? XmlNode(up.internal_object()) : XmlNode();
}

XmlNode XmlNode::appendChild(const QString &name)
{
    return XmlNode(handle(m_node).append_child(name.toUtf8().constData()).internal_object());
}

XmlNode XmlNode::appendCopy(const XmlNode &source)
{
    return XmlNode(handle(m_node).append_copy(handle(source.m_node)).internal_object());
}

// Handles to the removed element and to anything below it become invalid. A node that is not a
// direct child is left alone.
void XmlNode::removeChild(const XmlNode &child)
{
    handle(m_node).remove_child(handle(child.m_node));
}

XmlDocument::XmlDocument() : m_doc(std::make_unique<pugi::xml_document>()) {}

// Defined here because the unique_ptr needs the complete pugixml type, which the header only
// declares. A move passes on the tree itself, so existing node handles stay valid; the moved-from
// document has no tree until it is assigned again.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument &&) noexcept = default;
XmlDocument &XmlDocument::operator=(XmlDocument &&) noexcept = default;

bool XmlDocument::load(const QString &fileName)
{
    clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    if (parse(file.readAll()))
        return true;
    // Both places are filled in one pass, so a "%2" within the file name is not taken for a
    // placeholder.
    m_error = QStringLiteral("%1: %2").arg(fileName, m_error);
    return false;
}

bool XmlDocument::loadFromBytes(const QByteArray &bytes)
{
    clear();
    return parse(bytes);
}

bool XmlDocument::parse(const QByteArray &bytes)
{
    QByteArray utf8;
    if (!toUtf8(bytes, utf8, m_error))
        return false;
    // load_buffer() copies the bytes, so the local array may go out of scope. The default options
    // drop comments, processing instructions and whitespace-only text, which a later save
    // therefore does not bring back.
    const pugi::xml_parse_result result =
        m_doc->load_buffer(utf8.constData(), size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8);
    if (result)
        return true;
    m_error = parseErrorText(result, utf8);
    // pugixml keeps what it had parsed up to the error; the reset leaves the document empty
    // instead.
    m_doc->reset();
    return false;
}

QByteArray XmlDocument::toBytes() const
{
    QByteArray out = Declaration;
    ByteArrayWriter writer(out);
    // At 4 spaces a level, a chain of 1000 nested elements would take about 2 million spaces for
    // its opening tags alone.
    const unsigned layout = deeperThan(*m_doc, IndentedDepth) ? pugi::format_raw : pugi::format_indent;
    m_doc->save(writer, "    ", layout | pugi::format_no_declaration, pugi::encoding_utf8);
    return out;
}

bool XmlDocument::sameContent(const XmlDocument &other) const
{
    const pugi::xml_node root = *m_doc;
    const pugi::xml_node otherRoot = *other.m_doc;
    int depth = 0, otherDepth = 0;
    pugi::xml_node a = root;
    pugi::xml_node b = otherRoot;
    // Both walks take the same steps as long as the nodes agree, so a difference in shape shows as a
    // node that differs, one walk ending first or the depths parting.
    while (a && b) {
        if (!sameNode(a, b))
            return false;
        a = nextInOrder(a, root, depth);
        b = nextInOrder(b, otherRoot, otherDepth);
        // Tells a sibling from a child: in <a><b/><c/></a> the c is at depth 2, in
        // <a><b><c/></b></a> at depth 3, though the names come in the same order.
        if (depth != otherDepth)
            return false;
    }
    return !a && !b;
}

bool XmlDocument::save(QIODevice &device)
{
    const QByteArray bytes = toBytes();
    if (device.write(bytes) == bytes.size())
        return true;
    m_error = device.errorString();
    return false;
}

bool XmlDocument::save(const QString &fileName)
{
    QSaveFile file(fileName);
    // Each step runs only if the one before succeeded. The target file is replaced in commit(), so
    // leaving earlier discards the temporary file.
    if (!file.open(QIODevice::WriteOnly) || !save(static_cast<QIODevice &>(file)) || !file.commit()) {
        m_error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    m_error.clear();
    return true;
}

void XmlDocument::clear()
{
    m_doc->reset();
    m_error.clear();
}

XmlNode XmlDocument::documentElement() const
{
    return XmlNode(m_doc->document_element().internal_object());
}

XmlNode XmlDocument::createDocumentElement(const QString &name)
{
    m_doc->reset();
    return XmlNode(m_doc->append_child(name.toUtf8().constData()).internal_object());
}
