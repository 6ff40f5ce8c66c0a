/*
 * Turns a form into a fault, keeps the pending faults and applies the line faults to a reply text.
 * Parsing starts from the defaults, so a field left out keeps its part of the fault switched off.
 * take() picks the fault for a request by page, and reshape() edits a reply in a fixed order:
 * truncate, insert, cut.
 */
#include "Faults.h"

#include "WireText.h"

namespace {

bool readNumber(const FormBody &form, const char *name, int &target, std::string &message)
{
    if (!form.has(name))
        return true;
    const auto value = WireText::parseInteger(form.value(name));
    if (!value) {
        message = std::string("unreadable ") + name;
        return false;
    }
    target = static_cast<int>(*value);
    return true;
}

std::string errorLineFor(const std::string &code)
{
    if (code == "ERR02")
        return ErrorLines::NotLoggedIn;
    if (code == "ERR04")
        return ErrorLines::InUse;
    if (code == "ERR08")
        return ErrorLines::NoOrderBookRight;
    if (code == "ERR09")
        return ErrorLines::NoIntradayData;
    return code;
}

} // namespace

bool Fault::parse(const FormBody &form, Fault &fault, std::string &message)
{
    fault = Fault();
    fault.page = form.value("page", "*");
    fault.drop = form.value("drop", "0") != "0";
    fault.errorLine = errorLineFor(form.value("error"));
    if (form.has("malformed"))
        fault.malformed = form.value("malformed") == "1" ? "hibás sor;x;y,z;;" : form.value("malformed");
    // The chain stops at the first unreadable number, so the message names that field; the fault
    // is partly filled by then.
    return readNumber(form, "status", fault.status, message) &&
           readNumber(form, "delay", fault.delayMs, message) &&
           readNumber(form, "at", fault.malformedAt, message) &&
           readNumber(form, "truncate", fault.truncateRows, message) &&
           readNumber(form, "cut", fault.cutBytes, message) &&
           readNumber(form, "count", fault.remaining, message);
}

std::string Fault::reshape(const std::string &reply, int headerLines, std::size_t *insertedAt) const
{
    std::vector<std::string> lines = WireText::split(reply, '\n');
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    // Rows are dropped before the malformed line goes in, so truncation cannot remove that line.
    if (truncateRows >= 0 && static_cast<std::size_t>(headerLines + truncateRows) < lines.size())
        lines.resize(static_cast<std::size_t>(headerLines + truncateRows));
    if (malformed) {
        // The index counts header lines too and is capped at the end: 99 in a reply of 5 lines
        // appends.
        const std::size_t at =
            malformedAt < 0 ? lines.size() : std::min(lines.size(), static_cast<std::size_t>(malformedAt));
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), *malformed);
        if (insertedAt) {
            *insertedAt = 0;
            // Each line counts one byte more for its LF: after "ab" and "cde" the offset is 3 + 4
            // = 7.
            for (std::size_t i = 0; i < at; ++i)
                *insertedAt += lines[i].size() + 1;
        }
    }
    std::string text;
    for (const std::string &line : lines)
        text += line + '\n';
    if (cutBytes > 0)
        text.resize(text.size() - std::min(text.size(), static_cast<std::size_t>(cutBytes)));
    return text;
}

std::optional<Fault> Faults::take(const std::string &page)
{
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->page != "*" && it->page != page)
            continue;
        // Copied before the count drops, because erase() destroys the stored fault. A count of 2
        // serves two requests; at 0 the decrement is skipped and the fault stays.
        const Fault fault = *it;
        if (it->remaining > 0 && --it->remaining == 0)
            m_faults.erase(it);
        return fault;
    }
    return std::nullopt;
}
