// The stand-in of the provider's HTTP service: prints its port on the first line, then serves until killed.
#include "Instruments.h"
#include "Options.h"
#include "StandinServer.h"
#include "WireText.h"

#include <ctime>
#include <iostream>

namespace {

// Today's date in the local time zone as a day number; tm_year counts from 1900 and tm_mon from 0,
// hence the offsets.
int localToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return WireText::dayFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                  static_cast<unsigned>(local.tm_mday));
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    std::string message;
    if (!Options::parse(std::vector<std::string>(argv + 1, argv + argc), options, message)) {
        std::cerr << message << '\n' << Options::usage();
        return 2;
    }
    // Must run before the server is built, since the constructor receives these options.
    addGeneratedShares(options.shares);
    StandinServer server(options, localToday());
    const int port = server.bind(options.port);
    if (port <= 0) {
        std::cerr << "cannot listen on 127.0.0.1:" << options.port << '\n';
        return 1;
    }
    // Printed only after binding succeeds, and flushed by endl so a process reading through a pipe
    // gets the port before run() takes over.
    std::cout << port << std::endl;
    return server.run() ? 0 : 1;
}
