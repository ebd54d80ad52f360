#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace foundation {

// A URL made from text. As on the platform, text that is not a well-formed URL (empty, blanks,
// characters outside the URL alphabet, a bad percent escape) makes no URL.
class URL {
public:
    static std::optional<URL> withString(const std::string& text);
    // The file URL of a path: made absolute against the working folder, every byte outside the
    // unreserved characters and "/" percent-encoded, so blanks and non-ASCII names round-trip
    // through `path`.
    static URL fileURLWithPath(const std::filesystem::path& path);

    const std::string& absoluteString() const { return m_text; }
    const std::string& scheme() const { return m_scheme; } // lower-cased; empty for a relative URL
    bool isFileURL() const { return m_scheme == "file"; }
    // The path of a file URL, percent escapes decoded.
    std::string path() const;

private:
    explicit URL(std::string text, std::string scheme)
        : m_text(std::move(text)), m_scheme(std::move(scheme)) {}
    std::string m_text;
    std::string m_scheme;
};

} // namespace foundation
