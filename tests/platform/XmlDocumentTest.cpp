/*
 * Checks reading, editing, comparing and writing XML through XmlDocument, with XmlNode as the
 * handle to an element. The tests load bytes or build a tree, then judge it by walking the nodes,
 * by the exact bytes written or by sameContent. The walks start at documentElement, which is null
 * after a failed load. Attribute order and text survive a round trip; the input's encoding does
 * not, as output is UTF-8.
 */
#include "platform/XmlDocument.h"

#include <QBuffer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Laid out exactly as toBytes writes it, with four spaces a level, a space before the slash of an
// empty tag and a final newline, because the round trip compares bytes. Zeta stands before Alfa so
// that sorted attributes would show.
const char *const Workbook = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<QuorvelWorkBookFile Verzio=\"4.1.0.1\" Zeta=\"1\" Alfa=\"2\">\n"
                             "    <Sheet Name=\"Árfolyamok\" Index=\"0\">\n"
                             "        <Form FormType=\"0\" Left=\"10\" />\n"
                             "        <Form FormType=\"2\" />\n"
                             "    </Sheet>\n"
                             "    <Note>szöveg &amp; jel</Note>\n"
                             "</QuorvelWorkBookFile>\n";

TEST(XmlDocument, RoundTripKeepsAttributeOrderAndIndentation)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.loadFromBytes(QByteArray(Workbook))) << doc.errorString().toStdString();
    const XmlNode root = doc.documentElement();
    EXPECT_EQ(root.name(), QStringLiteral("QuorvelWorkBookFile"));
    const QList<QPair<QString, QString>> expected{{"Verzio", "4.1.0.1"}, {"Zeta", "1"}, {"Alfa", "2"}};
    EXPECT_EQ(root.attributes(), expected);
    EXPECT_EQ(root.firstChild("Note").text(), QStringLiteral("szöveg & jel"));
    EXPECT_EQ(doc.toBytes(), QByteArray(Workbook));
}

TEST(XmlDocument, ChildWalksSeeElementsOnly)
{
    XmlDocument doc;
    // Text, a comment and a CDATA section stand between the elements, so a walk over all child
    // nodes would yield more than three names.
    ASSERT_TRUE(doc.loadFromBytes("<a>text<!-- note --><b/>  more <c/><![CDATA[x]]><d/></a>"));
    QStringList names;
    for (const XmlNode &child : doc.documentElement().childElements())
        names.append(child.name());
    EXPECT_EQ(names, QStringList({"b", "c", "d"}));
    EXPECT_TRUE(doc.documentElement().firstChild("missing").isNull());
    EXPECT_EQ(doc.documentElement().firstChild("c").parent(), doc.documentElement());
    EXPECT_TRUE(doc.documentElement().parent().isNull());
}

