/*
 * Turns the command line into an Options record, reading it as pairs of a name and a value.
 * Options::parse walks the pairs and hands each to applyOption, which stores the converted value
 * and reports whether the option takes it; the first refusal ends the walk with a message. Fields
 * are written before the verdict is known, so the record is meaningful only when parse returned
 * true.
 */
#include "Options.h"

#include "FormBody.h"
#include "WireText.h"

#include <cstdlib>

namespace {

bool parseSpeed(std::string text, double &speed)
{
    // A decimal comma is read like a point, so "2,5" and "2.5" give the same speed.
    for (char &c : text) {
        if (c == ',')
            c = '.';
    }
    char *end = nullptr;
    speed = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "2x" leaves end short of the text's
    // end and is refused. An empty text needs its own test, because there end already equals the
    // text's end.
    return !text.empty() && end == text.c_str() + text.size() && speed >= 0;
}

constexpr int MaxShares = 9000;

// False for a value the option does not take; allowed then tells what it takes, where the usage does not.
bool applyOption(const std::string &name, const std::string &value, Options &options, std::string &allowed)
{
    if (name == "--port") {
        const auto port = WireText::parseInteger(value);
        options.port = port ? static_cast<int>(*port) : -1;
        return port && *port >= 0 && *port <= 65535;
    }
    if (name == "--seed") {
        const auto seed = WireText::parseInteger(value);
        options.seed = seed ? static_cast<std::uint64_t>(*seed) : 0;
        return seed.has_value();
    }
    if (name == "--start") {
        const auto start = WireText::parseClock(value);
        options.startSeconds = start.value_or(0);
        return start.has_value();
    }
    if (name == "--speed")
        return parseSpeed(value, options.speed);
    if (name == "--day") {
        options.day = WireText::parseRequestDay(value);
        return options.day.has_value();
    }
    if (name == "--shares") {
        const auto shares = WireText::parseInteger(value);
        options.shares = shares ? static_cast<int>(*shares) : -1;
        // Set before the range check so that a refusal can quote it; parse reads it only after a
        // failure.
        allowed = "0 to " + std::to_string(MaxShares);
        return shares && *shares >= 0 && *shares <= MaxShares;
    }
    if (name == "--log") {
        options.logFile = value;
        return true;
    }
    if (name == "--user") {
        Account account;
        const bool ok = Sessions::parseAccount(value, account);
        options.accounts.push_back(account);
        return ok;
    }
    if (name == "--fault") {
        Fault fault;
        std::string ignored;
        const bool ok = Fault::parse(FormBody(value), fault, ignored);
        options.faults.push_back(fault);
        return ok;
    }
    return false;
}

} // namespace

bool Options::parse(const std::vector<std::string> &arguments, Options &options, std::string &message)
{
    // A name without a value at the end of the list is refused before its missing value is read.
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        std::string allowed;
        if (i + 1 >= arguments.size() || !applyOption(arguments[i], arguments[i + 1], options, allowed)) {
            message = "bad option: " + arguments[i];
            // Only applyOption fills allowed, and it runs only when a value exists, so arguments[i
            // + 1] is valid here.
            if (!allowed.empty())
                message += " " + arguments[i + 1] + " (allowed: " + allowed + ")";
            return false;
        }
    }
    if (options.accounts.empty())
        options.accounts.push_back(Account{"demo", "demo", true});
    return true;
}

const char *Options::usage()
{
    return "usage: standin-service --port N [--seed N] [--start HH:MM] [--speed X] [--day YYYY-MM-DD]\n"
           "                       [--shares N] [--log FILE] [--user USER:PASSWORD[:nobest5] ...]\n"
           "                       [--fault FIELDS ...]\n";
}
