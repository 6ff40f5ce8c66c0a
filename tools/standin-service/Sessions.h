#pragma once

#include <set>
#include <string>
#include <vector>

struct Account
{
    std::string user;
    std::string password;
    bool orderBook = true;
};

// The demo accounts and the sessions opened by "login.php"; a session is named by its cookie.
class Sessions
{
public:
    static constexpr const char *CookieName = "PHPSESSID";

    explicit Sessions(std::vector<Account> accounts);

    // The account when the user exists and the password matches.
    const Account *check(const std::string &user, const std::string &password) const;
    // A new session for the account; returns the cookie value.
    std::string open(const Account &account);
    // The account of the session named in a "Cookie" request header, or null.
    const Account *find(const std::string &cookieHeader) const;
    void close(const std::string &cookieHeader);
    void closeAll() { m_sessions.clear(); }

    // "user:password" or "user:password:nobest5" (no right to the order book); the password may hold ":".
    static bool parseAccount(const std::string &text, Account &account);

private:
    std::string sessionOf(const std::string &cookieHeader) const;

    std::vector<Account> m_accounts;
    std::vector<std::pair<std::string, std::size_t>> m_sessions; // cookie value, account index
};
