// The news page built from a feed, without a window.
#include "marketwindows/RssPage.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The channel has a title and a link of its own, so a builder that picked up elements outside the
// items would add lines that the tests count.
QByteArray feedOf(const QString &items)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel>"
                           "<title>Hírek</title><link>http://news.example/</link>") +
            items + QStringLiteral("</channel></rss>"))
        .toUtf8();
}

// The texts go in unescaped, so callers write markup the way it stands in XML: "&lt;b&gt;" in a
// description reaches the page builder as "<b>". The four texts are filled in by one arg() call,
// so a percent sign in one of them is not taken for a placeholder.
QString item(const QString &title, const QString &link, const QString &description, const QString &date)
{
    return QStringLiteral("<item><title>%1</title><link>%2</link><description>%3</description>"
                          "<pubDate>%4</pubDate></item>")
        .arg(title, link, description, date);
}

// A failed build is reported but does not stop the caller. html is then still empty, and the
// result is a single empty line.
QStringList pageLines(const QByteArray &feed, bool onlyTitle)
{
    QString html;
    EXPECT_TRUE(RssPage::Build(feed, onlyTitle, html));
    return html.split(u'\n');
}

TEST(RssPage, ItemsAlternateOddAndEvenWithDateTitleAndText)
{
    const QByteArray feed =
        feedOf(item("Első", "http://news.example/tool/print/1.html", "Szöveg &lt;b&gt;vastag&lt;/b&gt;",
                    "Tue, 14 Dec 2010 10:22:00 +0100") +
               item("Második", "https://news.example/2", "Kettő", "Wed, 15 Dec 2010 08:00:00 +0100") +
               item("Harmadik", "http://news.example/3", "Három", "Thu, 16 Dec 2010 09:30:00 +0100"));
    const QStringList lines = pageLines(feed, false);
    // The header line and the seven lines of one item. The feed's date comes out as year, month,
    // day and time, without the weekday and the zone.
    const QStringList expected = {
        RssPage::HeaderLine,
        "<div class=\"odd\">",
        "<div class=\"date\">2010 Dec 14 10:22:00</div>",
        "<div class=\"tg\"><a href=\"http://news.example/tool/print/1.html\">Első</a>",
        "</div>",
        "<div><p>Szöveg <b>vastag</b></p>",
        "</div>",
        "</div>",
    };
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    EXPECT_EQ(lines.filter(QStringLiteral("<div class=\"odd\">")).size(), 2);
    EXPECT_EQ(lines.indexOf("<div class=\"even\">"), 8);
    EXPECT_EQ(lines.lastIndexOf("<div class=\"odd\">"), 15);
    EXPECT_EQ(lines.last(), QStringLiteral("</body></html>"));
    EXPECT_EQ(lines.size(), 1 + 3 * 7 + 1);

    const QStringList titles = pageLines(feed, true);
    // Without descriptions each item loses the two lines of its text block, which leaves five per
    // item and 17 in all.
    EXPECT_EQ(titles.size(), 1 + 3 * 5 + 1);
    EXPECT_TRUE(titles.filter(QStringLiteral("<div><p>")).isEmpty());
}

TEST(RssPage, HeaderLineIsTheGivenOne)
{
    // Only the beginning and the end of the fixed line are pinned. The style rules in between can
    // change without failing here.
    EXPECT_TRUE(RssPage::HeaderLine.startsWith(QStringLiteral(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
        "<title>Rss</title><style type=\"text/css\">body {color: #CEEBEB;")));
    EXPECT_TRUE(RssPage::HeaderLine.endsWith(QStringLiteral(
        ".date {font-size: 0.6em;margin-bottom: 0;}</style></head><body oncontextmenu=\"return "
        "false;\">")));
}

TEST(RssPage, HostileTitlesAndLinksAreShownAsText)
{
    // Reading the XML turns "&lt;script&gt;" back into a real tag, so the title has to be escaped
    // a second time on its way into the page. The second link holds quotes that would end the href
    // attribute early unless they are encoded.
    const QByteArray feed =
        feedOf(item("&lt;script&gt;alert(1)&lt;/script&gt; &amp; co", "javascript:alert(1)", "", "x") +
               item("Idéző", "http://news.example/a\"onmouseover=\"alert(1)", "", "x") +
               item("Helyi", "file:///etc/passwd", "", "x") + item("Üres", "", "", "x"));
    const QStringList lines = pageLines(feed, true);
    // An item whose link is not a web address keeps its place and its title and loses only the
    // anchor. The same goes for the file address and the empty link below.
    EXPECT_TRUE(lines.contains("<div class=\"tg\">&lt;script&gt;alert(1)&lt;/script&gt; &amp; co"));
    EXPECT_TRUE(
        lines.contains("<div class=\"tg\"><a href=\"http://news.example/a%22onmouseover=%22alert(1)\">"
                       "Idéző</a>"));
    EXPECT_TRUE(lines.contains("<div class=\"tg\">Helyi"));
    EXPECT_TRUE(lines.contains("<div class=\"tg\">Üres"));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("<script")));
}

