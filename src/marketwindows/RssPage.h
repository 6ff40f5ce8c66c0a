#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The news window's page, built from an RSS document without any widget: for every "item" of the channel
// a block with its date, its title as a link and, unless titles only, its description. Every value from
// the feed is escaped; a description keeps only a few harmless tags (p, br, b, i, em, strong, u and links
// to http or https addresses), so the page names nothing that a viewer could load.
namespace RssPage {

// The page's first line, with its style sheet.
extern const QString HeaderLine;

// False when the reply is not well-formed XML; html is then left as it was. A document without a channel
// or without items gives the header-only page.
bool Build(const QByteArray &feed, bool onlyTitle, QString &html);

// "Tue, 14 Dec 2010 10:22:00 +0100" gives "2010 Dec 14 10:22:00"; a text of fewer than five blank-separated
// parts is given back as it is.
QString ItemDate(const QString &pubDate);

// The description's markup reduced to the harmless tags, every other text escaped.
QString SanitizeDescription(const QString &description);

// The address a clicked title opens: its first "tool/print" becomes "cikkek". Empty unless it is an http
// or https address.
QUrl ArticleUrl(const QUrl &link);

bool IsWebAddress(const QUrl &url);

} // namespace RssPage
