#pragma once

#include <QString>
#include <QUrl>

// The program's outside addresses, which are settings ([Links] "OnlineHelp" and "WebSite", [Support]
// "Email"), and the only ways they are opened: a web address in the default browser when it is http or
// https, a new mail when it is a plain e-mail address. Anything else is refused, so a changed setting
// cannot start a program or open a local file.
namespace ProgramLinks {

QString OnlineHelp();
QString WebSite();

// The address as a web link; an invalid URL unless it is an absolute http(s) address with a host.
QUrl WebUrl(const QString &address);
// The address as a "mailto:" link; an invalid URL unless it is one plain address (name@host).
QUrl MailUrl(const QString &address);

// Open the link; false (nothing opened) for a refused address.
bool OpenWebAddress(const QString &address);
bool OpenMailTo(const QString &address);

} // namespace ProgramLinks