TEST(XmlDocument, BuildsEditsAndSavesAtomically)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("book.mwf");
    XmlDocument doc;
    XmlNode root = doc.createDocumentElement("QuorvelWorkBookFile");
    root.setAttribute("B", "1");
    root.setAttribute("A", "2");
    root.setAttribute("B", "3"); // replaced in place, not moved to the end
    XmlNode sheet = root.appendChild("Sheet");
    sheet.setAttribute("Name", "Első <lap> \"idézet\"");
    root.appendChild("Gone");
    root.removeChild(root.firstChild("Gone"));
    ASSERT_TRUE(doc.save(path)) << doc.errorString().toStdString();

    XmlDocument copy;
    ASSERT_TRUE(copy.load(path)) << copy.errorString().toStdString();
    const QList<QPair<QString, QString>> expected{{"B", "3"}, {"A", "2"}};
    EXPECT_EQ(copy.documentElement().attributes(), expected);
    EXPECT_EQ(copy.documentElement().firstChild("Sheet").attribute("Name"),
              QStringLiteral("Első <lap> \"idézet\""));
    EXPECT_TRUE(copy.documentElement().firstChild("Gone").isNull());

    // A deep copy into another document, as snapshots do.
    XmlDocument other;
    XmlNode otherRoot = other.createDocumentElement("Snapshot");
    otherRoot.appendCopy(copy.documentElement().firstChild("Sheet"));
    // In the attribute the less-than sign and the quotes are escaped while the greater-than sign
    // stays as it is.
    EXPECT_EQ(other.toBytes().toStdString(),
              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Snapshot>\n"
                          "    <Sheet Name=\"Első &lt;lap> &quot;idézet&quot;\" />\n"
                          "</Snapshot>\n"));

    // A save that cannot happen leaves the previous file whole.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_FALSE(doc.save(dir.filePath("no-such-folder/book.mwf")));
    EXPECT_FALSE(doc.errorString().isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST(XmlDocument, ReadsUtf16AndDeclaredOrGuessedCodePage1250)
{
    const QString text = QStringLiteral("<a n=\"Őrség\"/>");
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray utf16Bytes = utf16(text);
    const QByteArray declared1250 = "<?xml version=\"1.0\" encoding=\"windows-1250\"?><a n=\"\xD5rs\xE9g\"/>";
    // This has neither a byte order mark nor a declaration. The byte D5 followed by r is not valid
    // UTF-8, which is what tells it from the undeclared UTF-8 text tried after it.
    const QByteArray undeclared1250 = "<a n=\"\xD5rs\xE9g\"/>";
    for (const QByteArray &bytes : {utf16Bytes, declared1250, undeclared1250, text.toUtf8()}) {
        XmlDocument doc;
        ASSERT_TRUE(doc.loadFromBytes(bytes)) << doc.errorString().toStdString();
        EXPECT_EQ(doc.documentElement().attribute("n"), QStringLiteral("Őrség"));
        EXPECT_TRUE(doc.toBytes().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    }
}

TEST(XmlDocument, BrokenInputGivesAnErrorTextAndAnEmptyDocument)
{
    const std::pair<const char *, const char *> cases[] = {
        {"<a><b></a>", "line 1"},
        {"<a>\n  <b x=\"1></b>\n</a>", "line 2"},
        {"", "No document element"},
        {"<?xml version=\"1.0\" encoding=\"no-such-code\"?><a/>", "no-such-code"},
    };
    for (const auto &[bytes, fragment] : cases) {
        XmlDocument doc;
        // Loading a good document first shows that a failed load drops the earlier content instead
        // of keeping it.
        ASSERT_TRUE(doc.loadFromBytes("<old/>"));
        EXPECT_FALSE(doc.loadFromBytes(QByteArray(bytes))) << bytes;
        EXPECT_TRUE(doc.errorString().contains(QString::fromUtf8(fragment)))
            << doc.errorString().toStdString();
        EXPECT_TRUE(doc.documentElement().isNull());
    }
    XmlDocument missing;
    EXPECT_FALSE(missing.load(QStringLiteral("/nonexistent/file.xml")));
    EXPECT_TRUE(missing.errorString().startsWith(QStringLiteral("/nonexistent/file.xml: ")));
}

TEST(XmlDocument, SameContentSeesWhatTheTextWouldShow)
{
    struct Case
    {
        const char *a;
        const char *b;
        bool same;
    };
    // Indentation, the XML declaration and the spelling of an empty tag make no difference, but
    // attribute order does. In the pair with c inside b against c beside b, the names come in the
    // same sequence and only the depth differs.
    const Case cases[] = {
        {"<a x=\"1\"><b/>t</a>", "<?xml version=\"1.0\"?>\n<a x=\"1\">\n    <b />t</a>\n", true},
        {"<a/>", "<a/>", true},
        {"<a x=\"1\" y=\"2\"/>", "<a y=\"2\" x=\"1\"/>", false},
        {"<a x=\"1\"/>", "<a x=\"2\"/>", false},
        {"<a x=\"1\"/>", "<a x=\"1\" y=\"2\"/>", false},
        {"<a><b/></a>", "<a><c/></a>", false},
        {"<a>t</a>", "<a>u</a>", false},
        {"<a><b><c/></b></a>", "<a><b/><c/></a>", false},
        {"<a><b/><c/></a>", "<a><b/></a>", false},
        {"<a><b/></a>", "<a><b/><c/></a>", false},
    };
    for (const Case &c : cases) {
        XmlDocument a, b;
        ASSERT_TRUE(a.loadFromBytes(c.a) && b.loadFromBytes(c.b)) << c.a;
        // Asked both ways round, since a walk that stops when its own side runs out would miss
        // extra children or attributes on the other.
        EXPECT_EQ(a.sameContent(b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(b.sameContent(a), c.same) << c.b << " / " << c.a;
    }
    EXPECT_TRUE(XmlDocument().sameContent(XmlDocument()));
    XmlDocument one;
    ASSERT_TRUE(one.loadFromBytes("<a/>"));
    EXPECT_FALSE(one.sameContent(XmlDocument()));
}

// A file of one element inside the other, 5 MB deep: compared in one walk, written without the indentation
// that would grow with the square of its depth.
TEST(XmlDocument, DeepNestingCostsInProportionToTheDocument)
{
    // One recursive call per level could exhaust the stack at this depth. With four spaces a level
    // before both opening and closing tags, indentation alone would take about 4 * 750000 * 750000
    // bytes, over two million megabytes.
    const int depth = 750000;
    const QByteArray nested =
        "<r>" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) + "</r>";
    XmlDocument doc, same;
    ASSERT_TRUE(doc.loadFromBytes(nested)) << doc.errorString().toStdString();
    ASSERT_TRUE(same.loadFromBytes(nested));
    EXPECT_TRUE(doc.sameContent(same));

    QByteArray deeper = nested;
    // The a tags start at offset 3, after the root's tag, so the innermost one is at 3 + 3 *
    // (depth - 1) = 3 * depth, and its closing tag follows 3 bytes later. Renaming this pair puts
    // the sole difference at the very bottom.
    deeper.replace(3 * depth, 3, "<b>");
    deeper.replace(3 * depth + 3, 4, "</b>");
    XmlDocument other;
    ASSERT_TRUE(other.loadFromBytes(deeper)) << other.errorString().toStdString();
    EXPECT_FALSE(doc.sameContent(other));

    const QByteArray text = doc.toBytes();
    // The 64 bytes leave room for the XML declaration and a few line breaks, but not for a break
    // at each level.
    EXPECT_LE(text.size(), nested.size() + 64);
    XmlDocument reread;
    ASSERT_TRUE(reread.loadFromBytes(text));
    EXPECT_TRUE(reread.sameContent(doc));
}

TEST(XmlDocument, NullNodesAreHarmless)
{
    // Calls on a null node give null or empty results, so a chain that begins at a missing child
    // needs no check at each step.
    XmlNode node;
    EXPECT_TRUE(node.isNull());
    EXPECT_EQ(node.attribute("x"), QString());
    node.setAttribute("x", "1");
    EXPECT_TRUE(node.appendChild("y").isNull());
    EXPECT_TRUE(node.childElements().isEmpty());
}

} // namespace
