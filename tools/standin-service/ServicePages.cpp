/*
 * Answers the service's pages by name. handle lets login through without a session and resolves
 * the cookie to an account for the rest; the page methods then read their form fields, ask the
 * exchange or its market for data and format it as text lines. Refusals are ordinary replies with
 * status 200 and an error line; only an unknown page name gets 404. The state kept here is the
 * heartbeat settings and the list of intraday inserts, which corrects the positions clients send.
 */
#include "ServicePages.h"

#include "Faults.h"
#include "FormBody.h"
#include "WireText.h"

#include <algorithm>

namespace {

PageReply textReply(std::string body, int headerLines = 0)
{
    PageReply reply;
    reply.body = std::move(body);
    reply.headerLines = headerLines;
    return reply;
}

PageReply lineReply(const std::string &line)
{
    return textReply(line + '\n');
}

// A type that is not in the table gives no period, and history then answers with zero counts.
// Weekly and monthly bars have no type name here.
std::optional<Period> periodOfType(const std::string &type)
{
    static const std::pair<const char *, Period> types[] = {
        {"intraday", Ticks}, {"1", Minute1},   {"5", Minute5},   {"10", Minute10},
        {"15", Minute15},    {"30", Minute30}, {"60", Minute60}, {"daily", Daily}};
    for (const auto &[name, period] : types) {
        if (type == name)
            return period;
    }
    return std::nullopt;
}

std::string historyRow(const Bar &bar, Period period)
{
    // A tick row has three fields, and its price is taken from the bar's close.
    if (period == Ticks) {
        return WireText::dateTimeText(bar.day, bar.seconds) + ';' + WireText::hundredths(bar.close) + ';' +
               std::to_string(bar.volume);
    }
    // Relies on the order of the Period values: Daily and the longer periods come after the minute
    // periods and carry no time of day.
    const std::string date =
        period >= Daily ? WireText::dateText(bar.day) : WireText::dateTimeText(bar.day, bar.seconds);
    // The prices go out as open, close, low, high, the order of the fields in Bar.
    return date + ';' + WireText::hundredths(bar.open) + ';' + WireText::hundredths(bar.close) + ';' +
           WireText::hundredths(bar.low) + ';' + WireText::hundredths(bar.high) + ';' +
           std::to_string(bar.volume);
}

const Instrument *instrumentOf(const FormBody &form)
{
    // An unreadable id gives null, so callers must test the result before using it.
    const auto id = WireText::parseInteger(form.value("id"));
    return id ? findInstrument(static_cast<int>(*id)) : nullptr;
}

} // namespace

ServicePages::ServicePages(Exchange &exchange, Sessions &sessions)
    : m_exchange(exchange), m_sessions(sessions)
{}

PageReply ServicePages::handle(const std::string &page, const std::string &body,
                               const std::string &cookieHeader)
{
    // Has to come before the session check, since a client that logs in has no session cookie yet.
    if (page == "login.php")
        return login(body);
    const Account *account = m_sessions.find(cookieHeader);
    if (!account)
        return lineReply(ErrorLines::NotLoggedIn);
    if (page == "tickerlist.php")
        return tickerList();
    if (page == "heartbeat.php")
        return heartbeatReply();
    if (page == "intraday.php")
        return intraday(body);
    if (page == "bettable.php")
        return textReply(m_exchange.quoteBoard());
    if (page == "best5.php")
        return orderBook(*account);
    if (page == "getdata.php")
        return history(body);
    if (page == "weeks.php" || page == "months.php")
        return periodCount(body, page == "weeks.php");
    if (page == "logout.php") {
        m_sessions.close(cookieHeader);
        return lineReply("STATUS:logout");
    }
    // Reached only with a valid session; without one, an unknown page name gets the not-logged-in
    // line instead.
    PageReply missing = lineReply("Not Found");
    missing.status = 404;
    return missing;
}

PageReply ServicePages::login(const std::string &body)
{
    const FormBody form(body);
    const Account *account = m_sessions.check(form.value("user"), form.value("password"));
    if (!account)
        return lineReply(ErrorLines::WrongPassword);
    // BEST5 only tells the client about its right; orderBook checks the account again on each
    // request.
    PageReply reply = textReply("STATUS:logged\nBEST5:" + std::string(account->orderBook ? "yes" : "no") +
                                "\nDATE:" + WireText::dateText(m_exchange.day()) + '\n');
    // With "path=/" the client returns the cookie for every path of the host, not just for those
    // beside the login page.
    reply.setCookie = std::string(Sessions::CookieName) + '=' + m_sessions.open(*account) + "; path=/";
    return reply;
}

