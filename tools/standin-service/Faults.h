#pragma once

#include "FormBody.h"

#include <optional>
#include <string>
#include <vector>

// One injected fault: what a page answers instead of (or on top of) its normal reply.
struct Fault
{
    std::string page = "*"; // the last part of the path ("getdata.php", "all.xml"), "*" for every page
    int status = 0;         // an HTTP status instead of the reply
    int delayMs = 0;        // wait before answering
    bool drop = false;      // close the connection in the middle of the reply
    std::string errorLine;  // a whole reply of this error line
    std::optional<std::string> malformed; // a line put into the reply
    int malformedAt = -1;                 // its line index; -1 appends it
    int truncateRows = -1;                // a history reply keeps its header but only this many rows
    int cutBytes = 0;  // the reply loses this many bytes at its end, as if cut off mid-line
    int remaining = 0; // how many requests it hits; 0 until cleared

    // From form fields: page, status, delay, drop, error (ERR02, ERR04, ERR08, ERR09 or a text), malformed,
    // at, truncate, cut, count. False with a message when a field is unreadable.
    static bool parse(const FormBody &form, Fault &fault, std::string &message);
    bool reshapes() const { return malformed || truncateRows >= 0 || cutBytes > 0; }
    // Applies the line faults (truncate, malformed, cut) to a reply text. insertedAt, when given, receives
    // the byte offset of the malformed line in the result.
    std::string reshape(const std::string &reply, int headerLines, std::size_t *insertedAt = nullptr) const;
};

class Faults
{
public:
    void add(const Fault &fault) { m_faults.push_back(fault); }
    void clear() { m_faults.clear(); }
    // The first fault for the page, counted as used.
    std::optional<Fault> take(const std::string &page);

private:
    std::vector<Fault> m_faults;
};

namespace ErrorLines {
inline constexpr const char *NotLoggedIn = "ERR02: Nincs bejelentkezve a felhasználó!";
inline constexpr const char *InUse = "ERR04: Már használatban van a hozzáférés!";
inline constexpr const char *NoOrderBookRight = "ERR08: Nincs jogosultsága az ajánlati könyv lekéréséhez!";
inline constexpr const char *NoIntradayData = "ERR09: Nincs még napon belüli adat!";
inline constexpr const char *WrongPassword = "ERR01: Hibás felhasználónév vagy jelszó!";
} // namespace ErrorLines
