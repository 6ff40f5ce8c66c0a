/*
 * Keeps each request as one escaped line in memory and, when a file was named, appends it there
 * too. Clearing the log empties only the memory.
 */
#include "RequestLog.h"

RequestLog::RequestLog(const std::string &fileName)
{
    if (!fileName.empty())
        m_file.open(fileName, std::ios::app);
}

void RequestLog::add(const std::string &method, const std::string &target, const std::string &body)
{
    std::string line = method + '\t' + escape(target) + '\t' + escape(body) + '\n';
    // Flushed per line so the file is current while the service runs, and written before the move
    // below takes the line's text.
    if (m_file.is_open())
        m_file << line << std::flush;
    m_lines.push_back(std::move(line));
}

std::string RequestLog::text() const
{
    std::string all;
    for (const std::string &line : m_lines)
        all += line;
    return all;
}

std::string RequestLog::escape(const std::string &text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        // The backslash is doubled so that a typed "\n" stays distinct from an escaped line feed.
        case '\\':
            escaped += "\\\\";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\n':
            escaped += "\\n";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
