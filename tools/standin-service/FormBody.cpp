/*
 * Splits a form body into fields and looks them up by name; names and values are decoded alike.
 */
#include "FormBody.h"

#include "WireText.h"

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

FormBody::FormBody(std::string_view body)
{
    if (body.empty())
        return;
    // Splitting comes before decoding, so an encoded "%26" inside a value does not end the field.
    for (const std::string &pair : WireText::split(body, '&')) {
        const std::size_t at = pair.find('=');
        const std::string name = decode(std::string_view(pair).substr(0, at));
        const std::string value =
            at == std::string::npos ? std::string() : decode(std::string_view(pair).substr(at + 1));
        // emplace() keeps the first value when a name repeats: "a=1&a=2" gives 1.
        m_values.emplace(name, value);
    }
}

std::string FormBody::value(const std::string &name, const std::string &fallback) const
{
    const auto found = m_values.find(name);
    return found == m_values.end() ? fallback : found->second;
}

std::string FormBody::decode(std::string_view text)
{
    std::string decoded;
    // A "%" without two hex digits after it is kept as it stands: "5%" remains "5%", while "%3D"
    // becomes "=".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}
