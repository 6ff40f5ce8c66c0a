/*
 * Turns feed bytes into one HTML page and decides which links may appear in it or be opened. Build
 * walks the items and escapes dates and titles, while descriptions go through SanitizeDescription,
 * which keeps a short list of tags and escapes the text between them. That function splits the
 * markup and DescriptionWriter holds the stack of open elements, so its finish must come last.
 * Links from titles and descriptions, and those clicked later, are all tested by IsWebAddress.
 */
#include "marketwindows/RssPage.h"

#include "platform/XmlDocument.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

namespace RssPage {

// The classes odd, even, tg and date are the ones Build writes, so a renamed class has to change
// in both places.
const QString HeaderLine = QStringLiteral(
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
    "charset=windows-1250\"><title>Rss</title>"
    "<style type=\"text/css\">body {color: #CEEBEB;margin: 0;font-family: Verdana;}div {padding: 2;}a "
    "{color: "
    "#CAE001;text-decoration: none;font-weight: bold;font-size: 0.7em}a:hover {text-decoration: "
    "underline;color: #CAE001;}p {font-size: 0.7em;margin: 0.2em;}.odd {background-color: #222D2D;}.even "
    "{background-color: #2F3E3E;}.tg {margin-top: 0;}.date {font-size: 0.6em;margin-bottom: "
    "0;}</style></head><body oncontextmenu=\"return false;\">");

namespace {

const QString ItemName = QStringLiteral("item");
// Written without attributes. Names are in lower case because SanitizeDescription lowers a tag's
// name before the lookup.
constexpr std::array<QStringView, 7> PlainTags = {u"p", u"br", u"b", u"i", u"em", u"strong", u"u"};
// Elements whose content is no text of the article.
constexpr std::array<QStringView, 2> SkippedElements = {u"script", u"style"};

QString childText(const XmlNode &item, const QString &name)
{
    return item.firstChild(name).text();
}

bool isPlainTag(const QString &name)
{
    return std::find(PlainTags.begin(), PlainTags.end(), name) != PlainTags.end();
}

// Escapes text for HTML, keeping character references ("&amp;", "&#233;") as they are.
QString escapeText(QStringView text)
{
    static const QRegularExpression reference(
        QStringLiteral("&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);"));
    const QString whole = text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'&') {
            // The match is anchored at this "&", or a reference further on would be taken for it.
            // "R&D &amp; x" becomes "R&amp;D &amp; x": the first has no semicolon and is escaped,
            // the second is kept.
            const QRegularExpressionMatch match = reference.match(
                whole, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            out += match.hasMatch() ? match.captured(0) : QStringLiteral("&amp;");
            // Moves to the reference's last character, and the loop's own step passes it: for
            // "&amp;", 4 here and 1 there.
            if (match.hasMatch())
                i += match.capturedLength(0) - 1;
        } else if (c == u'<') {
            out += QStringLiteral("&lt;");
        } else if (c == u'>') {
            out += QStringLiteral("&gt;");
        } else if (c == u'"') {
            out += QStringLiteral("&quot;");
        } else {
            out += c;
        }
    }
    return out;
}

// Accepts a value in double quotes, in single quotes or bare, one group for each. "&amp;" is
// turned back into "&" because open escapes the address again and would otherwise double it. A
// missing or empty value gives an empty string.
QString hrefOf(QStringView tag)
{
    static const QRegularExpression href(
        QStringLiteral("\\bhref\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = href.match(tag.toString());
    if (!match.hasMatch())
        return {};
    for (int group = 1; group <= 3; ++group) {
        if (match.capturedLength(group) > 0)
            return match.captured(group).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    }
    return {};
}

// Builds the kept markup: an end tag is written only for an element that is open, and every element
// still open at the end is closed, so a description cannot reach into the rest of the page.
class DescriptionWriter
{
public:
    QString result;

    void text(QStringView part) { result += escapeText(part); }

    // A tag that is neither plain, a line break nor a link is dropped alone; the text inside it
    // still comes through. A line break has no end tag and so is not remembered.
    void open(const QString &name, QStringView tag)
    {
        if (name == u"br") {
            result += QStringLiteral("<br>");
        } else if (isPlainTag(name)) {
            result += u'<' + name + u'>';
            openTags.append({name, true});
        } else if (name == u"a") {
            // The address is parsed and written anew, so nothing else from the source tag reaches
            // the page.
            const QUrl url(hrefOf(tag));
            const bool kept = IsWebAddress(url);
            if (kept)
                result += QStringLiteral("<a href=\"") + url.toString(QUrl::FullyEncoded).toHtmlEscaped() +
                          QStringLiteral("\">");
            // A dropped link is remembered too, so that its end tag is dropped with it.
            openTags.append({name, kept});
        }
    }

    // Elements opened inside the one being closed are closed first, which keeps the nesting right.
    // After "<b><i>", a "</b>" writes "</i></b>", and a later "</i>" finds nothing open and is
    // ignored.
    void close(const QString &name)
    {
        for (qsizetype at = openTags.size() - 1; at >= 0; --at) {
            if (openTags[at].name != name)
                continue;
            while (openTags.size() > at)
                closeLast();
            return;
        }
    }

    void finish()
    {
        while (!openTags.isEmpty())
            closeLast();
    }

private:
    struct OpenTag
    {
        QString name;
        // False for a link whose start tag was dropped.
        bool written;
    };

    void closeLast()
    {
        const OpenTag tag = openTags.takeLast();
        if (tag.written)
            result += QStringLiteral("</") + tag.name + u'>';
    }

    QList<OpenTag> openTags;
};

} // namespace

bool IsWebAddress(const QUrl &url)
{
    // The host test turns away relative links, which have no server to go to. QUrl keeps the
    // scheme in lower case, so plain comparison is enough.
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https"));
}

// Reorders a date by its spaces: "weekday, day month year time zone" becomes "year month day
// time". With fewer than five parts the text is returned unchanged, so a missing date stays empty.
QString ItemDate(const QString &pubDate)
{
    const QStringList parts = pubDate.split(u' ');
    if (parts.size() < 5)
        return pubDate;
    return parts[3] + u' ' + parts[2] + u' ' + parts[1] + u' ' + parts[4];
}

// Each round copies the text up to the next "<" and then handles what starts there, always moving
// i past it, so the loop ends on malformed markup too.
QString SanitizeDescription(const QString &description)
{
    static const QRegularExpression tagName(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)"));
    DescriptionWriter writer;
    const QStringView all(description);
    qsizetype i = 0;
    while (i < all.size()) {
        const qsizetype lt = all.indexOf(u'<', i);
        if (lt < 0) {
            writer.text(all.mid(i));
            break;
        }
        writer.text(all.mid(i, lt - i));
        if (all.mid(lt).startsWith(u"<!--")) {
            // Comments are dropped whole, and one that is never closed takes the rest of the
            // description with it.
            const qsizetype end = all.indexOf(u"-->", lt + 4);
            i = end < 0 ? all.size() : end + 3;
            continue;
        }
        const qsizetype gt = all.indexOf(u'>', lt);
        const QRegularExpressionMatch match = tagName.match(description, lt, QRegularExpression::NormalMatch,
                                                            QRegularExpression::AnchorAtOffsetMatchOption);
        // In "3 < 5" no name follows the sign, so it is written as "&lt;" and reading goes on
        // right behind it. The same holds for a tag that never ends.
        if (gt < 0 || !match.hasMatch()) {
            // A "<" that starts no tag is text.
            writer.text(all.mid(lt, 1));
            i = lt + 1;
            continue;
        }
        const QString name = match.captured(2).toLower();
        const QStringView tag = all.mid(lt, gt - lt + 1);
        i = gt + 1;
        if (!match.captured(1).isEmpty()) {
            writer.close(name);
        } else if (std::find(SkippedElements.begin(), SkippedElements.end(), name) != SkippedElements.end()) {
            // Content is skipped up to the end of the matching end tag, in either case of letters.
            // Without such a tag the rest is dropped, so that script or style source does not
            // appear as text.
            const qsizetype end = all.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
            const qsizetype endGt = end < 0 ? -1 : all.indexOf(u'>', end);
            i = endGt < 0 ? all.size() : endGt + 1;
        } else {
            writer.open(name, tag);
        }
    }
    writer.finish();
    return writer.result;
}

QUrl ArticleUrl(const QUrl &link)
{
    if (!IsWebAddress(link))
        return {};
    QString text = link.toString(QUrl::FullyEncoded);
    const qsizetype at = text.indexOf(QStringLiteral("tool/print"));
    // The first "tool/print", 10 characters long, is replaced: a path "/tool/print/12" becomes
    // "/cikkek/12". Other addresses pass unchanged.
    if (at >= 0)
        text.replace(at, 10, QStringLiteral("cikkek"));
    // The edit was made on plain text, so the result is parsed strictly and tested again before it
    // may be opened.
    const QUrl url(text, QUrl::StrictMode);
    return IsWebAddress(url) ? url : QUrl();
}

// Returns false only when the bytes do not load as XML, and html is then left untouched. A
// document without a channel or items still gives a valid page with an empty body.
bool Build(const QByteArray &feed, bool onlyTitle, QString &html)
{
    XmlDocument document;
    if (!document.loadFromBytes(feed))
        return false;
    QStringList lines{HeaderLine};
    // The first child element of the root is taken as the channel, whatever its name.
    const QList<XmlNode> channels = document.documentElement().childElements();
    int count = 0;
    if (!channels.isEmpty()) {
        for (const XmlNode &item : channels.first().childElements()) {
            if (item.name() != ItemName)
                continue;
            // Only items are counted, so other elements between them do not disturb the
            // alternating backgrounds; the first item, count 0, is "odd".
            lines.append(count % 2 == 0 ? QStringLiteral("<div class=\"odd\">")
                                        : QStringLiteral("<div class=\"even\">"));
            ++count;
            lines.append(QStringLiteral("<div class=\"date\">") +
                         ItemDate(childText(item, QStringLiteral("pubDate"))).toHtmlEscaped() +
                         QStringLiteral("</div>"));
            const QString title = childText(item, QStringLiteral("title")).toHtmlEscaped();
            const QUrl link(childText(item, QStringLiteral("link")).trimmed());
            // A title whose link fails the test is still shown, as plain text. Both branches leave
            // the "tg" block open for the line after them.
            if (IsWebAddress(link))
                lines.append(QStringLiteral("<div class=\"tg\"><a href=\"") +
                             link.toString(QUrl::FullyEncoded).toHtmlEscaped() + QStringLiteral("\">") +
                             title + QStringLiteral("</a>"));
            else
                lines.append(QStringLiteral("<div class=\"tg\">") + title);
            lines.append(QStringLiteral("</div>"));
            if (!onlyTitle) {
                lines.append(QStringLiteral("<div><p>") +
                             SanitizeDescription(childText(item, QStringLiteral("description"))) +
                             QStringLiteral("</p>"));
                lines.append(QStringLiteral("</div>"));
            }
            lines.append(QStringLiteral("</div>"));
        }
    }
    lines.append(QStringLiteral("</body></html>"));
    html = lines.join(u'\n');
    return true;
}

} // namespace RssPage
