/*
 * Builds three replies: the version text, an RSS feed of fixed stories and a one-line quote CSV.
 * The feed takes its day and time from the exchange, so its dates follow the simulated clock; the
 * other two pages do not touch the exchange. The version starts as the built-in text and can be
 * replaced through the setter. The page methods are const and only fill a PageReply, which the
 * caller sends.
 */
#include "PublicPages.h"

#include "WireText.h"

#include <array>

namespace {

struct KnownSymbol
{
    const char *symbol;
    const char *name;
    const char *exchange;
};

constexpr std::array<KnownSymbol, 5> KnownSymbols = {{
    {"MSFT", "Microsoft Corporation", "NasdaqNM"},
    {"AAPL", "Apple Inc.", "NasdaqNM"},
    {"IBM", "International Business Machines", "NYSE"},
    {"SIE.DE", "Siemens AG", "XETRA"},
    {"VOD.L", "Vodafone Group Plc", "London"},
}};

// The result of WireText::weekday is the index here, so the order starting with Sunday must stay.
constexpr std::array<const char *, 7> WeekdayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char *, 12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// RFC 822 as news feeds write it: "Tue, 14 Dec 2010 10:22:00 +0100".
std::string rssDate(int day, int seconds)
{
    int year;
    unsigned month, dom;
    WireText::civilFromDay(day, year, month, dom);
    char buffer[64];
    // Months count from 1, hence the minus 1 for the table. 37320 seconds print as 10:22:00: 37320
    // / 3600 is 10, 37320 / 60 % 60 is 22 and the rest is 0. The zone is a constant, whatever the
    // time of year.
    std::snprintf(buffer, sizeof buffer, "%s, %02u %s %d %02d:%02d:%02d +0100",
                  WeekdayNames[WireText::weekday(day)], dom, MonthNames[month - 1], year, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return buffer;
}

std::string quoted(const std::string &text)
{
    return '"' + text + '"';
}

} // namespace

PublicPages::PublicPages(Exchange &exchange) : m_exchange(exchange), m_newestVersion(QV_VERSION_TEXT) {}

PageReply PublicPages::version() const
{
    PageReply reply;
    reply.body = m_newestVersion + '\n';
    return reply;
}

PageReply PublicPages::news(const std::string &host) const
{
    // These texts go into the XML as they stand, so markup characters must already be escaped:
    // &lt;b&gt; here reaches the feed reader as a bold tag inside the description.
    static const std::array<std::pair<const char *, const char *>, 4> stories = {{
        {"Emelkedéssel nyitott a budapesti parkett", "A BUX &lt;b&gt;emelkedéssel&lt;/b&gt; kezdte a napot."},
        {"Negyedéves jelentést tett közzé a Dunamenti Bank",
         "Az eredmény meghaladta az elemzők várakozását."},
        {"Felfüggesztették a Pécsi Cukor kereskedését", "A tőzsde a kibocsátó kérésére függesztette fel."},
        {"Gyengült a forint az euróval szemben", "Az EUR/HUF árfolyam a délelőtt folyamán emelkedett."},
    }};
    const int day = m_exchange.day();
    // The stories are dated 2400 seconds apart, so the fourth lies 7200 seconds before now. With
    // now at least 10800, the earliest possible date is 01:00:00 of the same day and the seconds
    // never turn negative. A longer story list needs a higher floor.
    const int now = std::max(m_exchange.clock().nowSeconds(), 3 * 3600);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n<channel>\n"
                      "<title>Tőzsdehírek</title>\n<link>http://" +
                      host +
                      "/</link>\n"
                      "<description>A szolgáltató hírei</description>\n";
    for (std::size_t i = 0; i < stories.size(); ++i) {
        // Each day has ten numbers: day 14957 gives 149570 to 149573. More than ten stories would
        // run into the next day's numbers.
        const int number = day * 10 + static_cast<int>(i);
        xml += "<item>\n<title>" + std::string(stories[i].first) + "</title>\n<link>http://" + host +
               "/tool/print/" + std::to_string(number) + ".html</link>\n<description>" + stories[i].second +
               "</description>\n<pubDate>" + rssDate(day, now - static_cast<int>(i) * 2400) +
               "</pubDate>\n</item>\n";
    }
    xml += "</channel>\n</rss>\n";
    PageReply reply;
    reply.body = xml;
    reply.contentType = "application/rss+xml; charset=utf-8";
    return reply;
}

PageReply PublicPages::quotes(const std::string &symbol, const std::string &fields) const
{
    const KnownSymbol *known = nullptr;
    for (const KnownSymbol &entry : KnownSymbols) {
        if (symbol == entry.symbol)
            known = &entry;
    }
    std::vector<std::string> values;
    // Each requested letter yields one column, in the order asked, so the columns match the
    // request. "nx" for IBM gives its name and "NYSE"; for a symbol outside the table it gives the
    // symbol itself and "N/A".
    for (char field : fields) {
        if (field == 'n')
            values.push_back(quoted(known ? known->name : symbol));
        else if (field == 'x' && known)
            values.push_back(quoted(known->exchange));
        else
            values.push_back(quoted("N/A"));
    }
    PageReply reply;
    reply.body = WireText::join(values, ',') + '\n';
    reply.contentType = "text/csv; charset=utf-8";
    return reply;
}
