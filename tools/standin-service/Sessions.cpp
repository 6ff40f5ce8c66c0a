/*
 * Checks logins and maps a request's Cookie header to an account. check finds the account, open
 * issues a token for it, and find and close look that token up through sessionOf. Sessions store
 * an index into m_accounts, which does not change after construction, so the indexes and the
 * returned pointers hold for the object's lifetime.
 */
#include "Sessions.h"

#include "WireText.h"

#include <random>

Sessions::Sessions(std::vector<Account> accounts) : m_accounts(std::move(accounts)) {}

const Account *Sessions::check(const std::string &user, const std::string &password) const
{
    // The first account with this user name decides; a later one of the same name is not tried.
    for (const Account &account : m_accounts) {
        if (account.user == user)
            return account.password == password ? &account : nullptr;
    }
    return nullptr;
}

std::string Sessions::open(const Account &account)
{
    static std::random_device device;
    static const char digits[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i)
        token += digits[device() % 16];
    // The index comes from pointer subtraction, so account must be an element of m_accounts, as
    // check returns it, and not a copy.
    m_sessions.emplace_back(token, static_cast<std::size_t>(&account - m_accounts.data()));
    return token;
}

std::string Sessions::sessionOf(const std::string &cookieHeader) const
{
    for (std::string part : WireText::split(cookieHeader, ';')) {
        const std::size_t start = part.find_first_not_of(' ');
        if (start == std::string::npos)
            continue;
        part.erase(0, start);
        // The "=" belongs to the prefix so that a cookie whose longer name merely starts the same
        // way does not match.
        const std::string prefix = std::string(CookieName) + '=';
        if (part.compare(0, prefix.size(), prefix) == 0)
            return part.substr(prefix.size());
    }
    return {};
}

const Account *Sessions::find(const std::string &cookieHeader) const
{
    const std::string token = sessionOf(cookieHeader);
    for (const auto &[value, index] : m_sessions) {
        if (!token.empty() && value == token)
            return &m_accounts[index];
    }
    return nullptr;
}

void Sessions::close(const std::string &cookieHeader)
{
    const std::string token = sessionOf(cookieHeader);
    std::erase_if(m_sessions, [&](const auto &session) { return session.first == token; });
}

bool Sessions::parseAccount(const std::string &text, Account &account)
{
    static const std::string NoOrderBook = ":nobest5";
    // The first colon ends the user name and only a trailing ":nobest5" is cut off:
    // "a:b:c:nobest5" gives user a, password b:c and no order book.
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    std::string password = text.substr(colon + 1);
    const bool withoutBook =
        password.size() >= NoOrderBook.size() &&
        password.compare(password.size() - NoOrderBook.size(), NoOrderBook.size(), NoOrderBook) == 0;
    if (withoutBook)
        password.resize(password.size() - NoOrderBook.size());
    account = Account{text.substr(0, colon), password, !withoutBook};
    return true;
}
