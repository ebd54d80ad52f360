/*
 * Makes URLs from text the platform would accept, taking a lower-cased scheme from the part before
 * the first colon when it fits scheme syntax. File URLs are built by percent-encoding an absolute
 * path. `path` undoes this by cutting off the scheme, authority, query and fragment and decoding
 * the escapes.
 */
#include "URL.h"

#include "Strings.h"

#include <fmt/format.h>

#include <cctype>
#include <cstring>

namespace foundation {

namespace {
bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool allowed(char c) {
    if (std::isalnum(static_cast<unsigned char>(c)))
        return true;
    // strchr also matches the terminating zero, so a '\0' byte must be ruled out separately.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=", c) != nullptr && c != '\0';
}

int hexValue(char c) {
    return std::isdigit(static_cast<unsigned char>(c))
               ? c - '0'
               : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}
} // namespace

std::optional<URL> URL::withString(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            // A '%' needs two hex digits after it, inside the text: "%4" at the end, or "%zz",
            // makes no URL.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))
                return std::nullopt;
            i += 2;
            continue;
        }
        if (!allowed(text[i]))
            return std::nullopt;
    }
    std::string scheme;
    auto colon = text.find(':');
    // Without a valid scheme prefix the URL stays relative: "a/b:c" keeps an empty scheme.
    if (colon != std::string::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(text[0]))) {
        auto candidate = text.substr(0, colon);
        bool ok = true;
        for (char c : candidate)
            ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.');
        if (ok)
            scheme = toLower(candidate);
    }
    return URL(text, scheme);
}

URL URL::fileURLWithPath(const std::filesystem::path& path) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error).lexically_normal();
    std::string text = "file://";
    // A path that cannot be made absolute is encoded as given; a space becomes "%20".
    for (unsigned char c : (error ? path : absolute).string()) {
        if (std::isalnum(c) || (c != 0 && std::strchr("-._~/", c) != nullptr))
            text += char(c);
        else
            text += fmt::format("%{:02X}", c);
    }
    return URL(text, "file");
}

std::string URL::path() const {
    std::string rest = m_text.substr(m_scheme.empty() ? 0 : m_scheme.size() + 1);
    if (rest.rfind("//", 0) == 0) {
        auto slash = rest.find('/', 2);
        rest = slash == std::string::npos ? "" : rest.substr(slash);
    }
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string out;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size()) {
            out += static_cast<char>(hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]));
            i += 2;
        } else {
            out += rest[i];
        }
    }
    return out;
}

} // namespace foundation