PageReply ServicePages::tickerList() const
{
    std::string text;
    for (const Instrument &instrument : instrumentTree())
        text += instrument.tickerLine() + '\n';
    return textReply(text);
}

PageReply ServicePages::heartbeatReply() const
{
    std::string text =
        "STATUS:ok\nTIME:" + WireText::dateTimeText(m_exchange.day(), m_exchange.clock().nowSeconds()) +
        "\nINTRA:" + m_heartbeat.intraInterval + "\nBEST5:" + m_heartbeat.best5Interval +
        "\nBETTABLE:" + m_heartbeat.boardInterval + '\n';
    // A type without a message still sends an empty MESSAGE line, so TYPE always follows a MESSAGE
    // line.
    if (!m_heartbeat.message.empty() || !m_heartbeat.messageType.empty())
        text += "MESSAGE:" + m_heartbeat.message + '\n';
    if (!m_heartbeat.messageType.empty())
        text += "TYPE:" + m_heartbeat.messageType + '\n';
    return textReply(text);
}

void ServicePages::countIntradayInsert(long long position, long long length)
{
    // Inserting before the first later entry keeps the list in position order: 20 goes between 10
    // and 30. Entries with equal positions stay in the order they came.
    const auto later = std::find_if(m_intradayInserts.begin(), m_intradayInserts.end(),
                                    [position](const auto &insert) { return insert.first > position; });
    m_intradayInserts.insert(later, {position, length});
}

PageReply ServicePages::intraday(const std::string &body)
{
    const long long position = WireText::parseInteger(FormBody(body).value("position")).value_or(0);
    // The client's position less the inserted bytes it has read; one that stops inside an inserted line
    // goes back to where the line began.
    long long tapePosition = position;
    // The starts are client positions, so they are compared with position and not with the
    // shrinking tapePosition. With 20 bytes inserted at 100, position 150 maps to 130, position
    // 110 loses only the 10 bytes read and maps to 100, and position 100 stays as it is.
    for (const auto &[start, length] : m_intradayInserts) {
        if (position > start)
            tapePosition -= std::min(length, position - start);
    }
    std::string text;
    if (!m_exchange.intradayFrom(tapePosition, text))
        return lineReply(ErrorLines::NoIntradayData);
    return textReply(text);
}

PageReply ServicePages::orderBook(const Account &account)
{
    if (!account.orderBook)
        return lineReply(ErrorLines::NoOrderBookRight);
    return textReply(m_exchange.orderBook());
}

PageReply ServicePages::history(const std::string &body) const
{
    const FormBody form(body);
    const Instrument *instrument = instrumentOf(form);
    const std::optional<Period> period = periodOfType(form.value("type"));
    const std::optional<int> from = WireText::parseRequestDay(form.value("from"));
    const std::optional<int> to = WireText::parseRequestDay(form.value("to"));
    HistoryReply history;
    // An unreadable field or unknown instrument is not reported as an error: the reply is still
    // STATUS:ok, with all counts 0 and no rows.
    if (instrument && period && from && to)
        history = m_exchange.market().history(*instrument, *period, *from, *to);
    std::string text = "STATUS:ok\nCOUNT:" + std::to_string(history.count) +
                       "\nLOADED:" + std::to_string(history.rows.size()) +
                       "\nSERIES:" + std::to_string(history.seriesCount) + '\n';
    // period is dereferenced only when there are rows, and rows exist only when the type was
    // readable.
    for (const Bar &bar : history.rows)
        text += historyRow(bar, *period) + '\n';
    // The 4 counts the STATUS, COUNT, LOADED and SERIES lines above and must change with them.
    return textReply(text, 4);
}

PageReply ServicePages::periodCount(const std::string &body, bool weeks) const
{
    const Instrument *instrument = instrumentOf(FormBody(body));
    const Market &market = m_exchange.market();
    // Without a known instrument the count is 0, so the reply keeps its usual form.
    const int count = !instrument ? 0
                      : weeks     ? market.weekCount(*instrument)
                                  : market.monthCount(*instrument);
    return lineReply(std::string(weeks ? "WEEKS:" : "MONTHS:") + std::to_string(count));
}
