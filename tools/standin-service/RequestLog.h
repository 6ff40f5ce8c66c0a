#pragma once

#include <fstream>
#include <string>
#include <vector>

// Every request of the service, in arrival order, as one line: method, TAB, target (path and query), TAB,
// body. Backslash, TAB, CR and LF inside the body are written as \\, \t, \r and \n, so one line is one
// request.
class RequestLog
{
public:
    explicit RequestLog(const std::string &fileName);

    void add(const std::string &method, const std::string &target, const std::string &body);
    std::string text() const;
    void clear() { m_lines.clear(); }

    static std::string escape(const std::string &text);

private:
    std::vector<std::string> m_lines;
    std::ofstream m_file;
};
