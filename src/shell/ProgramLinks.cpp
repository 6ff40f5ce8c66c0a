/*
 * Supplies the program's web addresses from the settings and opens web and mail links after
 * checking them. The opening functions send their text through WebUrl or MailUrl, whose invalid
 * QUrl for a refused address stops the call before it reaches the desktop.
 */
#include "shell/ProgramLinks.h"

#include "core/QvIniFile.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace {

const QString LinksSection = QStringLiteral("Links");

QString readLink(const QString &key, const QString &fallback)
{
    // The fallback also serves while there is no settings object.
    return GlobalIni ? GlobalIni->readString(LinksSection, key, fallback) : fallback;
}

} // namespace

namespace ProgramLinks {

QString OnlineHelp()
{
    return readLink(QStringLiteral("OnlineHelp"), QStringLiteral("https://www.quorvel.hu/sugo/"));
}

QString WebSite()
{
    return readLink(QStringLiteral("WebSite"), QStringLiteral("https://www.quorvel.hu/"));
}

QUrl WebUrl(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The host test is needed because text such as "http:page" has an accepted scheme but names no
    // host.
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return {};
    return url;
}

QUrl MailUrl(const QString &address)
{
    // Excluding "?" and "&" keeps header fields out, so "name@host?subject=x" is refused.
    static const QRegularExpression plain(QStringLiteral("^[^@\\s:/?#&,;<>\"]+@[^@\\s:/?#&,;<>\"]+$"));
    const QString trimmed = address.trimmed();
    if (!plain.match(trimmed).hasMatch())
        return {};
    return QUrl(QStringLiteral("mailto:") + trimmed);
}

bool OpenWebAddress(const QString &address)
{
    const QUrl url = WebUrl(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool OpenMailTo(const QString &address)
{
    const QUrl url = MailUrl(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace ProgramLinks
