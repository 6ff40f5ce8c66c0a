#pragma once

#include <QByteArray>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// An X server of the tests' own (Xvfb) on a display number it finds free itself, for the tests that need Qt's
// X11 platform: they never draw on the desktop of whoever runs them. It stops with this object.
class XvfbServer
{
public:
    XvfbServer()
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        // The server writes its display number once it takes connections.
        char c = 0;
        while (m_pid > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
            m_number += c;
        close(ready[0]);
    }
    ~XvfbServer()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    // ":N", or empty when the server did not start.
    QByteArray Display() const
    {
        return m_number.empty() ? QByteArray() : ":" + QByteArray(m_number.c_str());
    }

private:
    pid_t m_pid = -1;
    std::string m_number;
};
