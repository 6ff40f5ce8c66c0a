#pragma once

#include <map>
#include <string>
#include <string_view>

// A form body ("a=1&b=2") decoded as application/x-www-form-urlencoded: "+" is a blank, "%XX" a byte.
// A raw blank (as the chart loader sends in its date range) stays a blank.
class FormBody
{
public:
    explicit FormBody(std::string_view body);

    bool has(const std::string &name) const { return m_values.count(name) != 0; }
    std::string value(const std::string &name, const std::string &fallback = {}) const;

    static std::string decode(std::string_view text);

private:
    std::map<std::string, std::string> m_values;
};
