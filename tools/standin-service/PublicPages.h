#pragma once

#include "Exchange.h"
#include "ServicePages.h"

#include <string>

// The pages outside the service root: the maker's version page, the provider's news feed and the quote CSV.
class PublicPages
{
public:
    explicit PublicPages(Exchange &exchange);

    PageReply version() const;
    // Links point at the host the request named.
    PageReply news(const std::string &host) const;
    PageReply quotes(const std::string &symbol, const std::string &fields) const;

    void setNewestVersion(std::string version) { m_newestVersion = std::move(version); }

private:
    Exchange &m_exchange;
    std::string m_newestVersion;
};
