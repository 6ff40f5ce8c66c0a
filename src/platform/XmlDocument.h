#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class QIODevice;

namespace pugi {
class xml_document;
struct xml_node_struct;
} // namespace pugi

// One element of an XmlDocument. A light handle: copies refer to the same element, and it stays valid as
// long as its document holds the element. A null node (from a failed lookup) answers every question with
// "nothing" and ignores changes.
class XmlNode
{
public:
    XmlNode() = default;

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return !isNull(); }
    bool operator==(const XmlNode &other) const = default;

    QString name() const;

    bool hasAttribute(const QString &name) const;
    // The attribute's text; empty when it is missing.
    QString attribute(const QString &name) const;
    // Replaces the value of an existing attribute in its place, or appends a new attribute at the end.
    void setAttribute(const QString &name, const QString &value);
    void removeAttribute(const QString &name);
    // Name and value of every attribute, in the order they stand in the element.
    QList<QPair<QString, QString>> attributes() const;

    // The element's own text content (its first text child).
    QString text() const;
    void setText(const QString &text);

    // Child elements only: text, comments and other nodes between them are skipped.
    QList<XmlNode> childElements() const;
    // The first child element of that name; null when there is none.
    XmlNode firstChild(const QString &name) const;
    XmlNode parent() const;

    // A new last child element.
    XmlNode appendChild(const QString &name);
    // A deep copy of an element of this or another document, as the new last child.
    XmlNode appendCopy(const XmlNode &source);
    void removeChild(const XmlNode &child);

private:
    friend class XmlDocument;
    explicit XmlNode(pugi::xml_node_struct *node) : m_node(node) {}

    pugi::xml_node_struct *m_node = nullptr;
};

// An XML document on pugixml. Writes UTF-8 with a declaration and 4-space indentation, attributes in the
// order they were set. Reads UTF-8 and UTF-16, and 8-bit files in the encoding their declaration names
// (a file without a declaration that is not valid UTF-8 is read as code page 1250). Saving to a file is
// atomic: a failed save leaves the previous file as it was.
class XmlDocument
{
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument &&) noexcept;
    XmlDocument &operator=(XmlDocument &&) noexcept;

    // On failure the document is empty and errorString() says why; nothing is thrown.
    bool load(const QString &fileName);
    bool loadFromBytes(const QByteArray &bytes);

    bool save(const QString &fileName);
    bool save(QIODevice &device);
    // The text a save writes. A document nested deeper than any this program writes comes without
    // indentation, which would otherwise grow with the square of its depth.
    QByteArray toBytes() const;

    // The same nodes in the same order: names, texts and attributes, the attributes in order too. What
    // the text of both would show, found in one walk without writing either out.
    bool sameContent(const XmlDocument &other) const;

    QString errorString() const { return m_error; }

    void clear();
    XmlNode documentElement() const;
    // Empties the document and gives it a new root element.
    XmlNode createDocumentElement(const QString &name);

private:
    bool parse(const QByteArray &bytes);

    std::unique_ptr<pugi::xml_document> m_doc;
    QString m_error;
};
