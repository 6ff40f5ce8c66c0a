#pragma once

#include "Faults.h"
#include "Sessions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of the stand-in service.
struct Options
{
    int port = 0;
    std::uint64_t seed = 1;
    int startSeconds = 10 * 3600;
    double speed = 1.0;
    int shares = 0;         // generated shares added to the instrument tree
    std::optional<int> day; // the exchange day; today when not given
    std::string logFile;
    std::vector<Account> accounts;
    std::vector<Fault> faults;

    // False with a message for an unknown option or an unreadable value.
    static bool parse(const std::vector<std::string> &arguments, Options &options, std::string &message);
    static const char *usage();
};