// In these cases kept tags come out in lower case and without attributes, apart from a web address
// in href. Tags left open are closed in nesting order, at the latest at the end of the text, and a
// closing tag with no opening one disappears.
TEST(RssPage, DescriptionKeepsOnlyHarmlessMarkup)
{
    // What goes with a dropped tag differs. Script and style take their contents along, while a
    // link with a refused address leaves its text behind. Character references such as &nbsp; stay
    // as they are, but a lone & or < is escaped.
    const struct
    {
        QString in;
        QString out;
    } cases[] = {
        {"<p>Egy</p><br/><B>két</B> <i>há</i><em>rom</em><strong>!</strong><u>_</u>",
         "<p>Egy</p><br><b>két</b> <i>há</i><em>rom</em><strong>!</strong><u>_</u>"},
        {"Kép: <img src=\"http://remote.example/pic.png\"> vége", "Kép:  vége"},
        {"<a href=\"https://news.example/x?a=1&amp;b=2\" onclick=\"steal()\">cikk</a>",
         "<a href=\"https://news.example/x?a=1&amp;b=2\">cikk</a>"},
        {"<a href='javascript:alert(1)'>rossz</a> jó", "rossz jó"},
        {"<a href=http://news.example/u>nyitva", "<a href=\"http://news.example/u\">nyitva</a>"},
        {"<b>nyitva <i>kettő</b> után", "<b>nyitva <i>kettő</i></b> után"},
        {"</b>zárva", "zárva"},
        {"<script>alert(1)</script>ok<style>p{}</style>", "ok"},
        {"<!-- megjegyzés -->szöveg", "szöveg"},
        {"<p onmouseover=\"x()\" style=\"background:url(http://remote.example/p.png)\">szép</p>",
         "<p>szép</p>"},
        {"a < b && c > d &nbsp; &#233; & \"x\"",
         "a &lt; b &amp;&amp; c &gt; d &nbsp; &#233; &amp; &quot;x&quot;"},
        {"<link rel=\"stylesheet\" href=\"http://remote.example/s.css\"><iframe src=\"http://x/\"></iframe>.",
         "."},
        {"<b", "&lt;b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RssPage::SanitizeDescription(c.in), c.out) << c.in.toStdString();
}

TEST(RssPage, OnlyItemElementsAreVisitedAndShortDatesShowAsTheyAre)
{
    // An image and a namespaced link stand among the items. They must add no entry, and they must
    // not upset the alternation either: the second item is still the even one.
    const QByteArray feed = feedOf(item("Egy", "http://news.example/1", "", "tegnap") +
                                   QStringLiteral("<image><url>http://news.example/logo.png</url></image>") +
                                   item("Kettő", "http://news.example/2", "", "Mon, 3 Jan 2011 10:05:00") +
                                   QStringLiteral("<atom:link xmlns:atom=\"http://www.w3.org/2005/Atom\"/>"));
    const QStringList lines = pageLines(feed, true);
    EXPECT_EQ(lines.filter(QStringLiteral("<div class=\"tg\">")).size(), 2);
    EXPECT_TRUE(lines.contains("<div class=\"date\">tegnap</div>"));
    EXPECT_TRUE(lines.contains("<div class=\"date\">2011 Jan 3 10:05:00</div>"));
    EXPECT_TRUE(lines.contains("<div class=\"even\">"));

    // The results match splitting at every single space and joining parts 3, 2, 1 and 4. A date
    // with fewer than five parts stays unchanged. The doubled blank in the last case adds an empty
    // part, which shifts the others and gives "Dec 14  2010".
    const struct
    {
        QString in;
        QString out;
    } dates[] = {
        {"Tue, 14 Dec 2010 10:22:00 +0100", "2010 Dec 14 10:22:00"},
        {"Tue, 14 Dec 2010", "Tue, 14 Dec 2010"},
        {"", ""},
        {"Tue,  14 Dec 2010 10:22:00", "Dec 14  2010"},
    };
    for (const auto &d : dates)
        EXPECT_EQ(RssPage::ItemDate(d.in), d.out) << d.in.toStdString();
}

TEST(RssPage, EmptyFeedsGiveTheHeaderAloneAndMalformedOnesNothing)
{
    // A well-formed feed without items is a valid, empty page, so it replaces what was shown
    // before.
    const QStringList headerOnly = {RssPage::HeaderLine, QStringLiteral("</body></html>")};
    for (const char *empty :
         {"<rss/>", "<rss><channel/></rss>", "<rss><channel><title>x</title></channel></rss>"})
        EXPECT_EQ(pageLines(empty, false), headerOnly) << empty;

    for (const char *broken : {"", "nem hírcsatorna", "<rss><channel><item></channel></rss>", "HTTP 500\n"}) {
        // A failed build must leave the caller's string alone. The preset text would reveal a
        // builder that clears or partly fills it before giving up.
        QString html = QStringLiteral("kept");
        EXPECT_FALSE(RssPage::Build(broken, false, html)) << broken;
        EXPECT_EQ(html, QStringLiteral("kept"));
    }
}

TEST(RssPage, ArticleAddressChangesTheFirstPrintPathAndIsAlwaysAWebAddress)
{
    // Only the first tool/print/ is replaced and the match is case-sensitive, so /Tool/Print/3
    // stays as it is. Other schemes, and an address without one, give an empty address.
    const struct
    {
        QString link;
        QString url;
    } cases[] = {
        {"http://news.example/tool/print/1.html", "http://news.example/cikkek/1.html"},
        {"https://news.example/tool/print/tool/print/2", "https://news.example/cikkek/tool/print/2"},
        {"http://news.example/Tool/Print/3", "http://news.example/Tool/Print/3"},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"mailto:a@b.example", ""},
        {"news.example/tool/print/4", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RssPage::ArticleUrl(QUrl(c.link)).toString(), c.url) << c.link.toStdString();
}

} // namespace
