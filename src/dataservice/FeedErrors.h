#pragma once

#include <QStringList>
#include <QStringView>
#include <algorithm>

// The error lines of the data-service feeds, exactly as the service sends them.
namespace FeedErrors {

inline constexpr QStringView NotLoggedIn = u"ERR02: Nincs bejelentkezve a felhasználó!";
inline constexpr QStringView NoOrderBookRight = u"ERR08: Nincs jogosultsága az ajánlati könyv lekéréséhez!";
inline constexpr QStringView NoTradesYet = u"ERR09: Nincs még napon belüli adat!";

// True when the reply's whole text, trimmed, is the error line: it is its one line that is not blank.
inline bool IsOnly(const QStringList &lines, QStringView error)
{
    const auto notBlank = [](const QString &line) { return !QStringView(line).trimmed().isEmpty(); };
    const auto first = std::find_if(lines.begin(), lines.end(), notBlank);
    return first != lines.end() && QStringView(*first).trimmed() == error &&
           std::find_if(first + 1, lines.end(), notBlank) == lines.end();
}

} // namespace FeedErrors
